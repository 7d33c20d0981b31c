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

bool PointInRegion(const WmoRegion& region, int x, int y) {
  const int n = region.pointCount;
  if (n - 1 <= 0) return false;
  int w = 0;
  for (int i = 0; i + 1 < n && i + 1 < 64; ++i) {
    const int32_t x0 = region.x[i], y0 = region.y[i];
    const int32_t x1 = region.x[i + 1], y1 = region.y[i + 1];
    // The cross product in 32-bit arithmetic, wrapping as the 32-bit
    // machine arithmetic does (computed wide, then reduced modulo 2^32).
    const int64_t wide = static_cast<int64_t>(x1 - x0) * (static_cast<int64_t>(y) - y0) -
                         (static_cast<int64_t>(x) - x0) * static_cast<int64_t>(y1 - y0);
    const int32_t s = static_cast<int32_t>(static_cast<uint32_t>(wide));
    if (y0 <= y) {
      if (y1 > y && s > 0) ++w;
    } else {
      if (y1 <= y && s < 0) --w;
    }
  }
  return w != 0;
}

int FindWmoRegion(const WmoRegions& regions, int x, int y) {
  for (const WmoRegion& r : regions) {
    if (PointInRegion(r, x, y)) return r.number;
  }
  return 0;
}

}  // namespace zw
