// The MW list parser spreads the lines over worker threads. Whatever their
// number, a parse must give the same records in the same order, the same
// counts and the same fate for every line as a parse on the calling thread
// alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/line_fate.h"
#include "frqdb/db_writer.h"
#include "frqdb/frq_table.h"
#include "frqdb/table_test_util.h"
#include "mwlist/frq_pool.h"
#include "mwlist/mw_parser.h"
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

// The table as the records sort in while they come: the same records, in
// the same order, with the same places in the list.
TEST_F(ParallelParse, MwListGivesTheSameWhateverTheWorkers) {
  const std::string listPath = sample_.Sub("Data/Skedwise/InputList/MWList.txt");
  sample_.WriteFile(listPath, MixedList(sample_.ReadFile(listPath), 34));

  for (bool filterOn : {true, false}) {
    std::string expectedHandedIn, expectedFates, expectedSorted;
    std::vector<int> expectedOrigins;
    for (int workers : {0, 1, 3, 7}) {
      SCOPED_TRACE(::testing::Message() << "filter " << filterOn << ", workers " << workers);
      MemEnv env = sample_;
      RefTables ref;
      FrqPool pool;
      NullRunView view;
      if (filterOn) {
        ASSERT_GT(LoadFrqPool(env, env.root(), pool, view, env.ProcessorCount(), env).recordsKept, 0);
      }
      FrqTable sorted;
      LineTally tally(true);
      MwContext ctx{{env, env.root(), env.Sub("Data/Skedwise"), sorted, view, {}, &tally, workers, env},
                    ref, pool, filterOn};
      const MwCounts c = RunMwConversion(ctx);
      ASSERT_TRUE(c.readError.empty());
      const std::string counts = std::to_string(c.linesRead) + " " + std::to_string(c.dataLines) + " " +
                                 std::to_string(c.recordsHandedIn) + " " + std::to_string(c.droppedInPool()) + " " +
                                 std::to_string(c.mergedWithPool()) + " " + std::to_string(c.namedAfterCity());
      const std::string handedIn = testing::RecordBytes(testing::HandedIn(sorted));
      if (workers == 0) {
        EXPECT_GT(c.dataLines, 3000);
        EXPECT_GT(c.namedAfterCity(), 100);
        if (filterOn) {
          EXPECT_GT(c.droppedInPool() + c.mergedWithPool(), 100);
        }
        ASSERT_LT(sorted.Count(), c.recordsHandedIn);  // repeats refused
        // The table is the one of the records put in one by one in list order.
        FrqTable table;
        testing::SortInto(table, testing::HandedIn(sorted), CompareRecordsTowerwise);
        EXPECT_TRUE(testing::RecordBytes(sorted) == testing::RecordBytes(table));
        expectedHandedIn = handedIn;
        expectedFates = counts + " " + Fates(tally);
        expectedSorted = testing::RecordBytes(sorted);
        expectedOrigins = testing::ParsedOrigins(sorted);
        continue;
      }
      EXPECT_TRUE(handedIn == expectedHandedIn) << "records differ";
      EXPECT_TRUE(testing::RecordBytes(sorted) == expectedSorted) << "sorted records differ";
      EXPECT_EQ(testing::ParsedOrigins(sorted), expectedOrigins);
      EXPECT_EQ(counts + " " + Fates(tally), expectedFates);
    }
  }
}

}  // namespace
}  // namespace zw
