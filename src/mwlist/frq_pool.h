// The host's own frequency pool, FrqData00.dat .. FrqData09.dat in its Data
// folder: database files of a 348-byte header record followed by FrqRecord
// records. Read only; kept in the 30-degree position grid.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/run_view.h"
#include "frqdb/frq_record.h"
#include "os/env.h"
#include "refdata/geo.h"
#include "threads/parallel_tasks.h"

namespace zw {

struct FrqPool {
  /// Whole records in the order read, by cell (longitude band * 6 + latitude band).
  std::array<std::vector<FrqRecord>, kGridCells> cells;
};

constexpr int kPoolFileCount = 10;

/// Cell of a pool record, or -1 when it has no position (a coordinate is 0)
/// or lies outside the grid.
int PoolCellOf(int x, int y);

struct PoolLoad {
  int recordsKept = 0;
  int filesRead = 0;
  std::vector<std::string> errors;  // files that are there but could not be read
};

/// Empties pool and reads the pool files under installDir; a missing file is
/// skipped. Moves the progress from 0 by 5 per file read. The files are read
/// and the progress shown on the calling thread; `threads` threads (the
/// calling one among them, the others started through starter) read them
/// and place the records in their cells, with the same result for any
/// number.
PoolLoad LoadFrqPool(Env& env, const std::string& installDir, FrqPool& pool, RunView& view, int threads,
                     ThreadStarter& starter);

}  // namespace zw
