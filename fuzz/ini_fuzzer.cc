// The settings file: look-up and update of any text, and a value written
// through the file reads back. Input: ini text @@ section @@ key @@ value.
#include <string>

#include "common/ini_file.h"
#include "fuzz/fuzz_files.h"

namespace {

// Names and values that the file's rules keep as they are: letters, digits
// and inner blanks or dots, no blank at either end.
std::string Plain(const std::string& s, const char* fallback) {
  std::string out;
  for (char c : s.substr(0, 40))
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ' ')
      out += c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(0, 1);
  return out.empty() ? fallback : out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const auto parts = fuzz::Parts(data, size, 4);
  const std::string& text = parts[0];
  std::string value;
  IniFile::Lookup(text, parts[1], parts[2], &value);
  IniFile::Update(text, parts[1], parts[2], parts[3]);

  const std::string section = Plain(parts[1], "URL"), key = Plain(parts[2], "YSKElist");
  const std::string written = Plain(parts[3], "http://lists.example/bib12.txt");
  const std::string updated = IniFile::Update(text, section, key, written);
  ZW_FUZZ_CHECK(IniFile::Lookup(updated, section, key, &value));
  ZW_FUZZ_CHECK(value == written);

  // The same through a file, as the programs save the list address.
  const std::string path = fuzz::Scratch::Get().Put("\\Skedwise.ini", text);
  IniFile ini(path);
  ini.GetString(parts[1], parts[2], "none");
  if (ini.WriteString(section, key, written)) ZW_FUZZ_CHECK(ini.GetString(section, key, "none") == written);
  return 0;
}
