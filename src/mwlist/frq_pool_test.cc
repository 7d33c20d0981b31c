#include "mwlist/frq_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/fault_env.h"
#include "testing/mem_env.h"
#include "testing/recording_view.h"
#include "refdata/geo_test_util.h"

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
  pool.Add(0, At(77, 1, 1));  // left from before: emptied
  RecordingView view;
  const PoolLoad load = LoadFrqPool(env, env.root(), pool, view, env.ProcessorCount(), env);
  EXPECT_EQ(load.recordsKept, 4);

  size_t total = 0;
  for (const auto& cell : pool.cells) total += cell.size();
  EXPECT_EQ(total, 4u);
  const int berlin = testing::CellIndex(600, -3000);
  ASSERT_EQ(pool.cells[static_cast<size_t>(berlin)].size(), 2u);  // in the order read; the header and the partial record are not data
  EXPECT_EQ(pool.Record(berlin, 0).frequencyHz.get(), 1u);
  EXPECT_EQ(pool.Record(berlin, 1).frequencyHz.get(), 3u);
  EXPECT_EQ(Bytes(pool.Record(berlin, 1)), Bytes(At(3, 601, -3001)));  // read back whole
  // -10790 lies in band 0; 10800 (band 12) and 5400 (band 6) are outside the grid.
  ASSERT_EQ(pool.cells[static_cast<size_t>(testing::CellIndex(-10790, 5300))].size(), 1u);
  EXPECT_EQ(pool.Record(testing::CellIndex(-10790, 5300), 0).frequencyHz.get(), 4u);
  ASSERT_EQ(pool.cells[static_cast<size_t>(testing::CellIndex(3000, -1))].size(), 1u);

  // File 00 (count 4, steps of 5/3): records 0 and 2 kept; file 02 and the
  // empty file 03 raise the base by 5 each, so file 04 starts at 15 (steps 5/4).
  EXPECT_EQ(view.progress, (std::vector<int>{0, 3, 15, 18}));
}

// Files of several blocks each, on few positions and frequencies (so that
// records tie), a fifth of them outside every cell, most of them in one
// cell; some files missing, one a folder, one cut inside a record, one that
// cannot be read past its third block, one empty and one header only.
TEST(LoadFrqPool, AnyThreadCountGivesTheRecordsInTheOrderRead) {
  testing::MemEnv mem;
  std::mt19937 rng(7);
  std::vector<std::vector<FrqRecord>> written(kPoolFileCount);
  for (int n : {0, 1, 3, 4, 6, 8}) {
    for (int i = 0; i < 2500 + 300 * n; ++i) {
      const int pick = static_cast<int>(rng() % 10);
      int x = pick < 6 ? 600 + static_cast<int>(rng() % 3) : static_cast<int>(rng() % 21600) - 10800;
      int y = pick < 6 ? -3000 : static_cast<int>(rng() % 10800) - 5400;
      if (pick == 9) x = (rng() % 2) ? 0 : 10800;  // no position, or east of the grid
      FrqRecord r = At(1000 + static_cast<uint32_t>(rng() % 4), x, y);
      r.recordId.set(static_cast<uint32_t>(n * 100000 + i));  // which record it is
      written[static_cast<size_t>(n)].push_back(r);
    }
  }
  auto name = [](int n) { return "Data/FrqData0" + std::to_string(n) + ".dat"; };
  for (int n : {0, 1, 4, 6}) mem.WriteFile(mem.Sub(name(n)), PoolFile(written[static_cast<size_t>(n)]));
  mem.WriteFile(mem.Sub(name(3)), PoolFile(written[3]).substr(0, 348 * 1500 + 100));
  mem.WriteFile(mem.Sub(name(8)), PoolFile(written[8]));
  mem.AddFolder(mem.Sub(name(2)));
  mem.WriteFile(mem.Sub(name(5)), "");
  mem.WriteFile(mem.Sub(name(7)), PoolFile({}));
  testing::FaultEnv env(mem);
  env.ReadErrorAfter(mem.Sub(name(8)), 348 * (1 + 3 * 1024) + 10);

  // What the files hold, in the order read: file 3 up to its cut, file 8 up
  // to its failing block.
  std::array<std::vector<FrqRecord>, kGridCells> expected;
  for (int n : {0, 1, 3, 4, 6, 8}) {
    const size_t last = n == 3 ? 1499 : n == 8 ? 3 * 1024 : written[static_cast<size_t>(n)].size();
    for (size_t i = 0; i < last; ++i) {
      const FrqRecord& r = written[static_cast<size_t>(n)][i];
      const int cell = PoolCellOf(r.longitudeMin.get(), r.latitudeMin.get());
      if (cell >= 0) expected[static_cast<size_t>(cell)].push_back(r);
    }
  }

  struct Outcome {
    PoolLoad load;
    FrqPool pool;
    std::vector<int> progress;
  };
  auto loadWith = [&](int threads) {
    Outcome o;
    RecordingView view;
    o.load = LoadFrqPool(env, mem.root(), o.pool, view, threads, mem);
    o.progress = view.progress;
    return o;
  };
  const Outcome one = loadWith(1);
  int kept = 0;
  for (size_t k = 0; k < kGridCells; ++k) {
    ASSERT_EQ(one.pool.cells[k].size(), expected[k].size()) << "cell " << k;
    for (size_t i = 0; i < expected[k].size(); ++i)
      ASSERT_EQ(Bytes(one.pool.Record(static_cast<int>(k), i)), Bytes(expected[k][i])) << "cell " << k << " record " << i;
    kept += static_cast<int>(expected[k].size());
  }
  EXPECT_EQ(one.load.recordsKept, kept);
  EXPECT_EQ(one.load.filesRead, 8);
  ASSERT_EQ(one.load.errors.size(), 2u);
  EXPECT_NE(one.load.errors[0].find("FrqData02"), std::string::npos) << one.load.errors[0];
  EXPECT_NE(one.load.errors[1].find("FrqData08"), std::string::npos) << one.load.errors[1];

  for (int threads : {2, 3, 8, 100}) {
    SCOPED_TRACE(threads);
    const Outcome many = loadWith(threads);
    EXPECT_EQ(many.load.recordsKept, one.load.recordsKept);
    EXPECT_EQ(many.load.filesRead, one.load.filesRead);
    EXPECT_EQ(many.load.errors, one.load.errors);
    EXPECT_EQ(many.progress, one.progress);
    for (size_t k = 0; k < kGridCells; ++k) {
      ASSERT_EQ(many.pool.cells[k].size(), one.pool.cells[k].size()) << "cell " << k;
      for (size_t i = 0; i < one.pool.cells[k].size(); ++i)
        ASSERT_EQ(Bytes(many.pool.Record(static_cast<int>(k), i)), Bytes(one.pool.Record(static_cast<int>(k), i)))
            << "cell " << k << " record " << i;
    }
  }
}

TEST(LoadFrqPool, NoPoolFiles) {
  testing::MemEnv env;
  FrqPool pool;
  pool.Add(5, At(77, 1, 1));
  RecordingView view;
  const PoolLoad load = LoadFrqPool(env, env.root(), pool, view, env.ProcessorCount(), env);
  EXPECT_EQ(load.recordsKept, 0);
  EXPECT_EQ(load.filesRead, 0);
  for (const auto& cell : pool.cells) EXPECT_TRUE(cell.empty());
  EXPECT_TRUE(view.progress.empty());
}

// An installation whose pool files, once open, read back other bytes than
// they gave when they were read through: as a host that rewrote its pool
// during the run.
class RewrittenPoolEnv : public testing::MemEnv {
 public:
  std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string* err) override {
    std::unique_ptr<InputFile> in = MemEnv::OpenInput(path, err);
    if (in == nullptr) return nullptr;
    return std::make_unique<Rewritten>(std::move(in), rewritten);
  }
  std::string rewritten;

 private:
  struct Rewritten : InputFile {
    Rewritten(std::unique_ptr<InputFile> in, std::string now) : in_(std::move(in)), now_(std::move(now)) {}
    long long Read(void* buffer, size_t n, std::string* err) override { return in_->Read(buffer, n, err); }
    long long ReadAt(uint64_t offset, void* buffer, size_t n, std::string* err) override {
      return now_.ReadAt(offset, buffer, n, err);
    }
    std::unique_ptr<InputFile> in_;
    StringInput now_;
  };
};

// The records are read back from their files when they are asked for; a
// file that cannot be read back, or that no longer holds the record there,
// says so rather than giving another record.
TEST(LoadFrqPool, RecordsAreReadBackFromTheirFiles) {
  const std::vector<FrqRecord> records = {At(1, 600, -3000), At(2, 601, -3000)};
  struct Case {
    const char* name;
    std::string now;         // what the file reads back ("": as it was)
    bool failReads;          // every read from now on fails
    const char* error;       // part of the error, or nullptr: read back
  };
  const Case cases[] = {
      {"as it was", "", false, nullptr},
      {"read error", "", true, "Input/output error"},
      {"shortened", PoolFile({records[0]}), false, "changed while it was read"},
      {"rewritten", PoolFile({records[0], At(2, 602, -3000)}), false, "changed while it was read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewrittenPoolEnv mem;
    const std::string path = mem.Sub("Data/FrqData00.dat");
    mem.WriteFile(path, PoolFile(records));
    mem.rewritten = c.now.empty() ? PoolFile(records) : c.now;
    testing::FaultEnv env(mem);
    FrqPool pool;
    RecordingView view;
    ASSERT_EQ(LoadFrqPool(env, mem.root(), pool, view, 1, mem).recordsKept, 2);
    if (c.failReads) env.FailAll(testing::Op::kRead);
    const int cell = testing::CellIndex(600, -3000);
    if (c.error == nullptr) {
      EXPECT_EQ(Bytes(pool.Record(cell, 1)), Bytes(records[1]));
      continue;
    }
    try {
      pool.Record(cell, 1);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(PoolCellOf, BandsTruncateAndMustLieInTheGrid) {
  EXPECT_EQ(PoolCellOf(600, -3000), testing::CellIndex(600, -3000));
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
