// The pool match and the nearest-city search the short way, for the tests:
// over a pool or city map indexed for the one call, and the plain search of
// a position's window that the indexed searches are compared with.
#pragma once

#include <array>
#include <vector>

#include "mwlist/grid_window.h"
#include "mwlist/pool_filter.h"
#include "os/thread_starter.h"

namespace zw::testing {

/// MatchPool against the pool indexed for this one call, on the calling thread.
inline PoolMatch MatchPool(FrqRecord& r, const FrqPool& pool) {
  NoThreads none;
  return zw::MatchPool(r, PoolIndex(pool, 1, none));
}

/// FindNearestCity against the map indexed for this one call, on the calling
/// thread.
inline bool FindNearestCity(FrqRecord& r, const CityMap& cities) {
  NoThreads none;
  return zw::FindNearestCity(r, CityIndex(cities, 1, none));
}

/// Calls visit(entry, wrapped) for every entry of the window's cells in search
/// order (ForEachWindowCell), entries in cell order. visit returns true to end
/// the search.
template <typename Entry, typename Visit>
void SearchWindow(const std::array<std::vector<Entry>, kGridCells>& cells, int x, int y, Visit&& visit) {
  bool done = false;
  ForEachWindowCell(x, y, [&](int cell, bool wrapped) {
    for (const Entry& e : cells[static_cast<size_t>(cell)]) {
      if (done) return;
      if (visit(e, wrapped)) done = true;
    }
  });
}

}  // namespace zw::testing
