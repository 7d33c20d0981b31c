// The host's own frequency pool, FrqData00.dat .. FrqData09.dat in its Data
// folder: database files of a 348-byte header record followed by FrqRecord
// records. Read only; kept in the 30-degree position grid.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/run_view.h"
#include "frqdb/frq_record.h"
#include "os/env.h"
#include "refdata/geo.h"
#include "threads/parallel_tasks.h"

namespace zw {

/// What the searches look at of a pool record. The rest of the record stays
/// in its pool file, read back when a search settles on it, so that the
/// pool takes 16 bytes a record rather than 348.
struct PoolEntry {
  uint32_t frequencyHz;
  int16_t longitudeMin;
  int16_t latitudeMin;
  uint16_t countryNumber;
  uint16_t source;  // the pool file it is read back from, or kHeldRecord
  uint32_t index;   // its place among that file's records (header not counted), or in the held ones
  friend bool operator==(const PoolEntry&, const PoolEntry&) = default;
};
static_assert(sizeof(PoolEntry) == 16);

struct FrqPool {
  static constexpr uint16_t kHeldRecord = 0xFFFF;

  /// The records' entries in the order read, by cell (longitude band * 6 +
  /// latitude band).
  std::array<std::vector<PoolEntry>, kGridCells> cells;

  /// The whole record of entry i of cell k, as its pool file holds it.
  /// Throws std::runtime_error, saying why, when it cannot be read back.
  FrqRecord Record(int k, size_t i) const { return Record(cells[static_cast<size_t>(k)][i]); }
  FrqRecord Record(const PoolEntry& e) const;
  /// Puts a record at the end of cell k, held here rather than in a file.
  void Add(int k, const FrqRecord& r);
  /// No record, no file.
  void Clear();

  /// The pool files, open for the records to be read back, by source.
  struct File {
    std::string path;
    std::unique_ptr<InputFile> in;
  };
  std::vector<File> files;
  std::vector<FrqRecord> held;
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
/// skipped. Moves the progress from 0 by 5 per file read. The progress is
/// shown on the calling thread; `threads` threads (the calling one among
/// them, the others started through starter) read the files, with the same
/// result for any number. The files stay open in the pool, for its records
/// to be read back.
PoolLoad LoadFrqPool(Env& env, const std::string& installDir, FrqPool& pool, RunView& view, int threads,
                     ThreadStarter& starter);

}  // namespace zw
