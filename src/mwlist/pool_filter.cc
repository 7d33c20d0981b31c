#include "mwlist/pool_filter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "common/strings.h"
#include "math/distance.h"
#include "math/sort_keys.h"
#include "mwlist/grid_window.h"
#include "threads/parallel_tasks.h"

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

template <size_t N>
void CopyArray(uint8_t (&to)[N], const uint8_t (&from)[N]) {
  std::memcpy(to, from, N);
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
  r.drmWord = c.drmWord;
  CopyArray(r.reserved262, c.reserved262);
  r.rxPresetBlock = c.rxPresetBlock;
  CopyArray(r.reserved331, c.reserved331);
  r.flagWord = c.flagWord;
  CopyArray(r.reserved343, c.reserved343);
}

// The same station: every field up to and including schedule comes from the
// pool; the reserved bytes after it, flagWord and drmMarker stay the record's.
void TakePoolRecord(FrqRecord& r, const FrqRecord& p) {
  std::memcpy(r.bytes(), p.bytes(), offsetof(FrqRecord, reserved331));
}

// The outcome of a window search: the entry that the search in search order
// settles on, at once (atOnce) or as the nearest below the limit.
struct WindowHit {
  int cell = -1;
  uint32_t rank = 0;
};

// The window search, entry by entry in search order: qualifies(entry,
// wrapped) selects the entries that count, the first of them for which
// atOnce(x, y) holds ends the search, and otherwise the strictly nearest of
// them wins (the first found among equal distances) when it lies below
// limitKm. This is the search the indexes must agree with; it runs as it is
// for positions off the globe, where their distance bound does not hold.
template <typename Entry, typename Position, typename Qualifies, typename AtOnce>
WindowHit PlainWindowSearch(const std::array<std::vector<Entry>, kGridCells>& cells, int x, int y,
                            double limitKm, Position&& position, Qualifies&& qualifies, AtOnce&& atOnce) {
  WindowHit hit;
  WindowHit nearest;
  double best = kNoDistanceYet;
  bool done = false;
  ForEachWindowCell(x, y, [&](int cell, bool wrapped) {
    if (done) return;
    const std::vector<Entry>& entries = cells[static_cast<size_t>(cell)];
    for (size_t i = 0; i < entries.size(); ++i) {
      if (!qualifies(entries[i], wrapped)) continue;
      int px, py;
      position(entries[i], &px, &py);
      if (atOnce(px, py)) {
        hit = {cell, static_cast<uint32_t>(i)};
        done = true;
        return;
      }
      double d = std::fabs(DistanceKm(x, y, px, py));
      if (d < best) {
        best = d;
        nearest = {cell, static_cast<uint32_t>(i)};
      }
    }
  });
  if (done) return hit;
  return best < limitKm ? nearest : WindowHit{};
}

// The same search over the cells' position indexes: first every searched
// cell for an entry in the at-once box, then the nearest. keep must hold for
// every entry of a main cell (wrapped false); the at-once box is the square
// of the indexes' square size around (x, y).
template <typename IndexOf, typename Keep, typename AtOnce>
WindowHit IndexedWindowSearch(int x, int y, double limitKm, const PositionIndex::Box& box, IndexOf&& indexOf,
                              Keep&& keep, AtOnce&& atOnce) {
  struct Searched {
    int cell;
    bool wrapped;
    const PositionIndex* index;
  };
  Searched searched[kMaxWindowCells];
  int n = 0;
  ForEachWindowCell(x, y, [&](int cell, bool wrapped) {
    if (const PositionIndex* index = indexOf(cell)) searched[n++] = {cell, wrapped, index};
  });
  for (int k = 0; k < n; ++k) {
    const Searched& s = searched[k];
    // In the main cells every entry counts, and the square's first one is
    // looked up; across the meridian only some count.
    const uint32_t rank = s.wrapped ? s.index->FirstIn(box, atOnce, [&](uint32_t r) { return keep(s.cell, r, true); })
                                    : s.index->SquareFirst(x, y, atOnce);
    if (rank != PositionIndex::kNone) return {s.cell, rank};
  }
  NearestSoFar best;
  for (int k = 0; k < n; ++k) {
    const Searched& s = searched[k];
    s.index->Nearest(x, y, limitKm, k, [&](uint32_t r) { return keep(s.cell, r, s.wrapped); }, best);
  }
  if (!best.found) return {};
  return {searched[best.cellOrdinal].cell, best.rank};
}

void EntryPosition(const PoolEntry& p, int* px, int* py) {
  *px = p.longitudeMin;
  *py = p.latitudeMin;
}

void CityPosition(const CityEntry& c, int* px, int* py) {
  *px = c.longitude.get();
  *py = c.latitude.get();
}

}  // namespace

namespace {

// The cells, the largest first, so that the longest tasks start first.
std::array<size_t, kGridCells> LargestFirst(const std::array<size_t, kGridCells>& sizes) {
  std::array<size_t, kGridCells> order;
  for (size_t k = 0; k < kGridCells; ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
  return order;
}

}  // namespace

PoolIndex::PoolIndex(const FrqPool& pool, int threads, ThreadStarter& starter) : pool_(&pool) {
  // By frequency, then by position in the cell: (frequency, rank) as one
  // number; a task per cell.
  std::array<std::vector<uint64_t>, kGridCells> orders;
  std::array<size_t, kGridCells> sizes;
  for (size_t k = 0; k < kGridCells; ++k) sizes[k] = pool.cells[k].size();
  const std::array<size_t, kGridCells> largestFirst = LargestFirst(sizes);
  RunTasks(kGridCells, threads, [&](size_t t) {
    const size_t k = largestFirst[t];
    const std::vector<PoolEntry>& records = pool.cells[k];
    std::vector<uint64_t>& order = orders[k];
    order.resize(records.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint64_t>(records[i].frequencyHz) << 32 | i;
    SortKeys(order);
  }, starter);
  // Then a task per frequency of a cell: its records' positions indexed.
  struct Run {
    size_t cell, index, begin, end;  // order[begin, end) of cells_[cell].indexes[index]
  };
  std::vector<Run> runs;
  for (size_t k = 0; k < kGridCells; ++k) {
    const std::vector<uint64_t>& order = orders[k];
    for (size_t i = 0; i < order.size();) {
      const uint32_t f = static_cast<uint32_t>(order[i] >> 32);
      const size_t begin = i;
      while (i < order.size() && static_cast<uint32_t>(order[i] >> 32) == f) ++i;
      runs.push_back({k, cells_[k].frequencies.size(), begin, i});
      cells_[k].frequencies.push_back(f);
    }
    cells_[k].indexes.resize(cells_[k].frequencies.size());
  }
  RunTasks(runs.size(), threads, [&](size_t t) {
    const Run& run = runs[t];
    const std::vector<PoolEntry>& records = pool.cells[run.cell];
    std::vector<PositionIndex::Entry> entries;
    entries.reserve(run.end - run.begin);
    for (size_t i = run.begin; i < run.end; ++i) {
      const uint32_t rank = static_cast<uint32_t>(orders[run.cell][i]);
      const PoolEntry& p = records[rank];
      entries.push_back({p.longitudeMin, p.latitudeMin, rank});
    }
    cells_[run.cell].indexes[run.index] = PositionIndex(std::move(entries), 4);  // squares of the grid position
  }, starter);
}

const PositionIndex* PoolIndex::Find(int cell, uint32_t frequencyHz) const {
  const Cell& c = cells_[static_cast<size_t>(cell)];
  auto it = std::lower_bound(c.frequencies.begin(), c.frequencies.end(), frequencyHz);
  if (it == c.frequencies.end() || *it != frequencyHz) return nullptr;
  return &c.indexes[static_cast<size_t>(it - c.frequencies.begin())];
}

CityIndex::CityIndex(const CityMap& map, int threads, ThreadStarter& starter) : map_(&map) {
  std::array<size_t, kGridCells> sizes;
  for (size_t k = 0; k < kGridCells; ++k) sizes[k] = map.cells[k].size();
  const std::array<size_t, kGridCells> largestFirst = LargestFirst(sizes);
  RunTasks(kGridCells, threads, [&](size_t t) {
    const size_t k = largestFirst[t];
    const std::vector<CityEntry>& cities = map.cells[k];
    std::vector<PositionIndex::Entry> entries;
    entries.reserve(cities.size());
    for (uint32_t i = 0; i < cities.size(); ++i)
      entries.push_back({cities[i].longitude.get(), cities[i].latitude.get(), i});
    cells_[k] = PositionIndex(std::move(entries));
  }, starter);
}

namespace {

// MatchPool; takeSameStation false leaves a record of the same station as it
// was, so that an entry at the record's grid position needs no read-back.
PoolMatch Match(FrqRecord& r, const PoolIndex& index, bool takeSameStation) {
  const int x = r.longitudeMin.get();
  const int y = r.latitudeMin.get();
  if (x == 0 && y == 0) return kPoolNone;
  const FrqPool& pool = index.pool();
  const uint16_t rx = GridPosition(x), ry = GridPosition(y);
  const uint32_t frequency = r.frequencyHz.get();
  const uint16_t country = r.countryNumber();
  auto sameGrid = [&](int px, int py) { return GridPosition(px) == rx && GridPosition(py) == ry; };

  WindowHit hit;
  if (IsOnTheGlobe(x, y)) {
    // On the globe the positions of the same grid position are the 4 by 4
    // minutes up to (rx, ry).
    const int gx = (x + 3) & ~3, gy = (y + 3) & ~3;
    hit = IndexedWindowSearch(
        x, y, kPoolMatchKm, PositionIndex::Box{gx - 3, gx, gy - 3, gy},
        [&](int cell) { return index.Find(cell, frequency); },
        [&](int cell, uint32_t rank, bool wrapped) {
          return !wrapped || pool.cells[static_cast<size_t>(cell)][rank].countryNumber == country;
        },
        sameGrid);
  } else {
    hit = PlainWindowSearch(
        pool.cells, x, y, kPoolMatchKm, EntryPosition,
        [&](const PoolEntry& p, bool wrapped) {
          return p.frequencyHz == frequency && (!wrapped || p.countryNumber == country);
        },
        sameGrid);
  }
  if (hit.cell < 0) return kPoolNone;
  const PoolEntry& e = pool.cells[static_cast<size_t>(hit.cell)][hit.rank];
  const bool atGridPosition = sameGrid(e.longitudeMin, e.latitudeMin);
  if (atGridPosition && !takeSameStation) return kPoolSameStation;
  // The one pool record that the match needs whole.
  const FrqRecord p = pool.Record(e);
  if (!atGridPosition && !NamesMatch(r, p)) {
    MergePoolPresets(r, p);
    return kPoolMergedPresets;
  }
  if (takeSameStation) TakePoolRecord(r, p);
  return kPoolSameStation;
}

}  // namespace

PoolMatch MatchPool(FrqRecord& r, const PoolIndex& index) { return Match(r, index, true); }

PoolMatch MatchPoolToDrop(FrqRecord& r, const PoolIndex& index) { return Match(r, index, false); }

PoolMatch MatchPool(FrqRecord& r, const FrqPool& pool) {
  NoThreads none;
  return MatchPool(r, PoolIndex(pool, 1, none));
}

bool FindNearestCity(FrqRecord& r, const CityIndex& index) {
  const int x = r.longitudeMin.get();
  const int y = r.latitudeMin.get();
  const CityMap& map = index.map();
  auto exact = [&](int cx, int cy) { return cx == x && cy == y; };
  WindowHit hit;
  if (IsOnTheGlobe(x, y)) {
    hit = IndexedWindowSearch(
        x, y, kCityMatchKm, PositionIndex::Box{x, x, y, y},
        [&](int cell) { return index.cell(cell).empty() ? nullptr : &index.cell(cell); },
        [](int, uint32_t, bool) { return true; }, exact);
  } else {
    hit = PlainWindowSearch(
        map.cells, x, y, kCityMatchKm, CityPosition, [](const CityEntry&, bool) { return true; }, exact);
  }
  if (hit.cell < 0) return false;
  const CityEntry& c = map.cells[static_cast<size_t>(hit.cell)][hit.rank];
  SetSiteName(r, c.name, sizeof(c.name));
  return true;
}

bool FindNearestCity(FrqRecord& r, const CityMap& cities) {
  NoThreads none;
  return FindNearestCity(r, CityIndex(cities, 1, none));
}

}  // namespace zw
