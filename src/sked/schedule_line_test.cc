/*
 * Checks how one line of the schedule list becomes a frequency record, column by column. A test
 * usually puts the text it is about into a typical line, passes it through Build with the season
 * codes of B12 and a FakeLookups for the reference data, and compares the values the record
 * stores. The fake also logs the country codes asked of it, which shows when the parser looks one
 * up and with what text. Tables of cases cover the plain fields, and separate tests cover the
 * steps that override earlier ones: DRM, special stations, name rules and region.
 */
#include "sked/schedule_line.h"

#include <gtest/gtest.h>

#include <string>

#include "common/strings.h"
#include "sked/test_lines.h"
#include "sked/skedwise.h"

namespace zw {
namespace {

using testing::FakeLookups;
using testing::ScheduleLine;
using testing::TypicalLine;

// The parser cuts the identifier at seasonCodeAsIs and then at seasonCode, so both spellings are
// set: "DW b12" needs the first, "B12 extra" the second.
SeasonCodes B12() {
  SeasonCodes s;
  CopyField(s.seasonCodeAsIs, "b12");
  CopyField(s.seasonCode, "B12");
  return s;
}

// A refused line fails the test here and prints its text, but the test goes on with an unfilled
// record. Pass a FakeLookups of your own to set its answers or to read its log afterwards.
FrqRecord Build(const ScheduleLine& line, const FakeLookups& lookups = FakeLookups()) {
  FrqRecord r;
  EXPECT_TRUE(BuildScheduleRecord(line.str(), B12(), lookups, r)) << line.str();
  return r;
}

// Text past the columns changes nothing, whether the line fits the reader's
// buffer or is longer than any piece it gives.
TEST(ScheduleLine, TextPastTheColumnsIsIgnoredAtAnyLength) {
  const std::string line = TypicalLine().Id("DW b12").str();
  const FrqRecord plain = Build(TypicalLine().Id("DW b12"));
  // Lengths up to 256 go through the parser's stack buffer, 257 and 1000 through its std::string,
  // so both sides of the limit are covered.
  for (size_t length : {line.size() + 1, size_t{255}, size_t{256}, size_t{257}, size_t{1000}}) {
    SCOPED_TRACE(length);
    std::string longer = line;
    longer.resize(length, 'x');
    FrqRecord r;
    ASSERT_TRUE(BuildScheduleRecord(longer, B12(), FakeLookups(), r));
    // Comparing the raw bytes also catches a change in a field that no test names.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r), sizeof r),
              std::string(reinterpret_cast<const char*>(&plain), sizeof plain));
  }
}

TEST(ScheduleLine, TypicalLineFillsEveryField) {
  FakeLookups lookups;
  FrqRecord r = Build(TypicalLine().Id("DW b12"), lookups);
  EXPECT_EQ(r.frequencyHz.get(), 6005000u);
  EXPECT_STREQ(r.stationName, "Deutsche Welle");
  EXPECT_EQ(r.startMinute(), 720u);
  EXPECT_EQ(r.endMinute(), 840u);
  EXPECT_EQ(r.daySet(), 0x7Fu);
  EXPECT_STREQ(r.languageName, "German");
  EXPECT_EQ(r.power.get(), 1000);
  EXPECT_STREQ(r.siteName, "Nauen");
  ASSERT_EQ(lookups.codesAsked.size(), 1u);
  EXPECT_EQ(lookups.codesAsked[0], "d  ");  // three characters, blanks included
  EXPECT_EQ(r.countryNumber(), 276);
  EXPECT_EQ(r.longitudeMin.get(), 60 * 12 + 54);
  EXPECT_EQ(r.latitudeMin.get(), -(60 * 52 + 38));
  EXPECT_EQ(r.region(), 3u);
  // The region is stored one bit up, so 3 appears as 6.
  EXPECT_EQ(r.regionBits.get(), 3 << 1);
  EXPECT_STREQ(r.callSign, "DW");
  // Not a DRM line: the Skedwise presets stay.
  FrqRecord presets = DefaultRecord(kSkedwiseTraits);
  EXPECT_EQ(r.rxSetting2.get(), 9000);
  // The country number shares modeWord with other settings, so the preset word is expected with
  // 276 put in and nothing else changed.
  EXPECT_EQ(r.modeWord.get(), presets.modeWord.get() | 276u);
  EXPECT_EQ(r.drmWord.get(), 0u);
  EXPECT_EQ(r.drmMarker, 0);
  // The explicit length makes the comparison run past zero bytes, where a plain C string would
  // end.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.rxPresetBlock), 53),
            std::string(reinterpret_cast<const char*>(&presets.rxPresetBlock), 53));
  EXPECT_EQ(r.languageWord.get(), 0u);
  EXPECT_EQ(r.flagWord.get(), 0u);
}

TEST(ScheduleLine, LinesWithoutAFrequencyOfAtLeast100KhzAreNotDataLines) {
  const char* lines[] = {
      "",
      "YSKE shortwave schedule B12, all times UTC",
      "kHz  Station                        Time      Days    Language",
      "  99 TOO LOW",
      "-6005 NEGATIVE",  // would wrap to about 4.29 GHz as an unsigned value
      "   -5",
      "=====",
  };
  FakeLookups lookups;
  for (const char* line : lines) {
    FrqRecord r;
    // The name is a marker: the parser fills a record of its own and copies it out only on
    // success, so a refused line must leave this text.
    CopyField(r.stationName, "untouched");
    EXPECT_FALSE(BuildScheduleRecord(line, B12(), lookups, r)) << line;
    EXPECT_STREQ(r.stationName, "untouched");
  }
  // The frequency is tested before any look-up, so refused lines ask for no country.
  EXPECT_TRUE(lookups.codesAsked.empty());
  FrqRecord r;
  // 100 * 1000 is exactly the lower limit of 100000 Hz. The line ends right after the frequency,
  // so all other columns come from the padding.
  EXPECT_TRUE(BuildScheduleRecord("  100", B12(), lookups, r));
  EXPECT_EQ(r.frequencyHz.get(), 100000u);
}

struct TimeCase {
  const char* times;
  uint32_t start;
  uint32_t end;
};

class ScheduleTimes : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ScheduleTimes, AreStoredAsMinutes) {
  FrqRecord r = Build(TypicalLine().Times(GetParam().times));
  EXPECT_EQ(r.startMinute(), GetParam().start);
  EXPECT_EQ(r.endMinute(), GetParam().end);
}

// Only when start and end are both stored as 0 does the end become 1440; 1200-1200 keeps its equal
// times. 9999 gives 60 * 99 + 99 = 6039 minutes, and 6039 - 2 * 2048 = 1943 is what the field
// holds.
INSTANTIATE_TEST_SUITE_P(
    Fields, ScheduleTimes,
    ::testing::Values(TimeCase{"0000-0000", 0, 1440}, TimeCase{"         ", 0, 1440},
                      TimeCase{"1200-1200", 720, 720}, TimeCase{"0030-2400", 30, 1440},
                      // Across midnight: left for the parser to split.
                      TimeCase{"2200-0200", 1320, 120},
                      // 34:08 is 2048 minutes, stored as 0: the stored start and end are both 0.
                      TimeCase{"3408-0000", 0, 1440},
                      // Stored modulo 2048 as written.
                      TimeCase{"9999-0100", (60 * 99 + 99) % 2048, 60}));

struct DaysCase {
  const char* days;
  uint32_t daySet;  // schedule bits 22-28
};

class ScheduleDays : public ::testing::TestWithParam<DaysCase> {};

TEST_P(ScheduleDays, EachDigitCountsAtItsOwnPosition) {
  FrqRecord r = Build(TypicalLine().Days(GetParam().days));
  // The shift has no mask after it, so bits above 28 would fail the comparison too.
  EXPECT_EQ(r.schedule.get() >> 22, GetParam().daySet);
}

// Day 1 is the highest of the seven bits and day 7 the lowest: "1 3 5 7" gives 0x40 + 0x10 + 0x04
// + 0x01 = 0x55. In "2345671" no digit stands at its own position, so no day is set.
INSTANTIATE_TEST_SUITE_P(Fields, ScheduleDays,
                         ::testing::Values(DaysCase{"1234567", 0x7F}, DaysCase{"1 3 5 7", 0x55},
                                           DaysCase{"2345671", 0}, DaysCase{"       ", 0},
                                           DaysCase{"      7", 0x01}, DaysCase{"1      ", 0x40},
                                           DaysCase{"x2xxxx7", 0x21}));

struct PowerCase {
  const char* kw;
  uint16_t power;
};

class SchedulePower : public ::testing::TestWithParam<PowerCase> {};

TEST_P(SchedulePower, IsTenthsOfAKilowatt) {
  EXPECT_EQ(Build(TypicalLine().Kw(GetParam().kw)).power.get(), GetParam().power);
}

// The number is multiplied by ten, loses its fraction and is held to 0-65535: 1.25 gives 12.5 and
// so 12, 7000 gives 70000 and so 65535, -10 gives 0. Text after the number is ignored.
INSTANTIATE_TEST_SUITE_P(Fields, SchedulePower,
                         ::testing::Values(PowerCase{"250", 2500}, PowerCase{"0.5", 5},
                                           PowerCase{"", 0}, PowerCase{"1.25", 12},
                                           PowerCase{"7000", 65535}, PowerCase{"-10", 0},
                                           PowerCase{"50kW", 500}));

TEST(ScheduleLine, DigitalLanguageMakesADrmRecord) {
  FakeLookups lookups;
  FrqRecord r = Build(TypicalLine().Language("English (Digital)").Country("g"), lookups);
  EXPECT_STREQ(r.languageName, "English");
  EXPECT_STREQ(r.stationName, "Deutsche Welle");
  EXPECT_EQ(r.rxSetting2.get(), 12000);
  EXPECT_EQ(r.modeCode1(), 29u);
  EXPECT_EQ(r.modeCode2(), 24u);
  // The DRM step hands the third mode code back unchanged, so the preset 12 remains.
  EXPECT_EQ(r.modeCode3(), 12u);
  // The country takes the low 10 bits and the language the 9 above them: 826 is 0x33A, language 1
  // adds 0x400, together 0x73A. The rest, 0x10080000, comes from audio mode 1 and audio coding 1.
  EXPECT_EQ(r.drmWord.get(), 0x1008073Au);  // country 826, language 1, audio mode 1, coding 1
  EXPECT_EQ(r.drmMarker, 8);

  // The record's own language text is looked up, and loses its trailing comma.
  r = Build(TypicalLine().Language("English, (Digital)"), lookups);
  EXPECT_STREQ(r.languageName, "English");
  EXPECT_EQ(r.drmWord.get(), 0x10080514u);  // country 276, language 1
  // Not a DRM record: the comma stays.
  EXPECT_STREQ(Build(TypicalLine().Language("English,"), lookups).languageName, "English,");

  r = Build(TypicalLine().Language("German(digital)"), lookups);
  EXPECT_STREQ(r.languageName, "German");
  EXPECT_EQ(r.drmWord.get(), 0x10080914u);  // language 2
}

TEST(ScheduleLine, DrmWordMasksCountryAndLanguage) {
  FakeLookups lookups;
  lookups.countries["rus"] = 0x7FF;    // 11 bits: only the low 10 count
  lookups.languages["Tatar"] = 0x3FF;  // 10 bits: only the low 9 count
  FrqRecord r = Build(TypicalLine().Language("Tatar (Digital)").Country("rus"), lookups);
  EXPECT_EQ(r.drmWord.get(), 0x100FFFFFu);
  // The record's own country field keeps all 11 bits; only the copy in the DRM word loses the top
  // one.
  EXPECT_EQ(r.countryNumber(), 0x7FF);
}

// The station name is trimmed before the marker is cut and not again afterwards, which is why a
// blank is left at its end.
TEST(ScheduleLine, DrmStationMarkerMakesADrmRecord) {
  FrqRecord r = Build(TypicalLine().Station("Radio XYZ (DRM)").Language("English"));
  EXPECT_STREQ(r.stationName, "Radio XYZ ");  // the blank before the marker stays
  EXPECT_STREQ(r.languageName, "English");
  EXPECT_EQ(r.drmMarker, 8);
  EXPECT_EQ(r.drmWord.get(), 0x10080514u);
  // Both markers: the language decides, and the station is cut as well.
  r = Build(TypicalLine().Station("Radio XYZ (DRM)").Language("English (Digital)"));
  EXPECT_STREQ(r.stationName, "Radio XYZ ");
  EXPECT_STREQ(r.languageName, "English");
}

TEST(ScheduleLine, LanguageIsCleanedUp) {
  // The Romanian text fills the 23 columns of the field exactly and its replacement has 25
  // characters, so languageName must have room for more than the column holds. A DRM marker also
  // drops whatever follows it, as in the Arabic case.
  struct {
    const char* field;
    const char* language;
  } cases[] = {
      {"Kyrgyz", "Kirghiz"},
      {"Romanian\"Curierul roman", "Romanian (Curierul roman)"},
      {"English/", "English"},
      {"English / ", "English"},
      {"   Chinese", "Chinese"},
      {"Arabic (Digital) extra", "Arabic"},
  };
  for (const auto& c : cases) EXPECT_STREQ(Build(TypicalLine().Language(c.field)).languageName, c.language);
}

struct IdCase {
  const char* field;
  const char* callSign;
};

class ScheduleIdentifier : public ::testing::TestWithParam<IdCase> {};

TEST_P(ScheduleIdentifier, IsCutAtTheSeasonCodeAndMarks) {
  EXPECT_STREQ(Build(TypicalLine().Id(GetParam().field)).callSign, GetParam().callSign);
}

// A season code or mark ends the identifier where it first occurs, so "-ABC" and "B12 extra" leave
// nothing. "your Ca" works differently: found anywhere, it empties the whole identifier, including
// the "ID" in front of it.
INSTANTIATE_TEST_SUITE_P(
    Fields, ScheduleIdentifier,
    ::testing::Values(IdCase{"ABC/123", "ABC"}, IdCase{"-ABC", ""}, IdCase{"B12 extra", ""},
                      IdCase{"DW b12", "DW"}, IdCase{"X.Y", "X"}, IdCase{"A//B", "A"},
                      IdCase{"A=B", "A"}, IdCase{"  KBS  ", "KBS"}, IdCase{"your Call", ""},
                      IdCase{"ID your Ca", ""}));

TEST(ScheduleLine, EmptySeasonCodesCutNothing) {
  FrqRecord r;
  ASSERT_TRUE(BuildScheduleRecord(TypicalLine().Id("KXYZ").str(), SeasonCodes(), FakeLookups(), r));
  EXPECT_STREQ(r.callSign, "KXYZ");
}

struct CoordCase {
  const char* coords;
  int16_t longitudeMin;
  int16_t latitudeMin;
};

class ScheduleCoordinates : public ::testing::TestWithParam<CoordCase> {};

TEST_P(ScheduleCoordinates, ReadTheFirstForm) {
  FrqRecord r = Build(TypicalLine().Coords(GetParam().coords));
  EXPECT_EQ(r.longitudeMin.get(), GetParam().longitudeMin);
  EXPECT_EQ(r.latitudeMin.get(), GetParam().latitudeMin);
  EXPECT_EQ(r.region(), GetParam().longitudeMin > 0 ? 3u : 0u);
}

// 03736E5545N is 37 * 60 + 36 = 2256 east and 55 * 60 + 45 = 3345 north, stored as -3345 because
// north is negative; west is negative too. Both hemisphere letters must be there in upper case, or
// the first form is not read at all.
INSTANTIATE_TEST_SUITE_P(
    Fields, ScheduleCoordinates,
    ::testing::Values(CoordCase{"03736E5545N", 2256, -3345}, CoordCase{"00030W5130N", -30, -3090},
                      CoordCase{"03115E2555S", 1875, 1555}, CoordCase{"07720W3853S", -4640, 2333},
                      // A group without digits is 0 and leaves the others alone.
                      CoordCase{"012  E52  N", 720, -3120}, CoordCase{"   30E  15S", 30, 15},
                      // No hemisphere letters: the second form, here blank.
                      CoordCase{"03736 5545N", 0, 0}, CoordCase{"03736E5545 ", 0, 0},
                      CoordCase{"03736e5545n", 0, 0}, CoordCase{"           ", 0, 0}));

// Place takes latitude degrees and minutes first and then those of the longitude, the reverse of
// the order in Coords.
TEST(ScheduleLine, SecondCoordinateFormIsReadWithoutSignChanges) {
  FrqRecord r = Build(TypicalLine().NoCoords().Place(" 51", "  30", "  -0", " 7"));
  EXPECT_EQ(r.latitudeMin.get(), 60 * 51 + 30);
  EXPECT_EQ(r.longitudeMin.get(), 7);
  r = Build(TypicalLine().NoCoords().Place("-33", "  52", " 151", " 12"));
  EXPECT_EQ(r.latitudeMin.get(), -33 * 60 + 52);
  EXPECT_EQ(r.longitudeMin.get(), 151 * 60 + 12);
  EXPECT_EQ(r.region(), 3u);
  // The first form wins when its hemisphere letters are there.
  r = Build(TypicalLine().Coords("03736E5545N").Place(" 10", "   0", "  10", "  0"));
  EXPECT_EQ(r.longitudeMin.get(), 2256);
}

TEST(ScheduleLine, OutOfRangeCoordinatesAreClamped) {
  // The latitude comes to 60 * 999 + 9999 = 69939 and the longitude to 60 * 9999 + 999 = 600939,
  // both beyond the 16-bit fields, which would wrap without the clamp.
  FrqRecord r = Build(TypicalLine().NoCoords().Place("999", "9999", "9999", "999"));
  EXPECT_EQ(r.latitudeMin.get(), 32767);
  EXPECT_EQ(r.longitudeMin.get(), 32767);
}

TEST(ScheduleLine, SpecialStationsGetTheirOwnSettings) {
  FrqRecord r = Build(TypicalLine().Station("Monaco Radio").Id("XYZ"));
  // The special settings are applied after the identifier column is read, so 3AC replaces XYZ.
  EXPECT_STREQ(r.callSign, "3AC");
  EXPECT_EQ(r.rxSetting2.get(), 3000);
  EXPECT_EQ(r.modeCode1(), 1u);
  EXPECT_EQ(r.modeCode2(), 18u);
  EXPECT_EQ(r.modeCode3(), 12u);

  // DRM and special: the special settings win for the same fields.
  r = Build(TypicalLine().Station("Radio Dniprovska Hvylya").Language("Ukrainian (Digital)"));
  EXPECT_STREQ(r.callSign, "PPRK");
  EXPECT_EQ(r.rxSetting2.get(), 3000);
  EXPECT_EQ(r.modeCode1(), 1u);
  EXPECT_EQ(r.modeCode2(), 18u);
  // SetSpecialStation leaves the DRM marker and word alone, so the record still counts as DRM
  // under the special receiver settings.
  EXPECT_EQ(r.drmMarker, 8);
  EXPECT_NE(r.drmWord.get(), 0u);
}

TEST(ScheduleLine, NameRulesAreApplied) {
  FrqRecord r = Build(TypicalLine().Station("R.JAPAN").Site("Yamata"));
  EXPECT_STREQ(r.stationName, "Radio Japan");
  // The station rule depends on the site: Postwick leaves R.JAPAN as it is. The site has a rule of
  // its own, which renames it and puts 77 and -3157 in place of the line's 774 and -3158.
  r = Build(TypicalLine().Station("R.JAPAN").Site("Postwick").Coords("01254E5238N"));
  EXPECT_STREQ(r.stationName, "R.JAPAN");
  EXPECT_STREQ(r.siteName, "Norwich");
  EXPECT_EQ(r.longitudeMin.get(), 77);
  EXPECT_EQ(r.latitudeMin.get(), -3157);
}

// The region is that of the place the record ends up at: a rule that places
// the record also gives it the region of its place, not the region of the
// coordinates the line had (none, or others). The fake's region 3 is every
// place east of 0.
TEST(ScheduleLine, RegionFollowsThePlaceThatARuleGives) {
  struct Case {
    const char* station;
    const char* site;
    const char* coords;
    int16_t longitudeMin;
    uint32_t region;
  } cases[] = {
      {"R.MAYAK", "Taldom", "", 2256, 3},                         // the Mayak rule, no coordinates
      {"Radio MAYAK", "Taldom", "00030W5130N", 2256, 3},          // ... and coordinates west of 0
      {"BBC", "Postwick", "", 77, 3},                             // a site rule, no coordinates
      {"R.KAZAN", "Kazan", "00030W5130N", 2947, 3},               // a site rule over other coordinates
      {"BBC", "Little Shurdington", "01254E5238N", -127, 0},      // ... placing it west of 0
      {"DEUTSCHE WELLE", "Nauen", "", 0, 0},                      // no rule: the line's (0, 0)
      {"DEUTSCHE WELLE", "Nauen", "00030W5130N", -30, 0},         // no rule: the line's place
      {"DEUTSCHE WELLE", "Nauen", "01254E5238N", 774, 3},
  };
  // The region must be looked up after the name rules. Taken from the line's own coordinates,
  // Kazan (-30) would get 0 instead of 3, and Little Shurdington (774) would get 3 instead of 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.station) + " at " + c.site);
    FrqRecord r = Build(TypicalLine().Station(c.station).Site(c.site).Coords(c.coords));
    EXPECT_EQ(r.longitudeMin.get(), c.longitudeMin);
    EXPECT_EQ(r.region(), c.region);
    EXPECT_EQ(r.regionBits.get() & ~0x1Eu, 0u);  // the other bits stay 0
  }
}

TEST(ScheduleLine, FieldsStayInTheirColumns) {
  // Every column filled: no field reads a neighbour's characters.
  std::string full(200, '#');
  ScheduleLine line;
  // The filler goes in first and the fields over it, so a '#' remains in each column between them
  // and a field read one column too wide would show it. The texts have the full width of their
  // columns, so a field cut short shows as well.
  line.At(0, full)
      .Khz("15000")
      .Station("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd")
      .Times("0102-0304")
      .Days("1234567")
      .Language("LANGUAGELANGUAGELANGUAG")
      .Kw("12345")
      .Site("SITESITESITESITESITESI")
      .Country("ABC")
      .Coords("12345E1234S")
      .Id("IDIDIDIDIDIDIDI");
  FakeLookups lookups;
  FrqRecord r = Build(line, lookups);
  EXPECT_EQ(r.frequencyHz.get(), 15000000u);
  EXPECT_STREQ(r.stationName, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
  EXPECT_EQ(r.startMinute(), 62u);
  EXPECT_EQ(r.endMinute(), 184u);
  EXPECT_STREQ(r.languageName, "LANGUAGELANGUAGELANGUAG");
  // 12345 kW is 123450 tenths, held to the largest 16-bit value.
  EXPECT_EQ(r.power.get(), 65535);
  EXPECT_STREQ(r.siteName, "SITESITESITESITESITESI");
  // at() throws when no code was asked for, which fails the test instead of reading past an empty
  // list.
  EXPECT_EQ(lookups.codesAsked.at(0), "abc");
  EXPECT_EQ(r.longitudeMin.get(), 123 * 60 + 45);
  EXPECT_EQ(r.latitudeMin.get(), 12 * 60 + 34);
  EXPECT_STREQ(r.callSign, "IDIDIDIDIDIDIDI");
}

}  // namespace
}  // namespace zw
