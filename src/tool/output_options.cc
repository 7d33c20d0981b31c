/*
 * Reads the options that say where names come from and how text is written, and applies the
 * encoding choice. ParseOutputOption returns kNotFilter for any other argument, leaving it to the
 * caller, and Encoded later consults the stored choice.
 */
#include "tool/output_options.h"

#include "common/cp1252.h"

namespace zw::tool {

FilterArg ParseOutputOption(const Args& args, size_t* i, OutputOptions* o, std::string* err) {
  std::string name = args[*i], value;
  // --install-dir=DIR and --encoding=NAME as well as the two-argument form.
  const size_t equals = name.find('=');
  const bool joined = equals != std::string::npos && name.rfind("--", 0) == 0;
  if (joined) {
    value = name.substr(equals + 1);
    name = name.substr(0, equals);
  }
  if (name != "--install-dir" && name != "--encoding") return FilterArg::kNotFilter;
  if (!joined) {
    if (*i + 1 >= args.size()) {
      *err = name + " needs a value";
      return FilterArg::kError;
    }
    // Leaves *i on the value, so the caller's loop steps past both arguments; the joined form is a
    // single argument and does not move it.
    value = args[++*i];
  }
  if (name == "--install-dir") {
    if (value.empty()) {
      *err = "--install-dir needs a folder";
      return FilterArg::kError;
    }
    o->installDir = value;
  } else if (value == "utf-8" || value == "utf8" || value == "UTF-8") {
    o->asStored = false;
  } else if (value == "cp1252" || value == "windows-1252") {
    o->asStored = true;
  } else {
    *err = "--encoding '" + value + "': utf-8 or cp1252";
    return FilterArg::kError;
  }
  return FilterArg::kTaken;
}

std::string Encoded(std::string_view stored, const OutputOptions& o) {
  return o.asStored ? std::string(stored) : Cp1252ToUtf8(stored);
}

}  // namespace zw::tool
