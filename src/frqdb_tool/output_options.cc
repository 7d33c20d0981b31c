/*
 * Takes the two options shared by commands that show records into an OutputOptions, through
 * callbacks that hold the pointer, and then applies the encoding choice to each text given to
 * Encoded.
 */
#include "frqdb_tool/output_options.h"

#include "common/cp1252.h"

namespace zw::tool {

std::vector<CommandLineOption> NameOptions(OutputOptions* o) {
  return {
      {"install-dir", 0, "DIR",
       "the installation whose Data/CountryList.txt and\nData/LanguageList.txt name countries and languages",
       [o](const std::string& v, std::string* err) {
         // A refusal sets *err, returns false and leaves installDir as it was; an empty value
         // would read as no folder given.
         if (v.empty()) *err = "--install-dir needs a folder, not an empty text";
         else o->installDir = v;
         return !v.empty();
       }},
      {"encoding", 0, "utf-8|cp1252",
       "text and CSV output as UTF-8 (the default) or the\nrecords' bytes as stored (Windows-1252)",
       [o](const std::string& v, std::string* err) {
         if (v == "utf-8" || v == "utf8" || v == "UTF-8") {
           o->asStored = false;
         } else if (v == "cp1252" || v == "windows-1252") {
           o->asStored = true;
         } else {
           *err = "--encoding '" + v + "': utf-8 or cp1252";
           return false;
         }
         return true;
       }},
  };
}

std::string Encoded(std::string_view stored, const OutputOptions& o) {
  return o.asStored ? std::string(stored) : Cp1252ToUtf8(stored);
}

}  // namespace zw::tool
