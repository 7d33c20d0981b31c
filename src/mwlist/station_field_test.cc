#include "mwlist/station_field.h"

#include <gtest/gtest.h>

#include <string>

namespace zw {
namespace {

struct SplitCase {
  const char* text;
  const char* callSign;
  const char* stationName;
};

// The station column is 40 characters, padded with blanks; the parser trims
// the two fields afterwards, so the expectations here are trimmed on the right.
const SplitCase kSplitCases[] = {
    {"2GB Sydney", "2GB", "Sydney"},                  // digit token, blank found by the second scan
    {"WABC, New York", "WABC", "New York"},           // comma
    {"WABC , New York", "WABC", "New York"},          // blank before a comma
    {"R Nacional", "", "R Nacional"},                 // blank before a word, no digit
    {"Radio Tirana", "", "Radio Tirana"},             // no separator in the first 14 characters
    {"KFI 640 Los Angeles", "KFI", "640 Los Angeles"},  // blank before a digit goes on scanning
    {"5 Live", "5", "Live"},
    {",Radio X", "", ",Radio X"},                     // split at position 0 is no split
    {"A1234567890 X", "", "A1234567890 X"},           // digit token stops at 11: too late
    {"AB 12345 X", "AB", "12345 X"},                  // digit token stops at 8: split at its blank
    {"AB 123456 X", "", "AB 123456 X"},               // stops at 9: too late
    {"ABCDEFGHIJKLMNOP, Y", "", "ABCDEFGHIJKLMNOP, Y"},  // no stop within 14 characters
    {"CBK1,,,,Regina", "CBK1", ",Regina"},            // at most three separators skipped
    {"3AW  ,Melbourne", "3AW", "Melbourne"},          // split at the first blank, three separators skipped
};

std::string Padded(const char* s) {
  std::string t(s);
  t.resize(40, ' ');
  return t;
}

std::string TrimmedRight(const char* s) {
  std::string t(s);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

TEST(SplitStationField, ExamplesAndStopRules) {
  for (const SplitCase& c : kSplitCases) {
    for (bool padded : {true, false}) {
      char name[32] = {};
      char call[16] = {};
      std::string text = padded ? Padded(c.text) : std::string(c.text);
      SplitStationField(name, call, text);
      EXPECT_EQ(std::string(call), c.callSign) << c.text << (padded ? " (padded)" : "");
      EXPECT_EQ(TrimmedRight(name), c.stationName) << c.text << (padded ? " (padded)" : "");
    }
  }
}

TEST(SplitStationField, ShortTokenAloneInTheColumn) {
  char name[32] = {};
  char call[16] = {};
  // In the padded column the blank after the token splits it off ...
  SplitStationField(name, call, Padded("2UE"));
  EXPECT_EQ(std::string(call), "2UE");
  EXPECT_EQ(TrimmedRight(name), "");
  // ... where the line ends after it, nothing follows and it stays the name.
  char name2[32] = {};
  char call2[16] = {};
  SplitStationField(name2, call2, "2UE");
  EXPECT_EQ(std::string(call2), "");
  EXPECT_EQ(std::string(name2), "2UE");
}

TEST(SplitStationField, FieldLimits) {
  char name[32] = {};
  char call[16] = {};
  // A 14-character token before a comma: the call sign holds it whole.
  SplitStationField(name, call, Padded("ABCDEFGHIJKLMN,Name"));
  EXPECT_EQ(std::string(call), "");  // the comma lies at 14, beyond the scan
  SplitStationField(name, call, Padded("ABCDEFGHIJKLM,Name"));
  EXPECT_EQ(std::string(call), "ABCDEFGHIJKLM");
  EXPECT_EQ(TrimmedRight(name), "Name");

  // The name is cut to 31 characters.
  char longName[32] = {};
  char noCall[16] = {};
  SplitStationField(longName, noCall, "Radio Nacional de Espana Emisora de Madrid");
  EXPECT_EQ(std::string(longName), std::string("Radio Nacional de Espana Emisora de Madrid").substr(0, 31));
  EXPECT_EQ(std::string(noCall), "");
}

}  // namespace
}  // namespace zw
