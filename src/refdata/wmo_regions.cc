// WmoRegions.bin: seven blocks of 1120 bytes, one per WMO region; bytes a
// short file lacks count as zero. Block layout (little-endian int32 values;
// coordinates use their low 16 bits as signed minutes, north negative):
//
//   off  76  L, the polygon that is the region's outline (0..3)
//   off  80  point counts of polygons 0..3 (0..32 each)
//   off  96  x of point i of polygon j at  96 + 128*j + 4*i
//   off 608  y of point i of polygon j at 608 + 128*j + 4*i
//
// The outline is polygon L followed by a copy of its first point. A block
// whose L lies outside 0..3 has no outline and region number 0; a point count
// outside 0..32 is clamped to that range.
#include <algorithm>
#include <cstdint>

#include "common/path.h"
#include "refdata/binary_file.h"
#include "refdata/geo.h"

namespace zw {

namespace {
constexpr size_t kBlockSize = 1120;
constexpr size_t kBlocks = 7;
constexpr size_t kPolygonIndexOffset = 76;
constexpr size_t kPointCountOffset = 80;
constexpr size_t kXOffset = 96;
constexpr size_t kYOffset = 608;
constexpr int kMaxPolygon = 3;
constexpr int kMaxPoints = 32;

WmoRegion ReadRegion(const std::vector<uint8_t>& file, size_t block) {
  WmoRegion r;
  const size_t base = block * kBlockSize;
  const int32_t polygon = ReadI32Or0(file, base + kPolygonIndexOffset);
  if (polygon < 0 || polygon > kMaxPolygon) return r;  // no outline, number 0

  const size_t j = static_cast<size_t>(polygon);
  int32_t count = ReadI32Or0(file, base + kPointCountOffset + 4 * j);
  if (count < 0) count = 0;
  if (count > kMaxPoints) count = kMaxPoints;
  // Points 0..count-1, then the first point again (also for count 0, which
  // gives a one-point outline that holds nothing).
  for (int32_t i = 0; i <= count; ++i) {
    const size_t p = static_cast<size_t>(i < count ? i : 0);
    r.x[i] = static_cast<int16_t>(ReadI32Or0(file, base + kXOffset + 128 * j + 4 * p));
    r.y[i] = static_cast<int16_t>(ReadI32Or0(file, base + kYOffset + 128 * j + 4 * p));
  }
  r.pointCount = count + 1;
  r.number = static_cast<int32_t>(block) + 1;
  return r;
}
}  // namespace

bool LoadWmoRegions(Env& env, const std::string& installDir, WmoRegions& regions, std::string* err) {
  std::vector<uint8_t> file;
  const bool ok = ReadBinaryFile(env, MakePath(installDir, "\\Data\\WmoRegions.bin"), &file, err,
                                 kBlocks * kBlockSize);
  for (size_t b = 0; b < kBlocks; ++b) regions[b] = ReadRegion(file, b);
  return ok;
}

namespace {

// What the edge from (x0, y0) to (x1, y1) adds to the winding number of (x, y).
int Winding(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int x, int y) {
  // The cross product in 32-bit arithmetic, wrapping as the 32-bit machine
  // arithmetic does (computed wide, then reduced modulo 2^32).
  const int64_t wide = static_cast<int64_t>(x1 - x0) * (static_cast<int64_t>(y) - y0) -
                       (static_cast<int64_t>(x) - x0) * static_cast<int64_t>(y1 - y0);
  const int32_t s = static_cast<int32_t>(static_cast<uint32_t>(wide));
  if (y0 <= y) return y1 > y && s > 0 ? 1 : 0;
  return y1 <= y && s < 0 ? -1 : 0;
}

// The number of edges of the outline (at most 63: 64 points).
int EdgeCount(const WmoRegion& region) {
  const int n = region.pointCount;
  if (n - 1 <= 0) return 0;
  return n - 1 < 63 ? n - 1 : 63;
}

}  // namespace

bool PointInRegion(const WmoRegion& region, int x, int y) {
  int w = 0;
  for (int i = 0, edges = EdgeCount(region); i < edges; ++i)
    w += Winding(region.x[i], region.y[i], region.x[i + 1], region.y[i + 1], x, y);
  return w != 0;
}

int FindWmoRegion(const WmoRegions& regions, int x, int y) {
  for (const WmoRegion& r : regions) {
    if (PointInRegion(r, x, y)) return r.number;
  }
  return 0;
}

WmoRegionIndex::WmoRegionIndex(const WmoRegions& regions) {
  for (size_t k = 0; k < regions.size(); ++k) {
    const WmoRegion& from = regions[k];
    Region& to = regions_[k];
    to.number = from.number;
    const int edges = EdgeCount(from);
    if (edges == 0) continue;
    for (int i = 0; i <= edges; ++i) to.ys.push_back(from.y[i]);
    std::sort(to.ys.begin(), to.ys.end());
    to.ys.erase(std::unique(to.ys.begin(), to.ys.end()), to.ys.end());
    // Band b holds the latitudes [ys[b], ys[b + 1]); an edge counts for the
    // latitudes from its lower end up to, not including, its upper end.
    for (size_t b = 0; b + 1 < to.ys.size(); ++b) {
      to.bandStart.push_back(static_cast<uint32_t>(to.edges.size()));
      for (int i = 0; i < edges; ++i) {
        const int32_t y0 = from.y[i], y1 = from.y[i + 1];
        if (std::min(y0, y1) <= to.ys[b] && std::max(y0, y1) >= to.ys[b + 1])
          to.edges.push_back({from.x[i], y0, from.x[i + 1], y1});
      }
    }
    to.bandStart.push_back(static_cast<uint32_t>(to.edges.size()));
  }
}

int WmoRegionIndex::Find(int x, int y) const {
  for (const Region& r : regions_) {
    // Outside the bands no edge counts: the winding number is 0.
    if (r.ys.empty() || y < r.ys.front() || y >= r.ys.back()) continue;
    const size_t b = static_cast<size_t>(std::upper_bound(r.ys.begin(), r.ys.end(), y) - r.ys.begin()) - 1;
    int w = 0;
    for (uint32_t i = r.bandStart[b]; i < r.bandStart[b + 1]; ++i) {
      const Edge& e = r.edges[i];
      w += Winding(e.x0, e.y0, e.x1, e.y1, x, y);
    }
    if (w != 0) return r.number;
  }
  return 0;
}

}  // namespace zw
