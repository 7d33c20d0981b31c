// The indexed pool match and nearest-city search against the plain search of
// every entry of the window's cells in search order: the same outcome and the
// same record bytes, on random, tie-heavy and hostile positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "common/strings.h"
#include "math/distance.h"
#include "mwlist/grid_window.h"
#include "mwlist/pool_filter.h"
#include "mwlist/pool_test_util.h"
#include "refdata/geo_test_util.h"
#include "testing/counted_threads.h"

namespace zw {
namespace {

// --- the plain searches -------------------------------------------------------

uint16_t Grid(int v) { return static_cast<uint16_t>((v + 3) & ~3); }

// At most 23 characters are copied and 24 bytes cleared, so a name that fills its field still ends
// in a zero; anything in siteName beyond the 24th byte stays r's.
void PlainSiteName(FrqRecord& r, const char* name, size_t cap) {
  size_t n = FieldLength(name, cap < 23 ? cap : 23);
  std::memset(r.siteName, 0, 24);
  std::memcpy(r.siteName, name, n);
}

// Both ends count: 240 to 245 copies six bytes.
void CopyBytes(FrqRecord& to, const FrqRecord& from, size_t first, size_t last) {
  std::memcpy(to.bytes() + first, from.bytes() + first, last - first + 1);
}

// Scans every entry with no index and returns the PoolMatch values as plain numbers: 0 leaves r
// alone, 1 takes over the pool record, 2 merges its presets.
int PlainMatchPool(FrqRecord& r, const std::array<std::vector<FrqRecord>, kGridCells>& cells) {
  const int x = r.longitudeMin.get(), y = r.latitudeMin.get();
  if (x == 0 && y == 0) return 0;
  // Positions 597 to 600 all give 600, and 601 gives 604. The cut to 16 bits joins the extremes:
  // 32767 and -32768 both give 32768.
  const uint16_t rx = Grid(x), ry = Grid(y);
  double best = 9999999.0;
  const FrqRecord* candidate = nullptr;
  const FrqRecord* same = nullptr;
  testing::SearchWindow(cells, x, y, [&](const FrqRecord& p, bool wrapped) {
    if (p.frequencyHz.get() != r.frequencyHz.get()) return false;
    // The country counts only for cells reached across the meridian; in the main cells the
    // frequency alone qualifies an entry.
    if (wrapped && p.countryNumber() != r.countryNumber()) return false;
    // The first entry at the same grid position settles the match, even if a nearer candidate has
    // been seen before it.
    if (Grid(p.longitudeMin.get()) == rx && Grid(p.latitudeMin.get()) == ry) {
      same = &p;
      return true;
    }
    double d = std::fabs(DistanceKm(x, y, p.longitudeMin.get(), p.latitudeMin.get()));
    // Strictly less, so the first found of several equally near entries stays the candidate.
    if (d < best) {
      best = d;
      candidate = &p;
    }
    return false;
  });
  if (same == nullptr) {
    if (candidate == nullptr || !(best < 5.0)) return 0;
    // Containment either way makes it the same station, so "X" matches "Radio X Madrid" and an
    // empty name matches every other.
    std::string_view a = FieldView(r.stationName), b = FieldView(candidate->stationName);
    if (a.find(b) == std::string_view::npos && b.find(a) == std::string_view::npos) {
      const FrqRecord& c = *candidate;
      PlainSiteName(r, c.siteName, sizeof(c.siteName));
      CopyBytes(r, c, 240, 245);
      // The low five bits stay r's: 0x1234 merged with 0xABCD gives 0xABD4.
      r.regionBits.set(static_cast<uint16_t>((r.regionBits.get() & 0x1F) | (c.regionBits.get() & 0xFFE0)));
      // Bits 16 to 30 come from the candidate, the top bit and the low half stay: 0x80001111 with
      // 0x12342222 gives 0x92341111.
      r.modeWord.set((r.modeWord.get() & 0x8000FFFFu) | (c.modeWord.get() & 0x7FFF0000u));
      CopyBytes(r, c, 258, 273);
      CopyBytes(r, c, 274, 326);
      // Bytes 327 to 330 are left out of the merge and stay r's, whereas the same-station copy
      // below includes them.
      CopyBytes(r, c, 331, 346);
      return 2;
    }
    // A near candidate with a matching name is treated just like one at the same grid position.
    same = candidate;
  }
  CopyBytes(r, *same, 0, 330);
  return 1;
}

// Unlike the pool match, this has no exception for position 0, 0 and ignores whether a cell was
// reached across the meridian.
bool PlainFindNearestCity(FrqRecord& r, const CityMap& cities) {
  const int x = r.longitudeMin.get(), y = r.latitudeMin.get();
  double best = 9999999.0;
  const CityEntry* candidate = nullptr;
  bool exact = false;
  testing::SearchWindow(cities.cells, x, y, [&](const CityEntry& c, bool) {
    if (c.longitude.get() == x && c.latitude.get() == y) {
      candidate = &c;
      exact = true;
      return true;
    }
    double d = std::fabs(DistanceKm(x, y, c.longitude.get(), c.latitude.get()));
    if (d < best) {
      best = d;
      candidate = &c;
    }
    return false;
  });
  // An exact hit leaves best untouched, possibly still at 9999999, so it must bypass the distance
  // limit.
  if (candidate == nullptr || (!exact && !(best < 30.0))) return false;
  PlainSiteName(r, candidate->name, sizeof(candidate->name));
  return true;
}

// --- hostile positions ----------------------------------------------------------

// Positions around a few centres: town clusters of one position or a few
// minutes, symmetric pairs and crosses (equal distances), the 180-degree
// meridian, cell borders, the poles, and positions off the globe.
class Positions {
 public:
  // Each centre yields 57 sites: itself, 44 on the arms of a cross and 12 random ones within an
  // hour of arc. The 15 centres make 855, so thousands of draws repeat positions and produce many
  // ties.
  explicit Positions(uint32_t seed) : rng_(seed) {
    const std::pair<int, int> centres[] = {
        {600, -3000},   {10795, -1000}, {-10795, -1000}, {-10800, 200}, {10800, -200},
        {-5400, -1800}, {1800, 0},      {0, 5400},       {123, -5399},  {-12000, 100},
        {20000, -200},  {300, -7000},   {-32768, 32767}, {0, 0},        {1, -1}};
    for (auto [cx, cy] : centres) {
      sites_.push_back({cx, cy});
      for (int d : {1, 2, 3, 4, 5, 7, 9, 16, 17, 30, 61}) {
        sites_.push_back({cx + d, cy});
        sites_.push_back({cx - d, cy});
        sites_.push_back({cx, cy + d});
        sites_.push_back({cx, cy - d});
      }
      for (int i = 0; i < 12; ++i) sites_.push_back({cx + Pick(120) - 60, cy + Pick(120) - 60});
    }
  }
  // Three draws in four return a site as it is; the rest shift each axis by -3 to 3 minutes,
  // enough to cross a grid step. The binding is a copy, so the stored site does not move.
  std::pair<int, int> Next() {
    auto [x, y] = sites_[static_cast<size_t>(Pick(static_cast<int>(sites_.size())))];
    if (Pick(4) == 0) {
      x += Pick(7) - 3;
      y += Pick(7) - 3;
    }
    return {Clamp(x), Clamp(y)};
  }
  // n must be positive, as it is the divisor.
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

 private:
  // Records hold 16-bit positions; without the clamp, 32767 + 61 would wrap round to the far
  // negative side.
  static int Clamp(int v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : v); }
  std::mt19937 rng_;
  std::vector<std::pair<int, int>> sites_;
};

// "X" is contained in both "Radio X" names and the empty one in all, while "Radio Y" and "WABC"
// contain no other name but the empty one, so near pairs lead to both outcomes 1 and 2.
const char* const kStations[] = {"Radio X", "Radio X Madrid", "X", "", "Radio Y", "WABC"};
const uint32_t kFrequencies[] = {603000, 612000, 1602000};

FrqRecord PoolRecord(Positions& pos, uint32_t serial) {
  FrqRecord p;
  // The fill varies with serial and offset, so a byte copied from the wrong record or range shows
  // in the comparison. It must come before the fields are set, which overwrite parts of it.
  for (size_t i = 0; i < FrqRecord::kSize; ++i) p.bytes()[i] = static_cast<uint8_t>(serial * 31 + i * 7);
  auto [x, y] = pos.Next();
  p.frequencyHz.set(kFrequencies[pos.Pick(3)]);
  p.longitudeMin.set(static_cast<int16_t>(x));
  p.latitudeMin.set(static_cast<int16_t>(y));
  std::memset(p.stationName, 0, sizeof(p.stationName));
  CopyField(p.stationName, kStations[pos.Pick(6)]);
  p.setCountryNumber(pos.Pick(2) == 0 ? 276 : 250);
  return p;
}

// The cell a position belongs to, or now and then any cell: neither the pool
// nor the city file is bound to keep an entry in its own cell.
size_t CellFor(Positions& pos, int x, int y) {
  // Cells are 1800 minutes wide, numbered column by column: (600, -3000) gives lon 6, lat 1, cell
  // 37. Division truncates towards zero, so -12000 still gives column 0.
  const int lon = (x + 10800) / 1800, lat = (y + 5400) / 1800;
  if (pos.Pick(10) == 0 || lon < 0 || lon > 11 || lat < 0 || lat > 5)
    return static_cast<size_t>(pos.Pick(kGridCells));
  return static_cast<size_t>(lon * 6 + lat);
}

TEST(PoolFilterDifferential, MatchPoolAsThePlainSearch) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    Positions pos(seed);
    FrqPool pool;
    std::array<std::vector<FrqRecord>, kGridCells> plainCells;  // the pool's records as they are
    for (uint32_t i = 0; i < 4000; ++i) {
      FrqRecord p = PoolRecord(pos, i);
      const size_t cell = CellFor(pos, p.longitudeMin.get(), p.latitudeMin.get());
      // Both containers get the same records in the same cells and order, since the order decides
      // between equal distances.
      pool.Add(static_cast<int>(cell), p);
      plainCells[cell].push_back(p);
    }
    testing::CountedThreads threads;
    // Built only once the pool is full, because the index refers to the pool and needs it
    // unchanged.
    const PoolIndex index(pool, 8, threads);
    int outcomes[3] = {};
    for (uint32_t q = 0; q < 4000; ++q) {
      const FrqRecord r = PoolRecord(pos, 100000 + q);
      FrqRecord fast = r, plain = r;
      const int expected = PlainMatchPool(plain, plainCells);
      ASSERT_EQ(MatchPool(fast, index), expected) << "seed " << seed << " query " << q;
      ASSERT_EQ(std::memcmp(fast.bytes(), plain.bytes(), FrqRecord::kSize), 0) << "seed " << seed << " query " << q;
      // For a record that is dropped when the pool holds its station: the
      // same outcome, the record left as it was in that case.
      FrqRecord dropped = r;
      ASSERT_EQ(MatchPoolToDrop(dropped, index), expected) << "seed " << seed << " query " << q;
      // Outcome 1 must leave the record untouched; for 0 and 2 it must equal the plain result.
      ASSERT_EQ(std::memcmp(dropped.bytes(), expected == 1 ? r.bytes() : plain.bytes(), FrqRecord::kSize), 0)
          << "seed " << seed << " query " << q;
      ++outcomes[expected];
    }
    // The inputs reach every outcome often.
    EXPECT_GT(outcomes[0], 100);
    EXPECT_GT(outcomes[1], 100);
    EXPECT_GT(outcomes[2], 100);
  }
}

TEST(PoolFilterDifferential, FindNearestCityAsThePlainSearch) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    Positions pos(seed);
    CityMap map;
    for (uint32_t i = 0; i < 4000; ++i) {
      CityEntry c{};
      auto [x, y] = pos.Next();
      c.longitude.set(static_cast<int16_t>(x));
      c.latitude.set(static_cast<int16_t>(y));
      // Every city has its own name, so siteName reveals which one won even where several share a
      // position.
      std::snprintf(c.name, sizeof(c.name), "City %u", i);
      map.cells[CellFor(pos, x, y)].push_back(c);
    }
    testing::CountedThreads threads;
    const CityIndex index(map, 8, threads);
    int named = 0;
    for (uint32_t q = 0; q < 4000; ++q) {
      FrqRecord r;
      auto [x, y] = pos.Next();
      r.longitudeMin.set(static_cast<int16_t>(x));
      r.latitudeMin.set(static_cast<int16_t>(y));
      FrqRecord fast = r, plain = r;
      const bool expected = PlainFindNearestCity(plain, map);
      ASSERT_EQ(FindNearestCity(fast, index), expected) << "seed " << seed << " query " << q;
      ASSERT_EQ(std::memcmp(fast.bytes(), plain.bytes(), FrqRecord::kSize), 0) << "seed " << seed << " query " << q;
      named += expected;
    }
    EXPECT_GT(named, 1000);
    // Bounded on both sides, so that more than 100 of the 4000 queries also end without a city.
    EXPECT_LT(named, 3900);
  }
}

// Equal distances: cities in symmetric pairs and crosses around the station,
// in every order; the first in search order must win, as it does plainly.
TEST(PoolFilterDifferential, EqualDistancesKeepTheFirstFound) {
  // The last two stations lie a minute from the meridian, and the last also from the pole, so some
  // of their surrounding cities fall off the globe.
  const std::pair<int, int> stations[] = {{600, -3000}, {2043, -2043}, {-10799, 4000}, {10799, -5399}};
  for (auto [x, y] : stations) {
    for (int d : {1, 2, 5, 13}) {
      const std::pair<int, int> around[] = {{x - d, y}, {x + d, y}, {x, y - d}, {x, y + d},
                                            {x - d, y - d}, {x + d, y + d}, {x - d, y + d}, {x + d, y - d}};
      for (int rotate = 0; rotate < 8; ++rotate) {
        CityMap map;
        for (int i = 0; i < 8; ++i) {
          auto [cx, cy] = around[(i + rotate) % 8];
          CityEntry c{};
          c.longitude.set(static_cast<int16_t>(cx));
          c.latitude.set(static_cast<int16_t>(cy));
          // The number follows the place in around, not the insertion order: with rotate 3, C3
          // goes in first but marks the same position as ever.
          std::snprintf(c.name, sizeof(c.name), "C%d", (i + rotate) % 8);
          const int cell = testing::CellIndex(cx, cy);
          // A position without a valid cell goes into cell 0, which keeps the array access in
          // range.
          map.cells[static_cast<size_t>(cell >= 0 && cell < kGridCells ? cell : 0)].push_back(c);
        }
        FrqRecord fast, plain;
        fast.longitudeMin.set(static_cast<int16_t>(x));
        fast.latitudeMin.set(static_cast<int16_t>(y));
        plain = fast;
        ASSERT_EQ(testing::FindNearestCity(fast, map), PlainFindNearestCity(plain, map));
        ASSERT_STREQ(fast.siteName, plain.siteName) << x << " " << y << " d " << d << " rotate " << rotate;
      }
    }
  }
}

}  // namespace
}  // namespace zw
