// Test helpers: MW list lines built field by field at the list's columns,
// and reference data answered from small in-memory tables.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/strings.h"
#include "mwlist/mw_parser.h"

namespace zw::testing {

/// One line of the list, field by field, each padded to its column width.
struct MwLine {
  std::string freq = "1000", start = "0000", end = "0000", days = "", country = "D",
              station = "Radio Test", lang = "", power = "", remarks = "", lat = "", lon = "";

  std::string Text() const {
    auto right = [](const std::string& s, size_t w) { return std::string(w - std::min(w, s.size()), ' ') + s.substr(0, w); };
    auto left = [](const std::string& s, size_t w) { std::string t = s.substr(0, w); t.resize(w, ' '); return t; };
    std::string t = right(freq, 7) + left(start, 4) + "-" + left(end, 4) + left(days, 7) + left(country, 3) +
                    left(station, 40) + left(lang, 2) + right(power, 10) + left(remarks, 30);
    if (lat.empty() && lon.empty()) {
      while (!t.empty() && t.back() == ' ') t.pop_back();
      return t;
    }
    return t + right(lat, 10) + right(lon, 11);
  }
};

/// Reference data from maps; region: 1 north of 30 degrees (y < -1800), else 0.
class FakeMwLookups : public MwLookups {
 public:
  int CountryNumber(const char* code) const override {
    codesAsked.push_back(code);
    auto it = countries.find(code);
    return it == countries.end() ? 0 : it->second;
  }
  int LanguageByCode(const char code[2], char (&name)[25]) const override {
    auto it = languageCodes.find(std::string(code, 2));
    if (it == languageCodes.end()) return 0;
    CopyField(name, it->second.second);
    return it->second.first;
  }
  int LanguageByName(char* name) const override {
    size_t n = std::strlen(name);
    if (n > 0 && name[n - 1] == ',') name[n - 1] = '\0';
    auto it = languageNames.find(name);
    return it == languageNames.end() ? 0 : it->second;
  }
  int Region(int, int latitudeMin) const override { return latitudeMin < -1800 ? 1 : 0; }

  std::map<std::string, int> countries{{"d  ", 276}, {"usa", 840}};
  std::map<std::string, std::pair<int, std::string>> languageCodes{{"en", {1, "English"}},
                                                                   {"de", {2, "German"}}};
  std::map<std::string, int> languageNames{{"English", 1}, {"German", 2}, {"Italian", 9}};
  mutable std::vector<std::string> codesAsked;
};

}  // namespace zw::testing
