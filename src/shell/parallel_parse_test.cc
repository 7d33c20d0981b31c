// The list parsers spread the lines over worker threads. Whatever their
// number, a parse must give the same records in the same order, the same
// counts, the same missing-locations report and the same fate for every line
// as a parse on the calling thread alone.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/line_fate.h"
#include "frqdb/db_writer.h"
#include "frqdb/frq_table.h"
#include "mwlist/frq_pool.h"
#include "mwlist/mw_parser.h"
#include "sked/schedule_parser.h"
#include "testing/mem_env.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::MemEnv;

// Thousands of lines made from the sample list's own lines: many repeated as
// they are (repeats), many with one character changed (new records, lines
// that are no longer data, unknown codes and sites), and a few hostile ones
// (a line longer than the line buffer, blank lines, binary bytes, no line
// feed at the end). Enough for many batches of lines.
std::string MixedList(const std::string& sample, unsigned seed) {
  std::vector<std::string> lines;
  std::istringstream in(sample);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::mt19937 rng(seed);
  const std::string alphabet = "0123456789 ABCXYZabcxyz.-'(";
  std::string out;
  for (int i = 0; i < 9000; ++i) {
    std::string l = lines[rng() % lines.size()];
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2:
        break;  // as it is
      case 7:
        if (i % 500 == 0) l = std::string(300 + rng() % 300, static_cast<char>('a' + rng() % 26));
        else if (i % 97 == 0) l = "\x01\xff\x80\x7f";  // no Ctrl-Z: it would end the list
        else if (i % 89 == 0) l.clear();
        break;
      default:
        if (!l.empty()) l[rng() % std::min<size_t>(l.size(), 130)] = alphabet[rng() % alphabet.size()];
    }
    out += l;
    out += '\n';
  }
  out += lines[3];  // the last line without a line feed
  return out;
}

std::string TableBytes(const FrqTable& t) {
  std::string bytes;
  for (int i = 0; i < t.Count(); ++i) bytes.append(reinterpret_cast<const char*>(&t[i]), sizeof(FrqRecord));
  return bytes;
}

std::string Fates(const LineTally& tally) {
  std::string s;
  for (size_t f = 0; f < kLineFateCount; ++f) s += std::to_string(tally.Count(static_cast<LineFate>(f))) + " ";
  for (const NoRecordLine& l : tally.NoRecordLines())
    s += "\n" + std::to_string(l.number) + " " + LineFateText(l.fate) + " " + l.text;
  return s;
}

class ParallelParse : public ::testing::Test {
 protected:
  void SetUp() override { testing::CopyTree(ZW_SAMPLE_INSTALL_DIR, sample_, sample_.root()); }
  MemEnv sample_;
};

TEST_F(ParallelParse, ScheduleListGivesTheSameWhateverTheWorkers) {
  const std::string listPath = sample_.Sub("Data/Skedwise/InputList/YSKElist.txt");
  sample_.WriteFile(listPath, MixedList(sample_.ReadFile(listPath), 12));
  const std::string reportPath = sample_.Sub("Data/Skedwise/InputList/YSKEMissingLocations.txt");

  std::string expectedTable, expectedReport, expectedFates;
  for (int workers : {0, 1, 3, 7}) {
    SCOPED_TRACE(workers);
    MemEnv env = sample_;
    RefTables ref;
    FrqTable table;
    NullRunView view;
    LineTally tally(true);
    SkedContext ctx{env, env.root(), env.Sub("Data/Skedwise"), {}, ref, table, view, {}, &tally, workers};
    std::strcpy(ctx.season.seasonCodeAsIs, "b12");
    std::strcpy(ctx.season.seasonCode, "B12");
    const SkedCounts c = ConvertScheduleList(ctx);
    ASSERT_TRUE(c.readError.empty());
    const std::string counts = std::to_string(c.linesRead) + " " + std::to_string(c.dataLines) + " " +
                               std::to_string(c.recordsInserted) + " " + std::to_string(c.reportLines);
    if (workers == 0) {
      // The list holds every kind of line, or the comparison proves little.
      EXPECT_GT(c.dataLines, 3000);
      EXPECT_GT(tally.Count(LineFate::kRepeat), 1000);
      EXPECT_GT(c.reportLines, 10);
      EXPECT_GT(tally.Count(LineFate::kHeader) + tally.Count(LineFate::kNoFrequency), 10);
      EXPECT_GE(tally.Count(LineFate::kLongLineRest), 3);
      expectedTable = TableBytes(table);
      expectedReport = env.ReadFile(reportPath);
      expectedFates = counts + " " + Fates(tally);
      continue;
    }
    EXPECT_TRUE(TableBytes(table) == expectedTable) << "records differ";
    EXPECT_EQ(env.ReadFile(reportPath), expectedReport);
    EXPECT_EQ(counts + " " + Fates(tally), expectedFates);
  }
}

// Also with the records sorted as they come: the table that sorting
// ParsedRecords afterwards gives, with the same places in ParsedRecords.
TEST_F(ParallelParse, MwListGivesTheSameWhateverTheWorkers) {
  const std::string listPath = sample_.Sub("Data/Skedwise/InputList/MWList.txt");
  sample_.WriteFile(listPath, MixedList(sample_.ReadFile(listPath), 34));

  for (bool filterOn : {true, false}) {
    std::string expectedTable, expectedFates, expectedSorted;
    std::vector<int> expectedOrigins;
    for (int workers : {0, 1, 3, 7}) {
      for (bool sortAsTheyCome : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "filter " << filterOn << ", workers " << workers << ", sorted "
                                          << sortAsTheyCome);
        MemEnv env = sample_;
        RefTables ref;
        FrqPool pool;
        NullRunView view;
        if (filterOn) {
          ASSERT_GT(LoadFrqPool(env, env.root(), pool, view).recordsKept, 0);
        }
        FrqTable parsed, sorted;
        LineTally tally(true);
        MwContext ctx{env, env.root(), env.Sub("Data/Skedwise"), ref, pool, filterOn, parsed, view, {}, &tally,
                      workers};
        if (sortAsTheyCome) ctx.sortedRecords = &sorted;
        const MwCounts c = ConvertMwList(ctx);
        ASSERT_TRUE(c.readError.empty());
        const std::string counts = std::to_string(c.linesRead) + " " + std::to_string(c.stationLines) + " " +
                                   std::to_string(c.recordsParsed) + " " + std::to_string(c.droppedInPool) + " " +
                                   std::to_string(c.mergedWithPool) + " " + std::to_string(c.namedAfterCity);
        if (sortAsTheyCome) {
          EXPECT_EQ(parsed.Count(), 0);
          EXPECT_TRUE(TableBytes(sorted) == expectedSorted) << "sorted records differ";
          EXPECT_EQ(ParsedOrigins(sorted), expectedOrigins);
        } else if (workers == 0) {
          EXPECT_GT(c.stationLines, 3000);
          EXPECT_GT(c.namedAfterCity, 100);
          if (filterOn) {
            EXPECT_GT(c.droppedInPool + c.mergedWithPool, 100);
          }
          expectedTable = TableBytes(parsed);
          expectedFates = counts + " " + Fates(tally);
          FrqTable table;
          SortParsedRecords(parsed, table);
          ASSERT_LT(table.Count(), c.recordsParsed);  // repeats refused
          expectedSorted = TableBytes(table);
          expectedOrigins = ParsedOrigins(table);
          continue;
        } else {
          EXPECT_TRUE(TableBytes(parsed) == expectedTable) << "records differ";
        }
        EXPECT_EQ(counts + " " + Fates(tally), expectedFates);
      }
    }
  }
}

}  // namespace
}  // namespace zw
