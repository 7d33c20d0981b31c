// The difference filter against the host's pool, and the naming of stations
// without a pool counterpart after the nearest city of the city grid.
//
// Both searches run over indexes of the grid cells (PoolIndex, CityIndex)
// that give the same result as looking at every entry of the window's cells
// in search order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frqdb/frq_record.h"
#include "math/position_index.h"
#include "mwlist/frq_pool.h"
#include "refdata/geo.h"
#include "threads/parallel_tasks.h"

namespace zw {

enum PoolMatch : int {
  kPoolNone = 0,          // no counterpart in the pool
  kPoolSameStation = 1,   // replaced by the pool's record of the same station
  kPoolMergedPresets = 2  // another station close by: its presets and site taken
};

constexpr double kPoolMatchKm = 5.0;
constexpr double kCityMatchKm = 30.0;

/// The pool's records of each cell by frequency, each frequency indexed by
/// position. Refers to the pool, which must outlive it unchanged. Built by
/// `threads` threads (the calling one among them, the others started
/// through starter), with the same result for any number.
class PoolIndex {
 public:
  PoolIndex(const FrqPool& pool, int threads, ThreadStarter& starter);
  const FrqPool& pool() const { return *pool_; }
  /// The index of the cell's records on the frequency, or null when none.
  const PositionIndex* Find(int cell, uint32_t frequencyHz) const;

 private:
  struct Cell {
    std::vector<uint32_t> frequencies;  // ascending
    std::vector<PositionIndex> indexes;  // one per frequency
  };
  const FrqPool* pool_;
  std::array<Cell, kGridCells> cells_;
};

/// The cities of each cell indexed by position. Refers to the map, which must
/// outlive it unchanged. Built by `threads` threads (the calling one among
/// them, the others started through starter), with the same result for any
/// number.
class CityIndex {
 public:
  CityIndex(const CityMap& map, int threads, ThreadStarter& starter);
  const CityMap& map() const { return *map_; }
  const PositionIndex& cell(int k) const { return cells_[static_cast<size_t>(k)]; }

 private:
  const CityMap* map_;
  std::array<PositionIndex, kGridCells> cells_;
};

/// Looks for a pool record on r's frequency near r's position and changes r
/// in place according to the outcome.
PoolMatch MatchPool(FrqRecord& r, const PoolIndex& pool);
/// The same for a caller that drops a record of the same station: r is then
/// left as it was, and the pool record is read back only when the outcome
/// needs it (names to compare, presets to merge).
PoolMatch MatchPoolToDrop(FrqRecord& r, const PoolIndex& pool);

/// Gives r the name of the city at its position, or else of the nearest city
/// closer than 30 km, as siteName. Returns true when it named r.
bool FindNearestCity(FrqRecord& r, const CityIndex& cities);

}  // namespace zw
