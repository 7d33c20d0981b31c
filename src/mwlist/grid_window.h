// The cells of the 30-degree position grid around a position, shared by the
// pool match and the nearest-city search: the cells touched by a square
// reaching one degree (60 minutes) to each side, then, at the 180-degree
// meridian, the cells of the band on the far side.
#pragma once

#include <array>
#include <vector>

#include "refdata/geo.h"

namespace zw {

/// The bands that the window of a position covers. Longitude bands may be -1
/// or 12 at the 180-degree meridian; latitude bands are limited to 0..5.
struct GridWindow {
  int westBand, eastBand, firstLatBand, lastLatBand;
};

GridWindow WindowAround(int x, int y);

/// Calls visit(entry, wrapped) for every entry of the window's cells in search
/// order: longitude bands west to east (bands outside 0..11 skipped), latitude
/// bands first to last, entries in cell order; then band 11 when the west band
/// is -1, then band 0 when the east band is 12 (wrapped = true). visit returns
/// true to end the search.
template <typename Entry, typename Visit>
void SearchWindow(const std::array<std::vector<Entry>, kGridCells>& cells, int x, int y, Visit&& visit) {
  const GridWindow w = WindowAround(x, y);
  auto cellRun = [&](int lonBand, bool wrapped) {
    for (int lat = w.firstLatBand; lat <= w.lastLatBand; ++lat)
      for (const Entry& e : cells[static_cast<size_t>(lonBand * 6 + lat)])
        if (visit(e, wrapped)) return true;
    return false;
  };
  for (int lon = w.westBand; lon <= w.eastBand; ++lon) {
    if (lon < 0 || lon > 11) continue;
    if (cellRun(lon, false)) return;
  }
  if (w.westBand == -1 && cellRun(11, true)) return;
  if (w.eastBand == 12) cellRun(0, true);
}

}  // namespace zw
