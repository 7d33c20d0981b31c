/*
 * Runs ConvertScheduleList on lists built in a memory file system and checks the records, the
 * counts, the missing-locations report, the progress values and the lines' fates. A test puts
 * cities into the fixture's look-ups, builds lines from TypicalLine and calls Parse, which writes
 * the list and converts it; the table, the report and the tally are then read back. Cities have to
 * be set before Parse, because the conversion asks for them as it goes and reports unplaced lines
 * only when the city list has entries.
 */
#include "sked/schedule_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/path.h"
#include "common/strings.h"
#include "frqdb/table_test_util.h"
#include "sked/test_lines.h"
#include "testing/recording_view.h"
#include "testing/fault_env.h"
#include "testing/mem_env.h"

namespace zw {
namespace {

using testing::FakeLookups;
using testing::ScheduleLine;
using testing::TypicalLine;

using testing::RecordingView;

// Calls ConvertScheduleList and not RunScheduleConversion, so no reference file is needed: ref
// stays empty and the answers come from the fake look-ups. The members outlive a Parse, so a test
// can inspect them afterwards or convert a second list into a table that is already filled.
class ParseTest : public ::testing::Test {
 protected:
  ListCounts Parse(const std::string& list) {
    env.WriteFile(ListPath(), list);
    return Parse();
  }
  // Converts whatever stands under ListPath, so a test that has written no list gets the
  // missing-file case. The season codes are put in by hand because no identifier is cut here.
  ListCounts Parse() {
    SkedContext ctx{{env, env.root(), env.root(), table, view, {}, &fates, env.ProcessorCount() - 1, env},
                    {}, ref};
    CopyField(ctx.season.seasonCodeAsIs, "b12");
    CopyField(ctx.season.seasonCode, "B12");
    return ConvertScheduleList(ctx, lookups);
  }
  std::string ListPath() const { return env.Sub("InputList/YSKElist.txt"); }
  std::string Report() const { return env.ReadFile(env.Sub("InputList/YSKEMissingLocations.txt")); }

  testing::MemEnv env;
  RefTables ref;
  FrqTable table;
  RecordingView view;
  FakeLookups lookups;
  LineTally fates{true};
};

std::string CrLf(const ScheduleLine& l) { return l.str() + "\r\n"; }

TEST_F(ParseTest, AcrossMidnightGivesTwoRecordsAndOneReportLine) {
  // A city is its longitude and latitude in minutes of arc, north negative, then its region: 6226
  // is 103 * 60 + 46, or 103 degrees 46 minutes east, and -82 is 1 degree 22 minutes north.
  lookups.cities["Kranji"] = {6226, -82, 5};
  std::string unplaced = TypicalLine().Times("2200-0200").Days("1 3 5 7").NoCoords().Site("Nowhere").str();
  std::string placed = TypicalLine().Khz("9540").Times("2300-0100").NoCoords().Site("Kranji").str();
  ListCounts c = Parse(unplaced + "\r\n" + placed + "\r\n");
  EXPECT_EQ(c.dataLines, 2);
  // Both lines cross midnight and give two records each: 2200-0200 becomes minutes 0 to 120 and
  // 1320 to 1440. The report counts lines, so the unplaced one stands there once.
  EXPECT_EQ(c.recordsTaken, 4);
  EXPECT_EQ(c.reportLines, 1);
  EXPECT_EQ(Report(), unplaced + "\n");
  ASSERT_EQ(table.Count(), 4);
  // 6005 kHz: 0..120 and 1320..1440, both with the line's days.
  EXPECT_EQ(table[0].frequencyHz.get(), 6005000u);
  EXPECT_EQ(table[0].startMinute(), 0u);
  EXPECT_EQ(table[0].endMinute(), 120u);
  EXPECT_EQ(table[1].startMinute(), 1320u);
  EXPECT_EQ(table[1].endMinute(), 1440u);
  // Days 1, 3, 5 and 7 set bits 0, 2, 4 and 6, hence 0x55. The part after midnight keeps the same
  // mask; moving it on by a day would set other bits.
  EXPECT_EQ(table[0].daySet(), 0x55u);
  EXPECT_EQ(table[1].daySet(), 0x55u);
  // 9540 kHz: placed from the city list, both parts at Kranji.
  EXPECT_EQ(table[2].startMinute(), 0u);
  EXPECT_EQ(table[2].endMinute(), 60u);
  EXPECT_EQ(table[3].startMinute(), 1380u);
  EXPECT_EQ(table[3].endMinute(), 1440u);
  for (int i : {2, 3}) {
    EXPECT_EQ(table[i].longitudeMin.get(), 6226) << i;
    EXPECT_EQ(table[i].latitudeMin.get(), -82) << i;
    EXPECT_EQ(table[i].region(), 5u) << i;
  }
  // The two parts differ in their times alone.
  FrqRecord early = table[2];
  early.schedule = table[3].schedule;
  EXPECT_EQ(std::memcmp(early.bytes(), table[3].bytes(), FrqRecord::kSize), 0);
}

TEST_F(ParseTest, ReportHoldsUnplacedLinesAsReadWithoutCarriageReturns) {
  lookups.cities["Berlin"] = {804, -3151, 6};
  std::string header = "YSKE schedule list B12   (kHz, UTC, kW)";
  std::string blank;
  std::string withCoords = TypicalLine().str();
  std::string inCity = TypicalLine().Khz("7310").NoCoords().Site("Berlin").str();
  // The tab and the byte 0xE9 must reach the report unchanged, which shows that it holds the line
  // as read and not its decoded fields.
  std::string lost1 = TypicalLine().Khz("9870").NoCoords().Site("Atlantis").Id("A\tB\xE9").str();
  std::string lost2 = TypicalLine().Khz("11600").NoCoords().Site("El Dorado").str();
  ListCounts c = Parse(header + "\r\n" + blank + "\r\n" + withCoords + "\r\n" + inCity + "\r\n" + lost1 +
                       "\r\n" + lost2 + "\r\n");
  EXPECT_EQ(c.linesRead, 6);
  EXPECT_EQ(c.dataLines, 4);
  EXPECT_EQ(c.recordsTaken, 4);
  EXPECT_EQ(c.reportLines, 2);
  EXPECT_EQ(Report(), lost1 + "\n" + lost2 + "\n");
  // Unplaced lines are converted all the same.
  ASSERT_EQ(table.Count(), 4);
  EXPECT_EQ(table[1].frequencyHz.get(), 7310000u);
  EXPECT_EQ(table[1].longitudeMin.get(), 804);
  EXPECT_EQ(table[1].region(), 6u);
  EXPECT_EQ(table[2].frequencyHz.get(), 9870000u);
  EXPECT_EQ(table[2].longitudeMin.get(), 0);
}

TEST_F(ParseTest, LastReportLineEndsInALineFeedToo) {
  // One known city is enough to turn the report on; with an empty city list neither line would be
  // reported.
  lookups.cities["Berlin"] = {804, -3151, 6};
  std::string lost = TypicalLine().NoCoords().Site("Atlantis").str();
  // The cut at 120 falls behind the site column, so the shorter line still names Atlantis and is
  // reported as well.
  ListCounts c = Parse(lost + "\r\n" + lost.substr(0, 120));  // the last line has no line end
  EXPECT_EQ(c.reportLines, 2);
  EXPECT_EQ(Report(), lost + "\n" + lost.substr(0, 120) + "\n");
}

TEST_F(ParseTest, WithoutCitiesNothingIsReported) {
  ListCounts c = Parse(CrLf(TypicalLine().NoCoords().Site("Atlantis")));
  EXPECT_EQ(c.recordsTaken, 1);
  EXPECT_EQ(c.reportLines, 0);
  EXPECT_TRUE(env.FileExists(env.Sub("InputList/YSKEMissingLocations.txt")));
  EXPECT_EQ(Report(), "");
}

// A list that cannot be read gives an empty table, says why, and leaves the
// previous report as it was: the run that follows fails.
TEST_F(ParseTest, UnreadableListGivesAnEmptyTableAndKeepsTheReport) {
  env.WriteFile(env.Sub("InputList/YSKEMissingLocations.txt"), "old report\n");
  // This record must be gone afterwards, although no line of a list is ever converted.
  testing::InsertSorted(table, FrqRecord(), CompareRecordsSkedwise);  // from before
  ListCounts c = Parse();
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(c.linesRead, 0);
  EXPECT_EQ(c.readError, "cannot open " + ListPath() + ": No such file or directory");
  EXPECT_EQ(Report(), "old report\n");
  EXPECT_TRUE(view.progress.empty());

  // Read part-way, then an error: the lines so far are not a list.
  env.WriteFile(ListPath(), TypicalLine().str() + "\r\n" + TypicalLine().Khz("7200").str() + "\r\n");
  testing::FaultEnv faulty(env);
  faulty.ReadErrorAfter(ListPath(), 100);
  SkedContext ctx{{faulty, env.root(), env.root(), table, view, {}, nullptr, env.ProcessorCount() - 1, env},
                  {}, ref};
  c = ConvertScheduleList(ctx, lookups);
  EXPECT_EQ(c.readError, "cannot read " + ListPath() + ": Input/output error");
  EXPECT_EQ(Report(), "old report\n");
  // The two files are the list and the old report.
  EXPECT_EQ(env.files().size(), 2u) << "no temporary report is left";
}

TEST_F(ParseTest, LastLineWithOrWithoutLineFeedGivesTheSameRecords) {
  std::string a = TypicalLine().str();
  std::string b = TypicalLine().Khz("7200").Station("R.JAPAN").str();
  Parse(a + "\r\n" + b);
  ASSERT_EQ(table.Count(), 2);
  std::vector<std::string> without;
  // The bytes are copied because the next Parse empties and refills the same table.
  for (int i = 0; i < 2; ++i) without.emplace_back(reinterpret_cast<const char*>(table[i].bytes()), 348);
  ListCounts c = Parse(a + "\r\n" + b + "\r\n");
  EXPECT_EQ(c.linesRead, 2);
  ASSERT_EQ(table.Count(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(table[i].bytes()), 348), without[i]);
}

TEST_F(ParseTest, RepeatedLinesAreNotAddedTwice) {
  std::string line = CrLf(TypicalLine());
  ListCounts c = Parse(line + line + CrLf(TypicalLine().Site("Juelich")));
  EXPECT_EQ(c.dataLines, 3);
  EXPECT_EQ(c.recordsTaken, 1);  // the site takes no part in the ordering
  EXPECT_EQ(table.Count(), 1);
  // Of records that compare equal the first one is kept, so its site stands and Juelich is
  // dropped.
  EXPECT_STREQ(table[0].siteName, "Nauen");
}

TEST_F(ParseTest, ProgressRunsFrom100To200) {
  // Two lines of 100 characters each, line feed included, no carriage returns.
  std::string line = TypicalLine().str();
  line.resize(99, ' ');
  Parse(line + "\n" + line + "\n");
  // After 100 of the 200 bytes the value is 100 + 100 * 100 / 200 = 150; the second line brings it
  // to 200, and one more 200 follows.
  EXPECT_EQ(view.progress, (std::vector<int>{100, 150, 200, 200}));
}

TEST_F(ParseTest, LongPhysicalLineIsReadInPieces) {
  // 254 characters and then a second piece that is a data line of its own.
  std::string first = TypicalLine().str();
  // Padding to 254 puts the break right before the second text, so its frequency lands in the
  // first columns of the new piece. Cutting that text to 160 keeps it within one piece.
  first.resize(254, ' ');
  std::string second = TypicalLine().Khz("9999").str().substr(0, 160);
  ListCounts c = Parse(first + second + "\r\n");
  EXPECT_EQ(c.linesRead, 2);
  EXPECT_EQ(c.dataLines, 2);
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(table[1].frequencyHz.get(), 9999000u);
}

TEST_F(ParseTest, EveryLineIsToldItsFate) {
  lookups.cities["Berlin"] = {804, -3151, 6};
  std::string lost = TypicalLine().Khz("9870").NoCoords().Site("Atlantis").str();
  std::string lostAcrossMidnight = TypicalLine().Khz("9875").Times("2300-0100").NoCoords().Site("Atlantis").str();
  const std::vector<std::string> lines = {
      "YSKE schedule list B12",
      "",
      TypicalLine().Khz("").str(),
      TypicalLine().Khz("50").str(),
      TypicalLine().str(),
      TypicalLine().str(),  // a repeat
      lost,
      lost,  // a repeat, in the missing-locations report all the same
      lostAcrossMidnight,
  };
  std::string list;
  for (const std::string& l : lines) list += l + "\r\n";
  ListCounts c = Parse(list);
  EXPECT_EQ(c.linesRead, 9);
  EXPECT_EQ(c.reportLines, 3);
  EXPECT_EQ(fates.Lines(), 9);
  // The nine fates add up: one record, two unplaced, two repeats and four lines without a usable
  // frequency. The line across midnight counts once, though it gives two records.
  EXPECT_EQ(fates.Count(LineFate::kRecord), 1);
  EXPECT_EQ(fates.Count(LineFate::kUnplaced), 2);
  EXPECT_EQ(fates.Count(LineFate::kRepeat), 2);
  std::vector<NoRecordLine> none = fates.NoRecordLines();
  ASSERT_EQ(none.size(), 6u);
  const LineFate expected[] = {LineFate::kHeader,  LineFate::kBlank,  LineFate::kNoFrequency,
                               LineFate::kFrequencyOutOfRange, LineFate::kRepeat, LineFate::kRepeat};
  // Line numbers start at 1, hence the - 1 when the text is looked up in lines.
  const int64_t numbers[] = {1, 2, 3, 4, 6, 8};
  for (size_t i = 0; i < none.size(); ++i) {
    EXPECT_EQ(none[i].fate, expected[i]) << i;
    EXPECT_EQ(none[i].number, numbers[i]) << i;
    EXPECT_EQ(none[i].text, lines[static_cast<size_t>(numbers[i] - 1)]) << i;
  }
}

}  // namespace
}  // namespace zw
