// The program's settings file: sections of key=value lines; section and key
// names compare without regard to ASCII case.
#pragma once

#include <string>

namespace zw {

class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::string GetString(const std::string& section, const std::string& key,
                                const std::string& fallback) = 0;
  virtual bool WriteString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
};

}  // namespace zw
