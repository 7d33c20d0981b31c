// A small ini file reader and writer with the profile functions' rules: keys
// and sections compare without regard to ASCII case, blanks around names and
// values are cut, a value in matching double quotes loses its quotes, lines
// starting with ';' are comments. Writing keeps every other line as it was.
#pragma once

#include <string>
#include <vector>

#include "os/env.h"

namespace zw {

class IniFile : public Settings {
 public:
  IniFile(Env& env, std::string path) : env_(env), path_(std::move(path)) {}

  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) override;
  /// Reads the file, changes the one line and replaces the file whole.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                   std::string* err) override;

  /// Parses text as ini lines; exposed for tests.
  static bool Lookup(const std::string& text, const std::string& section, const std::string& key,
                     std::string* value);
  static std::string Update(const std::string& text, const std::string& section,
                            const std::string& key, const std::string& value);

 private:
  Env& env_;
  std::string path_;
};

}  // namespace zw
