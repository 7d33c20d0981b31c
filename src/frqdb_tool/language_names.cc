// The table of alternative names: each row names one language the ways the
// lists and listeners spell it. The first name of a row is the one shown.
#include <algorithm>

#include "frqdb_tool/languages.h"

namespace zw::tool {

namespace {

struct SameNames {
  const char* names[4];
};

constexpr SameNames kSameLanguage[] = {
    // shown          also written
    {{"persian",      "farsi"}},
    {{"azeri",        "azerbaijani"}},
    {{"uighur",       "uyghur"}},
    {{"burmese",      "myanmar"}},
    {{"chinese",      "mandarin"}},
    {{"cantonese",    "yue"}},
    {{"tagalog",      "filipino"}},
    {{"slovenian",    "slovene"}},
    {{"kyrgyz",       "kirghiz"}},
    {{"belarusian",   "belorussian",  "byelorussian"}},
    {{"pashto",       "pushto",       "pashtu"}},
    {{"sinhala",      "sinhalese"}},
    {{"nepali",       "nepalese"}},
    {{"punjabi",      "panjabi"}},
    {{"swahili",      "kiswahili"}},
    {{"romanian",     "rumanian"}},
    {{"bengali",      "bangla"}},
    {{"khmer",        "cambodian"}},
    {{"lao",          "laotian"}},
    {{"tibetan",      "bodhi"}},
    {{"malay",        "bahasa melayu"}},
    {{"indonesian",   "bahasa indonesia"}},
    {{"spanish",      "castilian"}},
    {{"greek",        "hellenic"}},
};

}  // namespace

std::vector<std::string> SameLanguage(const std::string& key) {
  for (const SameNames& row : kSameLanguage) {
    const auto end = std::find(std::begin(row.names), std::end(row.names), nullptr);
    if (std::find_if(std::begin(row.names), end, [&](const char* n) { return key == n; }) != end)
      return std::vector<std::string>(std::begin(row.names), end);
  }
  return {key};
}

}  // namespace zw::tool
