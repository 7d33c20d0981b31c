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

std::string Fixture(const char* name) {
  std::ifstream in(std::string(ZW_SKED_TESTDATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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
  SkedCounts counts;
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
  SkedContext ctx{env, env.root(), env.root(), {}, ref, table, view, {}, &fates, DefaultThreadCount() - 1, SystemThreads()};
  CopyField(ctx.season.seasonCodeAsIs, "b12");
  CopyField(ctx.season.seasonCode, "B12");
  Parsed p;
  p.counts = ParseScheduleList(ctx, lookups);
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
    EXPECT_EQ(p.counts.recordsInserted, fixed.counts.recordsInserted) << name;
    EXPECT_TRUE(p.table == fixed.table) << name;
    // The report and the line outcomes hold the built lines, numbered by row.
    EXPECT_EQ(p.report, fixed.report) << name;
    EXPECT_EQ(p.fates, fixed.fates) << name;
  }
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
      {"frequency,days,language\n", "fixed-column"},
      {"  \r\n [{\"frequency\": 6005}]", "JSON"},
      {"\xEF\xBB\xBF[]", "JSON"},
      {"{\"frequency\": 6005}", "fixed-column"},
      {"", "fixed-column"},
  };
  for (const auto& c : cases) EXPECT_STREQ(FindScheduleListForm(c.head).name, c.form) << c.head;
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
  };
  for (const auto& c : cases) {
    const Parsed p = ParseList(c.list);
    EXPECT_NE(p.counts.readError.find(c.says), std::string::npos) << c.list << " -> " << p.counts.readError;
    EXPECT_NE(p.counts.readError.find("YSKElist.txt is a "), std::string::npos) << p.counts.readError;
    EXPECT_EQ(p.table.size(), 0u);
  }
}

}  // namespace
}  // namespace zw
