// The schedule list parser spreads the lines over worker threads. Whatever
// their number, a parse must give the same records in the same order, the
// same counts, the same missing-locations report and the same fate for every
// line as a parse on the calling thread alone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/line_fate.h"
#include "frqdb/frq_table.h"
#include "sked/schedule_parser.h"
#include "sked/test_lines.h"
#include "testing/mem_env.h"
#include "testing/mixed_list.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::Fates;
using testing::MemEnv;
using testing::MixedList;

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
    SkedContext ctx{{env, env.root(), env.Sub("Data/Skedwise"), table, view, {}, &tally, workers, env},
                    {}, ref};
    std::strcpy(ctx.season.seasonCodeAsIs, "b12");
    std::strcpy(ctx.season.seasonCode, "B12");
    const ListCounts c = RunScheduleConversion(ctx);
    ASSERT_TRUE(c.readError.empty());
    const std::string counts = std::to_string(c.linesRead) + " " + std::to_string(c.dataLines) + " " +
                               std::to_string(c.recordsTaken) + " " + std::to_string(c.reportLines);
    if (workers == 0) {
      // The list holds every kind of line, or the comparison proves little.
      EXPECT_GT(c.dataLines, 3000);
      EXPECT_GT(tally.Count(LineFate::kRepeat), 1000);
      EXPECT_GT(c.reportLines, 10);
      EXPECT_GT(tally.Count(LineFate::kHeader) + tally.Count(LineFate::kNoFrequency), 10);
      EXPECT_GE(tally.Count(LineFate::kLongLineRest), 3);
      expectedTable = testing::RecordBytes(table);
      expectedReport = env.ReadFile(reportPath);
      expectedFates = counts + " " + Fates(tally);
      continue;
    }
    EXPECT_TRUE(testing::RecordBytes(table) == expectedTable) << "records differ";
    EXPECT_EQ(env.ReadFile(reportPath), expectedReport);
    EXPECT_EQ(counts + " " + Fates(tally), expectedFates);
  }
}

// Look-ups that each worker gets a copy of, and that throw for one country.
class ThrowingLookups : public testing::FakeLookups {
 public:
  int CountryNumber(const char* code) const override {
    if (std::string_view(code) == "xyz") throw std::runtime_error("no country xyz");
    return FakeLookups::CountryNumber(code);
  }
  std::unique_ptr<ScheduleLookups> ForWorker() const override { return std::make_unique<ThrowingLookups>(*this); }
};

// A throw while a line is built on a worker ends the parse: the exception
// comes out of it on the calling thread, whatever the workers, and wherever
// the line is in its batch.
TEST(ParallelParseThrow, AWorkersExceptionComesOutOfTheParse) {
  for (int at : {0, 1500, 4999})
  for (int workers : {0, 1, 3, 7}) {
    SCOPED_TRACE(::testing::Message() << "line " << at << ", " << workers << " workers");
    std::string list;
    for (int i = 0; i < 5000; ++i)
      list += testing::TypicalLine().Khz(std::to_string(6000 + i % 3000)).Country(i == at ? "xyz" : "d").str() +
              "\r\n";
    MemEnv env;
    env.WriteFile(env.Sub("InputList/YSKElist.txt"), list);
    RefTables ref;
    FrqTable table;
    NullRunView view;
    SkedContext ctx{{env, env.root(), env.root(), table, view, {}, nullptr, workers, env}, {}, ref};
    ThrowingLookups lookups;
    std::string caught;
    try {
      ConvertScheduleList(ctx, lookups);
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
    EXPECT_EQ(caught, "no country xyz");
  }
}

}  // namespace
}  // namespace zw
