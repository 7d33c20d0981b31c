#include "mwlist/grid_window.h"

namespace zw {

namespace {

constexpr int kHalfWindow = 60;  // minutes: one degree to each side
constexpr int kCellSize = 1800;  // minutes: 30 degrees

int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

GridWindow WindowAround(int x, int y) {
  GridWindow w;
  w.westBand = FloorDiv(x - kHalfWindow + 10800, kCellSize);
  w.eastBand = FloorDiv(x + kHalfWindow + 10800, kCellSize);
  // Latitude bands truncate like the cell formula and are then limited.
  w.firstLatBand = (y - kHalfWindow + 5400) / kCellSize;
  if (w.firstLatBand < 0) w.firstLatBand = 0;
  w.lastLatBand = (y + kHalfWindow + 5400) / kCellSize;
  if (w.lastLatBand > 5) w.lastLatBand = 5;
  return w;
}

}  // namespace zw
