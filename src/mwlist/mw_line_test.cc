// One MW list line through BuildMwRecord with fake look-ups: what each
// column becomes and what the line asks of the reference data.
#include <gtest/gtest.h>

#include "mwlist/mw_parser.h"
#include "mwlist/test_lines.h"

namespace zw {
namespace {

using testing::FakeMwLookups;
using testing::MwLine;

TEST(MwLine, CountryIsAskedLowerCasedWithItsBlanksAndStoredUpperCased) {
  struct Case {
    const char* column;
    const char* asked;
    const char* text;
    uint16_t number;
  } cases[] = {{"D", "d  ", "D", 276}, {"usA", "usa", "USA", 840}, {"xyz", "xyz", "XYZ", 0},
               {"", "   ", "", 0}};
  for (const Case& c : cases) {
    FakeMwLookups lookups;
    FrqRecord r;
    ASSERT_TRUE(BuildMwRecord(MwLine{.country = c.column}.Text(), lookups, r));
    ASSERT_EQ(lookups.codesAsked.size(), 1u);
    EXPECT_EQ(lookups.codesAsked[0], c.asked);
    EXPECT_EQ(std::string(r.countryText), c.text) << c.column;
    EXPECT_EQ(r.countryNumber(), c.number) << c.column;
  }
}

TEST(MwLine, LanguageCodeGivesNumberNameAndModes) {
  struct Case {
    const char* code;
    uint32_t word;
    uint32_t mode1;
    const char* name;
  } cases[] = {
      {"DE", 0x000299FF, 7, "German"},   // lower-cased before the look-up
      {"xx", 0x000099FF, 23, ""},         // unknown: defaults kept
      {"d", 0x000099FF, 23, ""},          // a blank in the code: no look-up
  };
  for (const Case& c : cases) {
    FakeMwLookups lookups;
    FrqRecord r;
    ASSERT_TRUE(BuildMwRecord(MwLine{.lang = c.code, .power = "1"}.Text(), lookups, r));
    EXPECT_EQ(r.languageWord.get(), c.word) << c.code;
    EXPECT_EQ(r.modeCode1(), c.mode1) << c.code;
    EXPECT_EQ(std::string(r.languageName), c.name) << c.code;
  }
}

// A DRM line's language number comes from the language's name, in the drmWord.
TEST(MwLine, DrmTakesTheLanguageByName) {
  FakeMwLookups lookups;
  FrqRecord r;
  ASSERT_TRUE(BuildMwRecord(MwLine{.lang = "en", .remarks = "DRM tests"}.Text(), lookups, r));
  EXPECT_EQ(r.drmWord.get(), 0x10080514u);  // country 276, language 1, audio mode 1, coding 1
  lookups.languageNames.clear();
  ASSERT_TRUE(BuildMwRecord(MwLine{.lang = "en", .remarks = "DRM tests"}.Text(), lookups, r));
  EXPECT_EQ(r.drmWord.get(), 0x10080114u);  // language 0
}

// The region is asked only for a position with both coordinates.
TEST(MwLine, RegionOnlyWithBothCoordinates) {
  struct Case {
    const char *lat, *lon;
    uint32_t region;
  } cases[] = {{"52.5", "13.4", 1}, {"5", "13.4", 0}, {"52.5", "0", 0}, {"", "", 0}};
  for (const Case& c : cases) {
    FakeMwLookups lookups;
    FrqRecord r;
    ASSERT_TRUE(BuildMwRecord(MwLine{.lat = c.lat, .lon = c.lon}.Text(), lookups, r));
    EXPECT_EQ(r.region(), c.region) << c.lat << " " << c.lon;
  }
}

TEST(MwLine, NoFrequencyNoRecord) {
  FakeMwLookups lookups;
  FrqRecord r;
  for (const char* freq : {"0", "-5", "abc", "4294968"})
    EXPECT_FALSE(BuildMwRecord(MwLine{.freq = freq}.Text(), lookups, r)) << freq;
  EXPECT_TRUE(lookups.codesAsked.empty()) << "nothing is looked up for a line that is no station";
}

}  // namespace
}  // namespace zw
