// Conversion of whole MW lists against a small installation made by the test.
// These tests use the reference-data loaders and look-ups and the text and
// number readers.
#include "mwlist/mw_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/strings.h"
#include "frqdb/table_test_util.h"
#include "refdata/code_list.h"
#include "testing/recording_view.h"
#include "mwlist/test_lines.h"
#include "refdata/geo_test_util.h"
#include "testing/mem_env.h"
#include "mwlist/towerwise.h"

namespace zw {
namespace {

using Line = testing::MwLine;
using testing::RecordingView;

// Region 1: 20 W .. 40 E, 35 N .. 70 N (north negative); region 2: 20 W .. 40 E,
// 10 S .. 10 N, so that points on the equator lie in it.
std::string WmoRegionsFile() {
  // Corners are longitude, then latitude, in minutes: {-1200, -4200} is 20 W, 70 N. A block's
  // place in the file gives the region its number.
  return testing::RegionBlock(0, {{{-1200, -4200}, {2400, -4200}, {2400, -2100}, {-1200, -2100}}}) +
         testing::RegionBlock(0, {{{-1200, -600}, {2400, -600}, {2400, 600}, {-1200, 600}}}) +
         std::string(5 * 1120, '\0');
}

// A position in minutes, east positive and north negative as in the records: {600, -3000} is 10 E,
// 50 N.
struct TestCity {
  int x, y;
  const char* name;
};

std::string CityMapFile(const std::vector<TestCity>& cities) {
  std::vector<CityEntry> entries;
  for (const TestCity& c : cities)
    entries.push_back(testing::MakeCity(c.name, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), 0));
  return testing::CityMapBytes(entries);
}

class MwListTest : public ::testing::Test {
 protected:
  MwListTest() {
    env.WriteFile(env.Sub("Data/LanguageList.txt"),
              "/ code3 code2 number name\r\n"
              "eng en   1 English\r\n"
              "deu de   2 German\r\n"
              "fra fr   3 French\r\n");
    env.WriteFile(env.Sub("Data/CountryList.txt"),
              "deu de 276 Germany\r\n"
              "usa us 840 United States\r\n"
              "nld nl 528 Netherlands\r\n");
    // The ADM list leads to a country by name: "hol" carries number 000 here, and its 528 comes
    // from the Netherlands entry of the country list. "Nowhere Land" is missing there, so "xyz"
    // ends as 0.
    env.WriteFile(env.Sub("Data/Skedwise/InputList/ADM-List.txt"),
              "/ code number name\r\n"
              "hol 000 Netherlands\r\n"
              "xyz 001 Nowhere Land\r\n");
    env.WriteFile(env.Sub("Data/WmoRegions.bin"), WmoRegionsFile());
    env.WriteFile(env.Sub("CHARTDATA/CityMap.bin"), CityMapFile({{600, -3000, "Kassel"}, {840, -3120, "Berlin"}}));
  }

  MwCounts Convert(const std::vector<std::string>& lines, bool filterOn = false) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    env.WriteFile(env.Sub("Data/Skedwise/InputList/MWList.txt"), text);
    MwContext ctx{{env, env.root(), env.Sub("Data/Skedwise"), table, view, {}, &fates, env.ProcessorCount() - 1,
                   env},
                  ref, pool, filterOn};
    fates.seen.clear();
    const MwCounts counts = RunMwConversion(ctx);
    parsed = testing::HandedIn(table);
    return counts;
  }

  // What the parser told of each line: number, fate and records handed on.
  struct Fates : LineSink {
    void Note(const LineOutcome& o) override {
      EXPECT_TRUE(o.repeatsLater);  // the writer's sort finds the repeats
      seen.push_back(std::to_string(o.number) + " " + LineFateText(o.fate) + " " + std::to_string(o.records));
    }
    void Forget() override { seen.clear(); }
    std::vector<std::string> seen;
  };

  // The reference points into parsed and is good only until the next Convert.
  const FrqRecord& Only() {
    EXPECT_EQ(parsed.size(), 1u);
    return parsed[0];
  }

  testing::MemEnv env;
  RefTables ref;
  FrqPool pool;
  FrqTable table;
  std::vector<FrqRecord> parsed;  // the records handed to the table, in list order
  RecordingView view;
  Fates fates;
};

// The default line gives 1000 kHz and times 0000-0000, which BuildMwRecord turns into 1000000 Hz
// and 0..1440 on every day. The remaining values are those of DefaultRecord, apart from country
// number 276 in the low bits of the mode word.
TEST_F(MwListTest, FrequencyAllDayAndDefaults) {
  Convert({Line{}.Text()});
  const FrqRecord& r = Only();
  EXPECT_EQ(r.frequencyHz.get(), 1000000u);
  EXPECT_EQ(r.startMinute(), 0u);
  EXPECT_EQ(r.endMinute(), 1440u);
  EXPECT_EQ(r.daySet(), 0x7Fu);
  EXPECT_EQ(r.rxSetting1.get(), 1000);
  EXPECT_EQ(r.rxSetting2.get(), 9000);
  EXPECT_EQ(r.modeWord.get(), 0x43370000u | 276u);
  EXPECT_EQ(r.rxPresetBlock.word315.get(), 0x80000032u);
  EXPECT_EQ(r.flagWord.get(), 0u);
  EXPECT_EQ(r.recordId.get(), 0u);
}

TEST_F(MwListTest, DaysAndTheAllDayRule) {
  struct DayCase {
    const char *start, *end, *days;
    uint32_t daySet;  // bit 6 = day 1 .. bit 0 = day 7
  };
  // A digit counts only in its own column: "1 3 5 7" sets bits 6, 4, 2 and 0, which is 0x55, while
  // "2345671" has no digit in its place and so falls back to every day.
  const DayCase kCases[] = {
      {"0600", "1800", "     67", 0x03},  // days 6 and 7: bits 23 and 22
      {"0600", "1800", "", 0x7F},         // no day digits: every day
      {"0600", "1800", "1 3 5 7", 0x55},
      {"0600", "1800", "2345671", 0x7F},  // digits out of place are not days ...
      {"0600", "1800", "2", 0x7F},        // ... and leave the line without days
      {"0000", "0000", "1", 0x7F},        // all day: every day whatever the line says
  };
  for (const DayCase& c : kCases) {
    Line l;
    l.start = c.start;
    l.end = c.end;
    l.days = c.days;
    Convert({l.Text()});
    ASSERT_EQ(parsed.size(), 1u) << c.days;
    EXPECT_EQ(parsed[0].daySet(), c.daySet) << c.start << "-" << c.end << " '" << c.days << "'";
    // 06:00 is minute 360 and 18:00 is 1080; the 0000-0000 case is stored as 0..1440.
    EXPECT_EQ(parsed[0].startMinute(), std::strcmp(c.start, "0600") == 0 ? 360u : 0u);
    EXPECT_EQ(parsed[0].endMinute(), std::strcmp(c.end, "1800") == 0 ? 1080u : 1440u);
  }
}

TEST_F(MwListTest, PastMidnightTwoRecordsBothNamedAfterTheCity) {
  Line l;
  l.start = "2200";
  l.end = "0200";
  l.days = "1234567";
  l.lat = "50.0";
  l.lon = "10.0";  // at Kassel in the test's city map
  MwCounts c = Convert({l.Text()});
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0].startMinute(), 1320u);
  EXPECT_EQ(parsed[0].endMinute(), 1440u);
  EXPECT_EQ(parsed[1].startMinute(), 0u);
  EXPECT_EQ(parsed[1].endMinute(), 120u);
  EXPECT_EQ(parsed[0].daySet(), 0x7Fu);
  EXPECT_EQ(parsed[1].daySet(), 0x7Fu);
  EXPECT_EQ(std::string(parsed[0].siteName), "Kassel");
  EXPECT_EQ(std::string(parsed[1].siteName), "Kassel");
  EXPECT_EQ(c.recordsHandedIn, 2);
  EXPECT_EQ(c.namedAfterCity(), 2);  // records, as the summary counts them
  // The two parts differ in their times alone.
  FrqRecord early = parsed[1];
  early.schedule = parsed[0].schedule;
  EXPECT_EQ(std::memcmp(early.bytes(), parsed[0].bytes(), FrqRecord::kSize), 0);

  // End before start compares the stored 11-bit values: 25:00 is 1500, and
  // 23:59 .. 34:10 (2050, stored as 2) runs past midnight.
  Line odd;
  odd.start = "2359";
  odd.end = "3410";
  Convert({odd.Text()});
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[1].endMinute(), 2u);
}

TEST_F(MwListTest, CountryCodes) {
  struct CountryCase {
    const char* code;
    const char* text;
    uint16_t number;
  };
  // The look-up ignores case and the record keeps the text in capitals. An unknown code still
  // keeps its text, with number 0.
  const CountryCase kCases[] = {
      {"D", "D", 276}, {"d", "D", 276}, {"USA", "USA", 840}, {"HOL", "HOL", 528}, {"XYZ", "XYZ", 0}, {"", "", 0},
  };
  for (const CountryCase& c : kCases) {
    Line l;
    l.country = c.code;
    Convert({l.Text()});
    const FrqRecord& r = Only();
    EXPECT_EQ(std::string(r.countryText), c.text) << c.code;
    EXPECT_EQ(r.countryNumber(), c.number) << c.code;
  }
}

TEST_F(MwListTest, LanguageWordAndModeCodes) {
  struct LangCase {
    const char* code;
    uint32_t word;
    uint32_t modes[3];
    const char* name;
  };
  // The language number sits above the low 16 bits, so German (2) gives 2 << 16 | 0x99FF =
  // 0x000299FF. Modes 7, 11, 12 are set only when a language is found; 23, 25, 16 are the defaults
  // left in place.
  const LangCase kCases[] = {
      {"en", 0x000199FF, {7, 11, 12}, "English"},
      {"EN", 0x000199FF, {7, 11, 12}, "English"},  // lower-cased before the look-up
      {"de", 0x000299FF, {7, 11, 12}, "German"},
      {"", 0x000099FF, {23, 25, 16}, ""},
      {"e", 0x000099FF, {23, 25, 16}, ""},  // one blank: no code
      {"xx", 0x000099FF, {23, 25, 16}, ""},
  };
  for (const LangCase& c : kCases) {
    // ReadLanguage looks at the code only when the line is longer than 67 characters; a power
    // value in the columns behind it guarantees that.
    Line l{.lang = c.code, .power = "1"};  // the line reaches past the language column
    Convert({l.Text()});
    const FrqRecord& r = Only();
    EXPECT_EQ(r.languageWord.get(), c.word) << c.code;
    EXPECT_EQ(r.modeCode1(), c.modes[0]) << c.code;
    EXPECT_EQ(r.modeCode2(), c.modes[1]) << c.code;
    EXPECT_EQ(r.modeCode3(), c.modes[2]) << c.code;
    EXPECT_EQ(std::string(r.languageName), c.name) << c.code;
    // Setting the mode codes must leave the country number as it was.
    EXPECT_EQ(r.countryNumber(), 276) << c.code;
  }
}

TEST_F(MwListTest, PowerAndCoordinates) {
  struct NumCase {
    const char *power, *lat, *lon;
    uint16_t scaledPower;
    int16_t latMin, lonMin;
  };
  // Power is stored in hundredths of a kW and coordinates in minutes: "2,5" gives 250, and
  // "-33,85" gives -33.85 * -60 = 2031, south being positive. Reading stops at the first character
  // that does not belong to a decimal number, so "12x" is 12 (-720) and "0x1A" is 0. Values that
  // are not finite become 0.
  const NumCase kCases[] = {
      {"50", "52.5", "-1.25", 5000, -3150, -75},
      {"2,5", "-33,85", "151,2", 250, 2031, 9072},
      {"0.0011", "10.0109", "0.0001", 0, -600, 0},  // truncated toward zero
      {"700", "95", "200", 65535, -5700, 12000},    // clamped only to the 16-bit fields
      {"-5", "inf", "nan", 0, 0, 0},
      {"abc", "12x", "0x1A", 0, -720, 0},
  };
  for (const NumCase& c : kCases) {
    Line l;
    l.power = c.power;
    l.lat = c.lat;
    l.lon = c.lon;
    Convert({l.Text()});
    const FrqRecord& r = Only();
    EXPECT_EQ(r.power.get(), c.scaledPower) << c.power;
    EXPECT_EQ(r.latitudeMin.get(), c.latMin) << c.lat;
    EXPECT_EQ(r.longitudeMin.get(), c.lonMin) << c.lon;
  }
}

TEST_F(MwListTest, RegionNeedsBothCoordinates) {
  Line europe;
  europe.lat = "52.5";
  europe.lon = "13.4";
  Line equator = europe;
  // BuildMwRecord takes a coordinate of 0 as absent and does not ask for the region at all,
  // although region 2 covers the equator.
  equator.lat = "0";
  equator.lon = "10";  // inside region 2, but a latitude of 0 is no position
  Line tropic = europe;
  tropic.lat = "5";
  tropic.lon = "10";
  Convert({europe.Text(), equator.Text(), tropic.Text()});
  ASSERT_EQ(parsed.size(), 3u);
  // The region number is stored from bit 1 upwards.
  EXPECT_EQ(parsed[0].regionBits.get(), 1 << 1);
  EXPECT_EQ(parsed[1].regionBits.get(), 0);
  EXPECT_EQ(parsed[2].regionBits.get(), 2 << 1);
}

// BuildMwRecord starts each line from DefaultRecord, and columns beyond the end of the line read
// as 0, so nothing of the placed line can carry over.
TEST_F(MwListTest, ShortLineHasNoPositionWhateverCameBefore) {
  Line placed;
  placed.lat = "52.5";
  placed.lon = "13.4";
  Line shortLine;
  shortLine.remarks = "no position";
  Convert({placed.Text(), shortLine.Text()});
  ASSERT_LT(shortLine.Text().size(), 108u);
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[1].latitudeMin.get(), 0);
  EXPECT_EQ(parsed[1].longitudeMin.get(), 0);
  EXPECT_EQ(std::string(parsed[1].remarks), "no position");
}

TEST_F(MwListTest, StationRemarksAndPresets) {
  Line a;
  a.station = "WABC, New York";
  a.remarks = "   FSK 50Bd shift 85  ";  // trimmed before the prefix tests
  Line drm;
  drm.station = "Radio Test DRM";
  drm.lang = "de";
  drm.remarks = "DRM simulcast";
  Line navtex;
  navtex.freq = "518";
  navtex.remarks = "NAVTEX Pinneberg";
  Convert({a.Text(), drm.Text(), navtex.Text()});
  ASSERT_EQ(parsed.size(), 3u);

  EXPECT_EQ(std::string(parsed[0].callSign), "WABC");
  EXPECT_EQ(std::string(parsed[0].stationName), "New York");
  EXPECT_EQ(std::string(parsed[0].remarks), "FSK 50Bd shift 85");
  EXPECT_EQ(parsed[0].rxSetting3.get(), 0x3000);
  EXPECT_EQ(parsed[0].modeCode1(), 1u);
  EXPECT_EQ(parsed[0].modeCode3(), 16u);

  // DRM: country 276 in bits 0-9, German (2) by name in bits 10-18.
  EXPECT_EQ(parsed[1].drmWord.get(), 0x10080914u);  // country 276, language 2, audio mode 1, coding 1
  EXPECT_EQ(parsed[1].drmMarker, 8);
  EXPECT_EQ(parsed[1].rxSetting2.get(), 12000);
  EXPECT_EQ(parsed[1].modeCode1(), 29u);
  EXPECT_EQ(parsed[1].modeCode2(), 24u);
  EXPECT_EQ(parsed[1].modeCode3(), 12u);  // kept from the language

  EXPECT_EQ(parsed[2].frequencyHz.get(), 518000u);
  EXPECT_EQ(parsed[2].rxPresetBlock.word302.get(), 0x05A504FBu);
  EXPECT_EQ(parsed[2].modeCode3(), 14u);
}

TEST_F(MwListTest, LinesThatAreNotStations) {
  Line l;
  std::vector<std::string> lines = {
      "f   1000 this line begins with f",
      "",
      "  frequency header",
      Line{.freq = "-1000"}.Text(),
      Line{.freq = "0"}.Text(),
      Line{.freq = "4294968"}.Text(),  // its hertz do not fit 32 bits
      Line{.freq = "4294967"}.Text(),
  };
  MwCounts c = Convert(lines);
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].frequencyHz.get(), 4294967000u);
  EXPECT_EQ(c.linesRead, 7);
  EXPECT_EQ(c.recordsHandedIn, 1);
  EXPECT_EQ(fates.seen, (std::vector<std::string>{
                            "1 header or comment line 0", "2 blank line 0", "3 header or comment line 0",
                            "4 frequency out of range 0", "5 frequency out of range 0",
                            "6 frequency out of range 0", "7 gave records 1"}));

  Convert({"f1", "fabc"});
  EXPECT_EQ(parsed.size(), 0u);
}

TEST_F(MwListTest, MissingListLeavesTheTableEmptyAndTheProgressAlone) {
  testing::InsertSorted(table, FrqRecord(), CompareRecordsTowerwise);  // from before
  MwContext ctx{{env, env.root(), env.Sub("Data/Skedwise"), table, view, {}, nullptr, env.ProcessorCount() - 1,
                 env},
                ref, pool, true};
  MwCounts c = RunMwConversion(ctx);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.Stored(), 0u);
  EXPECT_EQ(c.linesRead, 0);
  EXPECT_EQ(c.readError,
            "cannot open " + env.Sub("Data/Skedwise/InputList/MWList.txt") + ": No such file or directory");
  EXPECT_TRUE(view.progress.empty());
}

TEST_F(MwListTest, ProgressRunsFromHundredToTwoHundred) {
  Convert({Line{}.Text(), Line{}.Text(), Line{}.Text(), Line{}.Text()});
  // One call at the start, one for each of the four lines, one at the end. A line makes a call
  // only if it changes the whole-number position, so a long list would give fewer calls than
  // lines.
  ASSERT_EQ(view.progress.size(), 6u);
  EXPECT_EQ(view.progress.front(), 100);
  // Text-mode reading drops the CRs, so the count stays below the file length.
  EXPECT_EQ(view.progress[4], 100 + static_cast<int>(4.0 * (Line{}.Text().size() + 1) * 100.0 /
                                                      (4.0 * (Line{}.Text().size() + 2))));
  EXPECT_EQ(view.progress.back(), 200);
}

// --- the pool filter in the conversion ---------------------------------------

FrqRecord PoolStation(uint32_t hz, int x, int y, const char* name, const char* site) {
  FrqRecord p = DefaultRecord(kTowerwiseTraits);
  p.frequencyHz.set(hz);
  p.longitudeMin.set(static_cast<int16_t>(x));
  p.latitudeMin.set(static_cast<int16_t>(y));
  CopyField(p.stationName, name);
  CopyField(p.siteName, site);
  // Differs from the default 1000, so a record holding 4444 must have taken the presets of the
  // pool.
  p.rxSetting1.set(4444);
  return p;
}

class MwListPoolTest : public MwListTest {
 protected:
  MwListPoolTest() {
    auto add = [&](const FrqRecord& p) {
      pool.Add(testing::CellIndex(p.longitudeMin.get(), p.latitudeMin.get()), p);
    };
    add(PoolStation(1000000, 600, -3000, "Radio Test", "Pool Site"));   // same place: the same station
    add(PoolStation(1422000, 602, -3000, "Other Name", "Heusweiler"));  // 2.39 km away, other name
  }

  std::vector<std::string> Lines() {
    Line same;
    same.lat = "50";
    same.lon = "10";
    same.start = "2300";
    same.end = "0100";  // past midnight: both parts are the pool's station
    Line merged = same;
    merged.freq = "1422";
    merged.start = "2200";
    merged.end = "0200";  // past midnight: both parts take the neighbour's presets
    Line none = merged;
    none.freq = "1600";  // no pool record on this frequency: named after Kassel
    none.start = "0500";
    none.end = "0700";
    return {same.Text(), merged.Text(), none.Text()};
  }
};

TEST_F(MwListPoolTest, FilterOnDropsKnownStationsAndMergesNeighbours) {
  MwCounts c = Convert(Lines(), true);
  ASSERT_EQ(parsed.size(), 3u);
  // The known station is gone, both its parts. The neighbour's two parts
  // took the pool's presets and site, and no city name.
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(parsed[i].frequencyHz.get(), 1422000u) << i;
    EXPECT_EQ(std::string(parsed[i].stationName), "Radio Test") << i;
    EXPECT_EQ(std::string(parsed[i].siteName), "Heusweiler") << i;
    EXPECT_EQ(parsed[i].rxSetting1.get(), 4444) << i;
  }
  EXPECT_EQ(parsed[0].startMinute(), 1320u);
  EXPECT_EQ(parsed[0].endMinute(), 1440u);
  EXPECT_EQ(parsed[1].startMinute(), 0u);
  EXPECT_EQ(parsed[1].endMinute(), 120u);
  // No counterpart: the nearest city.
  EXPECT_EQ(parsed[2].frequencyHz.get(), 1600000u);
  EXPECT_EQ(std::string(parsed[2].siteName), "Kassel");

  EXPECT_EQ(c.linesRead, 3);
  EXPECT_EQ(c.recordsHandedIn, 3);
  EXPECT_EQ(c.droppedInPool(), 1);
  EXPECT_EQ(c.mergedWithPool(), 2);  // records
  EXPECT_EQ(c.namedAfterCity(), 1);
  EXPECT_EQ(fates.seen,
            (std::vector<std::string>{"1 station in the host's pool 0", "2 gave records 2", "3 gave records 1"}));
}

TEST_F(MwListPoolTest, AStationThatThePoolHoldsGivesNoRecord) {
  for (const char* times : {"0600-0800", "2300-0100"}) {  // within a day, and past midnight
    std::vector<std::string> lines = Lines();
    lines[0].replace(7, 9, times);
    Convert(lines, true);
    EXPECT_EQ(parsed.size(), 3u) << times;
    EXPECT_EQ(fates.seen,
              (std::vector<std::string>{"1 station in the host's pool 0", "2 gave records 2", "3 gave records 1"}))
        << times;
  }
}

TEST_F(MwListPoolTest, FilterOffKeepsEveryRecordAndNamesThemAll) {
  MwCounts c = Convert(Lines(), false);
  ASSERT_EQ(parsed.size(), 5u);
  for (const FrqRecord& r : parsed) {
    EXPECT_EQ(std::string(r.siteName), "Kassel") << r.frequencyHz.get();
    EXPECT_EQ(r.rxSetting1.get(), 1000) << r.frequencyHz.get();
  }
  EXPECT_EQ(c.droppedInPool(), 0);
  EXPECT_EQ(c.mergedWithPool(), 0);
  EXPECT_EQ(c.namedAfterCity(), 5);
}

}  // namespace
}  // namespace zw
