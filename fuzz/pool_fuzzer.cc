// The pool file reader and the pool match. Input: FrqData00.dat @@
// FrqData01.dat @@ records (348 bytes each) to match against the pool.
#include "app/run_view.h"
#include "fuzz/fuzz_files.h"
#include "mwlist/frq_pool.h"
#include "mwlist/pool_filter.h"
#include "mwlist/pool_test_util.h"

// Loads the first two parts as pool files, walks the grid to check what was stored, then matches
// up to 64 records from the third part against that pool.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const auto parts = fuzz::Parts(data, size, 3);
  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  scratch.Put("\\Data\\FrqData00.dat", parts[0]);
  scratch.Put("\\Data\\FrqData01.dat", parts[1]);
  FrqPool pool;
  NullRunView view;
  const int kept = LoadFrqPool(scratch.env(), scratch.installDir(), pool, view, fuzz::Workers() + 1, scratch.env()).recordsKept;
  // Counted apart from the loader's own figure, so a record lost or stored twice while the threads
  // fill the cells shows as a difference.
  size_t held = 0;
  for (int cell = 0; cell < kGridCells; ++cell) {
    for (size_t i = 0; i < pool.cells[static_cast<size_t>(cell)].size(); ++i) {
      const FrqRecord r = pool.Record(cell, i);  // read back whole
      ZW_FUZZ_CHECK(PoolCellOf(r.longitudeMin.get(), r.latitudeMin.get()) == cell);
      ++held;
    }
  }
  ZW_FUZZ_CHECK(held == static_cast<size_t>(kept));
  // Whole records after the header record only.
  const size_t records = (parts[0].size() / FrqRecord::kSize > 0 ? parts[0].size() / FrqRecord::kSize - 1 : 0) +
                         (parts[1].size() / FrqRecord::kSize > 0 ? parts[1].size() / FrqRecord::kSize - 1 : 0);
  // An upper bound only, as the loader may keep fewer. A file of 1000 bytes has two whole records,
  // so at most 1 counts; one under 348 bytes counts 0, where an unguarded 0 - 1 would wrap.
  ZW_FUZZ_CHECK(held <= records);
  for (FrqRecord r : fuzz::Records(parts[2], 64)) {
    const int match = testing::MatchPool(r, pool);
    ZW_FUZZ_CHECK(match == kPoolNone || match == kPoolSameStation || match == kPoolMergedPresets);
  }
  return 0;
}
