// The cells of the 30-degree position grid around a position, shared by the
// pool match and the nearest-city search: the cells touched by a square
// reaching one degree (60 minutes) to each side, then, at the 180-degree
// meridian, the cells of the band on the far side.
#pragma once

#include "refdata/geo.h"

namespace zw {

/// The bands that the window of a position covers. Longitude bands may be -1
/// or 12 at the 180-degree meridian; latitude bands are limited to 0..5.
struct GridWindow {
  int westBand, eastBand, firstLatBand, lastLatBand;
};

GridWindow WindowAround(int x, int y);

/// At most 4 cells of the main search and 2 across the meridian.
constexpr int kMaxWindowCells = 6;

/// Calls visit(cell, wrapped) for the window's cells in search order:
/// longitude bands west to east (bands outside 0..11 skipped), latitude bands
/// first to last; then band 11 when the west band is -1, then band 0 when the
/// east band is 12 (wrapped = true).
template <typename Visit>
void ForEachWindowCell(int x, int y, Visit&& visit) {
  const GridWindow w = WindowAround(x, y);
  auto band = [&](int lonBand, bool wrapped) {
    for (int lat = w.firstLatBand; lat <= w.lastLatBand; ++lat) visit(lonBand * 6 + lat, wrapped);
  };
  for (int lon = w.westBand; lon <= w.eastBand; ++lon)
    if (lon >= 0 && lon <= 11) band(lon, false);
  if (w.westBand == -1) band(11, true);
  if (w.eastBand == 12) band(0, true);
}

}  // namespace zw
