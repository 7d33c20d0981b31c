#include "mwlist/frq_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/recording_view.h"
#include "testing/mem_env.h"

namespace zw {
namespace {

using testing::RecordingView;

FrqRecord At(uint32_t freq, int x, int y) {
  FrqRecord r;
  r.frequencyHz.set(freq);
  r.longitudeMin.set(static_cast<int16_t>(x));
  r.latitudeMin.set(static_cast<int16_t>(y));
  return r;
}

std::string Bytes(const FrqRecord& r) { return std::string(reinterpret_cast<const char*>(r.bytes()), FrqRecord::kSize); }

// A pool file: a header record (whose position would put it in the pool if it
// were read as data) and the given records.
std::string PoolFile(const std::vector<FrqRecord>& records, const std::string& tail = "") {
  std::string s = Bytes(At(999, 600, -3000));
  for (const FrqRecord& r : records) s += Bytes(r);
  return s + tail;
}

TEST(LoadFrqPool, ReadsWholeRecordsIntoTheirCells) {
  testing::MemEnv env;
  env.WriteFile(env.Sub("Data/FrqData00.dat"),
            PoolFile({At(1, 600, -3000), At(2, 0, -3000), At(3, 601, -3001)}, std::string(200, 'x')));
  env.WriteFile(env.Sub("Data/FrqData02.dat"), PoolFile({}));             // header only
  env.WriteFile(env.Sub("Data/FrqData03.dat"), "");                       // empty
  env.WriteFile(env.Sub("Data/FrqData04.dat"),
            PoolFile({At(4, -10790, 5300), At(5, 10800, -100), At(6, 100, 5400), At(7, 3000, -1)}));
  env.WriteFile(env.Sub("Data/FrqData0A.dat"), PoolFile({At(8, 600, -3000)}));  // not a pool number

  FrqPool pool;
  pool.cells[0].push_back(At(77, 1, 1));  // left from before: emptied
  RecordingView view;
  const PoolLoad load = LoadFrqPool(env, env.root(), pool, view);
  EXPECT_EQ(load.recordsKept, 4);

  size_t total = 0;
  for (const auto& cell : pool.cells) total += cell.size();
  EXPECT_EQ(total, 4u);
  const auto& berlinCell = pool.cells[static_cast<size_t>(CellIndex(600, -3000))];
  ASSERT_EQ(berlinCell.size(), 2u);  // in the order read; the header and the partial record are not data
  EXPECT_EQ(berlinCell[0].frequencyHz.get(), 1u);
  EXPECT_EQ(berlinCell[1].frequencyHz.get(), 3u);
  // -10790 lies in band 0; 10800 (band 12) and 5400 (band 6) are outside the grid.
  ASSERT_EQ(pool.cells[static_cast<size_t>(CellIndex(-10790, 5300))].size(), 1u);
  EXPECT_EQ(pool.cells[static_cast<size_t>(CellIndex(-10790, 5300))][0].frequencyHz.get(), 4u);
  ASSERT_EQ(pool.cells[static_cast<size_t>(CellIndex(3000, -1))].size(), 1u);

  // File 00 (count 4, steps of 5/3): records 0 and 2 kept; file 02 and the
  // empty file 03 raise the base by 5 each, so file 04 starts at 15 (steps 5/4).
  EXPECT_EQ(view.progress, (std::vector<int>{0, 3, 15, 18}));
}

TEST(LoadFrqPool, NoPoolFiles) {
  testing::MemEnv env;
  FrqPool pool;
  pool.cells[5].push_back(At(77, 1, 1));
  RecordingView view;
  const PoolLoad load = LoadFrqPool(env, env.root(), pool, view);
  EXPECT_EQ(load.recordsKept, 0);
  EXPECT_EQ(load.filesRead, 0);
  for (const auto& cell : pool.cells) EXPECT_TRUE(cell.empty());
  EXPECT_TRUE(view.progress.empty());
}

TEST(PoolCellOf, BandsTruncateAndMustLieInTheGrid) {
  EXPECT_EQ(PoolCellOf(600, -3000), CellIndex(600, -3000));
  EXPECT_EQ(PoolCellOf(0, -3000), -1);
  EXPECT_EQ(PoolCellOf(600, 0), -1);
  EXPECT_EQ(PoolCellOf(-10800, -5400), 0);
  EXPECT_EQ(PoolCellOf(-10801, -5401), 0);  // truncation toward zero keeps these in band 0
  EXPECT_EQ(PoolCellOf(10799, 5399), 71);
  EXPECT_EQ(PoolCellOf(10800, 100), -1);
  EXPECT_EQ(PoolCellOf(100, 5400), -1);
  EXPECT_EQ(PoolCellOf(-12600, 100), -1);
}

}  // namespace
}  // namespace zw
