#include "mwlist/pool_filter.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "common/strings.h"
#include "mwlist/distance.h"
#include "mwlist/grid_window.h"

namespace zw {

namespace {

constexpr double kNoDistanceYet = 9999999.0;
constexpr size_t kSiteNameMax = 23;  // the converter's own limit inside the 28-byte field

// The position moved up to the next multiple of 4 minutes, as a 16-bit value.
uint16_t GridPosition(int v) { return static_cast<uint16_t>((v + 3) & ~3); }

// The first 23 characters of name (pool and city texts may lack their zero
// within the field), padded with zero bytes, and a zero at the 24th place;
// the rest of siteName stays.
void SetSiteName(FrqRecord& r, const char* name, size_t cap) {
  size_t n = FieldLength(name, cap < kSiteNameMax ? cap : kSiteNameMax);
  std::memset(r.siteName, 0, kSiteNameMax + 1);
  std::memcpy(r.siteName, name, n);
}

void CopyBytes(FrqRecord& to, const FrqRecord& from, size_t first, size_t last) {
  std::memcpy(to.bytes() + first, from.bytes() + first, last - first + 1);
}

bool NamesMatch(const FrqRecord& a, const FrqRecord& b) {
  std::string_view x = FieldView(a.stationName), y = FieldView(b.stationName);
  return x.find(y) != std::string_view::npos || y.find(x) != std::string_view::npos;
}

void MergePoolPresets(FrqRecord& r, const FrqRecord& c) {
  SetSiteName(r, c.siteName, sizeof(c.siteName));
  r.rxSetting1 = c.rxSetting1;
  r.rxSetting2 = c.rxSetting2;
  r.rxSetting3 = c.rxSetting3;
  r.regionBits.set(static_cast<uint16_t>((r.regionBits.get() & 0x001Fu) | (c.regionBits.get() & 0xFFE0u)));
  r.modeWord.set((r.modeWord.get() & 0x8000FFFFu) | (c.modeWord.get() & 0x7FFF0000u));
  CopyBytes(r, c, 258, 273);  // drmWord and the reserved bytes after it
  CopyBytes(r, c, 274, 326);  // rxPresetBlock
  CopyBytes(r, c, 331, 346);  // reserved bytes around flagWord, and flagWord
}

}  // namespace

int MatchPool(FrqRecord& r, const FrqPool& pool) {
  const int x = r.longitudeMin.get();
  const int y = r.latitudeMin.get();
  if (x == 0 && y == 0) return kPoolNone;
  const uint16_t rx = GridPosition(x), ry = GridPosition(y);
  const uint32_t frequency = r.frequencyHz.get();
  const uint16_t country = r.countryNumber();

  double best = kNoDistanceYet;
  const FrqRecord* candidate = nullptr;
  const FrqRecord* same = nullptr;
  SearchWindow(pool.cells, x, y, [&](const FrqRecord& p, bool wrapped) {
    if (p.frequencyHz.get() != frequency) return false;
    if (wrapped && p.countryNumber() != country) return false;
    const int px = p.longitudeMin.get(), py = p.latitudeMin.get();
    if (GridPosition(px) == rx && GridPosition(py) == ry) {
      same = &p;
      return true;
    }
    double d = std::fabs(DistanceKm(x, y, px, py));
    if (d < best) {
      best = d;
      candidate = &p;
    }
    return false;
  });

  if (same == nullptr) {
    if (candidate == nullptr || !(best < kPoolMatchKm)) return kPoolNone;
    if (!NamesMatch(r, *candidate)) {
      MergePoolPresets(r, *candidate);
      return kPoolMergedPresets;
    }
    same = candidate;
  }
  CopyBytes(r, *same, 0, 330);  // bytes 331..347 stay the record's own
  return kPoolSameStation;
}

bool FindNearestCity(FrqRecord& r, const CityMap& cities) {
  const int x = r.longitudeMin.get();
  const int y = r.latitudeMin.get();
  double best = kNoDistanceYet;
  const CityEntry* candidate = nullptr;
  bool exact = false;
  SearchWindow(cities.cells, x, y, [&](const CityEntry& c, bool) {
    const int cx = c.longitude.get(), cy = c.latitude.get();
    if (cx == x && cy == y) {
      candidate = &c;
      exact = true;
      return true;
    }
    double d = std::fabs(DistanceKm(x, y, cx, cy));
    if (d < best) {
      best = d;
      candidate = &c;
    }
    return false;
  });
  if (candidate == nullptr || (!exact && !(best < kCityMatchKm))) return false;
  SetSiteName(r, candidate->name, sizeof(candidate->name));
  return true;
}

}  // namespace zw
