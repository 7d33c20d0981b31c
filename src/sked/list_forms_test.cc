#include "sked/list_forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/line_fate.h"
#include "common/strings.h"
#include "sked/schedule_parser.h"
#include "sked/test_lines.h"
#include "testing/mem_env.h"
#include "testing/recording_view.h"
#include "testing/test_util.h"

namespace zw {
namespace {

// Binary mode keeps the line ends as they are in the file. A missing file gives an empty string,
// not an error, so a caller has to check for that.
std::string Fixture(const char* name) {
  std::ifstream in(std::string(ZW_SKED_TESTDATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Only for the row forms: toLines is null in kFixedColumnForm.
std::string Lines(const ScheduleListForm& form, const std::string& bytes) {
  std::string lines, err;
  EXPECT_TRUE(form.toLines(bytes, &lines, &err)) << err;
  return lines;
}

// The fixtures hold the same rows: rows.txt is the fixed-column list that
// rows.csv and rows.json mean, written by hand.
TEST(ScheduleListForms, RowsMeanTheFixedColumnLines) {
  const std::string fixed = Fixture("rows.txt");
  ASSERT_FALSE(fixed.empty());
  EXPECT_EQ(Lines(kCommaSeparatedForm, Fixture("rows.csv")), fixed);
  EXPECT_EQ(Lines(kJsonForm, Fixture("rows.json")), fixed);
}

struct Parsed {
  ListCounts counts;
  std::string table;  // the records' bytes in table order
  std::string report;
  std::string fates;
};

Parsed ParseList(const std::string& list) {
  testing::MemEnv env;
  env.WriteFile(env.Sub("InputList/YSKElist.txt"), list);
  RefTables ref;
  FrqTable table;
  testing::RecordingView view;
  testing::FakeLookups lookups;
  lookups.cities["Kranji"] = {6226, -82, 5};
  LineTally fates(true);
  SkedContext ctx{{env, env.root(), env.root(), table, view, {}, &fates, env.ProcessorCount() - 1, env},
                  {}, ref};
  CopyField(ctx.season.seasonCodeAsIs, "b12");
  CopyField(ctx.season.seasonCode, "B12");
  Parsed p;
  p.counts = ConvertScheduleList(ctx, lookups);
  p.table = testing::RecordBytes(table);
  p.report = env.ReadFile(env.Sub("InputList/YSKEMissingLocations.txt"));
  for (const NoRecordLine& l : fates.NoRecordLines())
    p.fates += std::to_string(l.number) + " " + std::to_string(static_cast<int>(l.fate)) + " " + l.text + "\n";
  return p;
}

TEST(ScheduleListForms, EveryFormOfAListGivesTheSameRecordsAndReport) {
  const Parsed fixed = ParseList(Fixture("rows.txt"));
  EXPECT_EQ(fixed.counts.dataLines, 6);
  EXPECT_EQ(fixed.counts.reportLines, 1);
  for (const char* name : {"rows.csv", "rows.json"}) {
    const Parsed p = ParseList(Fixture(name));
    EXPECT_TRUE(p.counts.readError.empty()) << name << ": " << p.counts.readError;
    EXPECT_EQ(p.counts.linesRead, fixed.counts.linesRead) << name;
    EXPECT_EQ(p.counts.recordsTaken, fixed.counts.recordsTaken) << name;
    EXPECT_TRUE(p.table == fixed.table) << name;
    // The report and the line outcomes hold the built lines, numbered by row.
    EXPECT_EQ(p.report, fixed.report) << name;
    EXPECT_EQ(p.fates, fixed.fates) << name;
  }
}

// rows_titled.txt holds the same rows in titled fixed columns, with a banner
// line and its header line before them, a flag at column 5 on two rows, and
// a comment line and a blank line where the other forms have rows that give
// no record.
TEST(ScheduleListForms, TitledColumnsGiveTheSameDatabaseAsTheOtherForms) {
  const Parsed fixed = ParseList(Fixture("rows.txt"));
  const Parsed titled = ParseList(Fixture("rows_titled.txt"));
  EXPECT_TRUE(titled.counts.readError.empty()) << titled.counts.readError;
  EXPECT_EQ(titled.counts.linesRead, fixed.counts.linesRead + 2);
  EXPECT_EQ(titled.counts.dataLines, fixed.counts.dataLines);
  EXPECT_EQ(titled.counts.recordsTaken, fixed.counts.recordsTaken);
  EXPECT_TRUE(titled.table == fixed.table);
  EXPECT_EQ(titled.report, fixed.report);
  for (const char* name : {"rows.csv", "rows.json"}) EXPECT_TRUE(ParseList(Fixture(name)).table == titled.table) << name;
}

TEST(ScheduleListForms, FormIsFoundFromTheContent) {
  const std::string fixed = testing::TypicalLine().str() + "\r\n";
  const struct {
    std::string head;
    const char* form;
  } cases[] = {
      {fixed, "fixed-column"},
      {"frequency,time,stationName\n6005,1200-1400,DW\n", "comma-separated"},
      {"frequency,time,stationName\r\n", "comma-separated"},
      {"\xEF\xBB\xBF\"stationName\",\"Time\",\"FREQUENCY\",other\r\n", "comma-separated"},
      {"frequency;time;stationName\n", "fixed-column"},
      {"frequency,days,language\n", "comma-separated"},  // refused: it lacks time and stationName
      {"freq,times,station\n", "comma-separated"},
      {"YSKE schedule list B12   (kHz, UTC, kW)\r\n", "fixed-column"},
      {testing::TypicalLine().Station("VOICE OF AMERICA, WASHINGTON").str() + "\r\n", "fixed-column"},
      {"  \r\n [{\"frequency\": 6005}]", "JSON"},
      {"\xEF\xBB\xBF[]", "JSON"},
      {"{\"frequency\": 6005}", "fixed-column"},
      {"Banner line\r\n" + testing::TitledHeader() + "\r\n", "titled fixed-column"},
      {"kHz   Broadcaster                   Time(UTC) Days    Language\r\n" + fixed, "fixed-column"},
      {"", "fixed-column"},
  };
  for (const auto& c : cases) EXPECT_STREQ(FindScheduleListForm(c.head).name, c.form) << c.head;
}

// The header line of the titled layout with one title blanked out.
std::string TitledHeaderWithout(const std::string& title) {
  std::string header = testing::TitledHeader();
  return header.replace(header.find(title), title.size(), std::string(title.size(), ' '));
}

TEST(ScheduleListForms, AListNotWholeInItsFormIsRefused) {
  const struct {
    std::string list;
    const char* says;
  } cases[] = {
      {"frequency,time,stationName\n6005,1200-1400,\"DW\n", "row 1 has a quoted field that does not end"},
      {"[{\"frequency\": 6005},", "not well-formed JSON"},
      {"[{\"frequency\": 6005, \"time\": [1200, 1400]}]", "row 1 holds a value that is not a string or a number"},
      {"[{\"frequency\": 6005}, 6010]", "row 2 is not an object"},
      {"[{\"stationName\": \"\xE9t\xE9\"}]", "not well-formed JSON"},
      {TitledHeaderWithout("Pow") + "\n" + testing::TypicalTitledLine().str() + "\n",
       "titled fixed-column list, but its header line lacks the title \"Pow\""},
      {"Banner\n" + TitledHeaderWithout("Su-W-Sa") + "\n", "its header line lacks the title \"Su-W-Sa\""},
      {TitledHeaderWithout("Azi").replace(113, 3, "   ") + "\n", "lacks the titles \"Azi\", \"L/L\""},
      {std::string(testing::TitledHeader()).replace(77, 3, "   ").replace(124, 3, "Pow") + "\n",
       "the titles of its header line are not in the order FRE STATION UTC Su-W-Sa Language Pow Azi"},
      {"[{\"frequency\": 6005, \"stationName\": true}]", "row 1 holds true or false, which is not a string or a number"},
      {"[{\"frequency\": 6005, \"stationName\": false}]", "row 1 holds true or false, which is not a string or a number"},
  };
  for (const auto& c : cases) {
    const Parsed p = ParseList(c.list);
    EXPECT_NE(p.counts.readError.find(c.says), std::string::npos) << c.list << " -> " << p.counts.readError;
    EXPECT_NE(p.counts.readError.find("YSKElist.txt is a "), std::string::npos) << p.counts.readError;
    EXPECT_EQ(p.table.size(), 0u);
  }
}

// A field far longer than its column is cut while it is read, never inside
// a character or an escape: the row means the same line as with the field's
// start alone, and what is passed over is still checked.
TEST(ScheduleListForms, LongFieldsAreCutAsTheyAreRead) {
  const std::string start = "DEUTSCHE WELLE" + std::string(16, 'x');  // the 30 characters of the column
  const std::string expected = Lines(kCommaSeparatedForm, "frequency,time,stationName\n6005,1200-1400," + start + "\n");
  ASSERT_FALSE(expected.empty());
  auto csv = [](const std::string& station) {
    return "frequency,time,stationName\n6005,1200-1400,\"" + station + "\"\n";
  };
  auto json = [](const std::string& station) {
    return "[{\"frequency\": 6005, \"time\": \"1200-1400\", \"stationName\": \"" + station + "\"}]";
  };
  std::string longPlain = start + std::string(100000, 'x');
  std::string acrossTheCut = start + std::string(4096 - 30 - 3, 'x');
  std::string utf8 = acrossTheCut, escapes = acrossTheCut;
  for (int i = 0; i < 10; ++i) {
    utf8 += "\xC3\xA9\xF0\x9F\x98\x80";
    escapes += "\\ud83d\\ude00\\u00e9\\\"";
  }
  EXPECT_EQ(Lines(kCommaSeparatedForm, csv(longPlain)), expected);
  EXPECT_EQ(Lines(kCommaSeparatedForm, csv(utf8 + std::string(10000, ','))), expected);
  EXPECT_EQ(Lines(kJsonForm, json(longPlain)), expected);
  EXPECT_EQ(Lines(kJsonForm, json(utf8)), expected);
  EXPECT_EQ(Lines(kJsonForm, json(escapes + std::string(5000, 'y'))), expected);

  const struct {
    std::string list;
    const char* says;
  } refused[] = {
      {json(longPlain + "\\q"), "a bad escape in a string"},
      {json(longPlain + "\\u12G4"), "a bad \\u escape in a string"},
      {json(longPlain + "\t"), "a control character in a string"},
      {json(longPlain + "\xE9t\xE9"), "a string that is not UTF-8"},
      {"[{\"frequency\": 6" + std::string(5000, '0') + "}]", "it holds a number longer than 4096 characters"},
      {json(longPlain + "\"}, {\"frequency\": ]"), "not well-formed JSON (at byte 100107)"},
  };
  for (const auto& c : refused) {
    std::string lines, err;
    EXPECT_FALSE(kJsonForm.toLines(c.list, &lines, &err));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

// A first line that names columns makes the list comma-separated: one that
// lacks a column a row needs is refused with what it lacks and what it has,
// however its names are written and however long it is, and is never read
// as fixed columns.
TEST(ScheduleListForms, AHeaderWithoutTheColumnsARowNeedsIsRefused) {
  const std::string rows = "\r\n6005,0400-0500,STATION 0,1234567\r\n";
  const std::string longName(5000, 'x');
  const std::string shownLong = "\"" + std::string(40, 'x') + "...\"";
  const struct {
    const char* name;
    std::string list;
    std::string says;  // "": read as comma-separated, one station line
  } cases[] = {
      {"misnamed", "frequency,times,stationName,days" + rows,
       "its first line lacks the column time (columns found: \"frequency\", \"times\", \"stationName\", \"days\")"},
      {"missing, in capitals and with blanks", "\xEF\xBB\xBF FREQUENCY , Station Name,days" + rows,
       "its first line lacks the column time (columns found: \" FREQUENCY \", \" Station Name\", \"days\")"},
      {"none named rightly", "freq,times,station" + rows,
       "its first line lacks the columns frequency, time and stationName (columns found: \"freq\", \"times\", "
       "\"station\")"},
      {"a NUL in a name", std::string("frequency,ti\0me,stationName", 27) + rows,
       "its first line lacks the column time (columns found: \"frequency\", \"ti\\x00me\", \"stationName\")"},
      {"longer than the bytes first looked at", "frequency,stationName," + longName + ",times" + rows,
       "its first line lacks the column time (columns found: \"frequency\", \"stationName\", " + shownLong +
           ", \"times\")"},
      {"a long name first, no comma in the bytes first looked at", longName + ",freq,time,stationName" + rows,
       "its first line lacks the column frequency (columns found: " + shownLong +
           ", \"freq\", \"time\", \"stationName\")"},
      {"every column named, after a long one", longName + ",frequency,Time,STATION NAME" + rows, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Parsed p = ParseList(c.list);
    if (c.says.empty()) {
      EXPECT_EQ(p.counts.readError, "");
      EXPECT_EQ(p.counts.dataLines, 1);
      continue;
    }
    EXPECT_NE(p.counts.readError.find("YSKElist.txt is a comma-separated list, but " + c.says), std::string::npos)
        << p.counts.readError;
    EXPECT_EQ(p.table.size(), 0u);
  }
}

// A list in a row form is read whole, so one larger than the limit is not
// read at all; a fixed-column list of that size is read line by line.
TEST(ScheduleListForms, ARowFormListLargerThanTheLimitIsRefused) {
  class LargeListEnv : public testing::MemEnv {
   public:
    FileInfo Stat(const std::string& path) override {
      FileInfo info = MemEnv::Stat(path);
      if (info.exists) info.size += uint64_t{kRowFormListMaxMiB} << 20;
      return info;
    }
  };
  LargeListEnv env;
  const std::string path = env.Sub("InputList/YSKElist.txt");
  LineReader list;
  std::string err;
  env.WriteFile(path, "frequency,time,stationName\n6005,0400-0500,DW\n");
  EXPECT_FALSE(OpenScheduleList(env, path, list, &err));
  EXPECT_EQ(err, path + " is a comma-separated list of 1024 MiB; a list in that form is read whole, and one "
                        "larger than 1024 MiB is not read");
  env.WriteFile(path, testing::TypicalLine().str() + "\n");
  EXPECT_TRUE(OpenScheduleList(env, path, list, &err)) << err;
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// A list whose station lines hold no time where the fixed-column layout has
// it, and no header line that names its columns, is in no layout that is
// read; one station line in the layout makes the list the fixed-column
// form's, whatever the other lines hold.
TEST(ScheduleListForms, AListInNoLayoutIsRefused) {
  std::string titledWithoutHeader = "B26 Example Broadcast List\r\n";
  for (const char* khz : {"6005", "7250", "9610"})
    titledWithoutHeader += testing::TypicalTitledLine().Khz(khz).str() + "\r\n";
  const struct {
    const char* name;
    std::string list;
    std::string says;  // empty: converted
  } cases[] = {
      {"titled lines without their header", titledWithoutHeader,
       "none of its 3 station lines (a frequency at columns 0-4) holds a time"},
      {"semicolons", "6005;1200-1400;1234567;DEUTSCHE WELLE;German\n",
       "its station line (a frequency at columns 0-4) holds no time"},
      {"a first station line without its time", testing::ScheduleLine().Khz("6005").Station("DW").str() + "\n" +
                                                     testing::TypicalLine().str() + "\n", ""},
      {"no station line at all", "Schedule list\nnothing today\n", ""},
      {"a time with another character between its halves",
       testing::TypicalLine().Times("1200 1400").str() + "\n", ""},
      {"a time cut short", testing::TypicalLine().Times("1200-140").str() + "\n", "its station line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Parsed p = ParseList(c.list);
    if (c.says.empty()) {
      EXPECT_EQ(p.counts.readError, "");
      continue;
    }
    const std::string& err = p.counts.readError;
    EXPECT_NE(err.find("YSKElist.txt is in no layout Skedwise reads: " + c.says), std::string::npos) << err;
    EXPECT_NE(err.find(" time HHMM-HHMM at columns 36-44, and no header line names its columns. "
                       "Skedwise reads schedule lists in these layouts: "),
              std::string::npos)
        << err;
    for (const ScheduleListForm* form : ScheduleListForms())
      EXPECT_NE(err.find(std::string(form->name) + " (" + form->looks + ")"), std::string::npos) << form->name;
    EXPECT_EQ(p.table.size(), 0u);
  }
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// A body sent without a length is whole when it ends as its form ends: a
// JSON list with its closing bracket, every other form with a line end.
TEST(ScheduleListForms, ABodyWithoutALengthIsWholeWhenItEndsAsItsFormEnds) {
  const struct {
    const ScheduleListForm& form;
    std::string_view tail;
    const char* lacks;  // null: whole
  } cases[] = {
      {kFixedColumnForm, " 6005 DEUTSCHE WELLE\r\n", nullptr},
      {kFixedColumnForm, " 6005 DEUTSCHE WELLE", "the last line has no line end"},
      {kCommaSeparatedForm, "6005,1200-1400,DW\n", nullptr},
      {kTitledColumnForm, " 6005 DEUTSCHE WELLE  ", "the last line has no line end"},
      {kJsonForm, "\"DW\"}]\r\n  ", nullptr},
      {kJsonForm, "\"DW\"}]", nullptr},
      {kJsonForm, "\"DW\"},\n", "the JSON list is not closed"},
      {kJsonForm, "", "the JSON list is not closed"},
  };
  for (const auto& c : cases) {
    const char* lacks = ListCutShort(c.form, c.tail);
    EXPECT_EQ(lacks == nullptr ? std::string("whole") : std::string(lacks),
              c.lacks == nullptr ? std::string("whole") : std::string(c.lacks))
        << c.form.name << ": " << c.tail;
  }
}

}  // namespace
}  // namespace zw
