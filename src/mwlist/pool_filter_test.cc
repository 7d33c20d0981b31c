#include "mwlist/pool_filter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "common/strings.h"
#include "mwlist/grid_window.h"
#include "mwlist/pool_test_util.h"
#include "mwlist/towerwise.h"
#include "refdata/geo_test_util.h"

namespace zw {
namespace {

constexpr uint32_t kFreq = 603000;

// A record with every byte set from a seed, so that copied and kept bytes can
// be told apart, and the fields the filter reads set as given.
FrqRecord Patterned(uint8_t seed, uint32_t freq, int x, int y, const char* name, uint16_t country) {
  FrqRecord r;
  for (size_t i = 0; i < FrqRecord::kSize; ++i) r.bytes()[i] = static_cast<uint8_t>(seed + i * 7);
  r.frequencyHz.set(freq);
  r.longitudeMin.set(static_cast<int16_t>(x));
  r.latitudeMin.set(static_cast<int16_t>(y));
  std::memset(r.stationName, 0, sizeof(r.stationName));
  CopyField(r.stationName, name);
  r.setCountryNumber(country);
  return r;
}

FrqRecord Built(int x, int y, const char* name, uint16_t country = 276) {
  FrqRecord r = DefaultRecord(kTowerwiseTraits);
  r.frequencyHz.set(kFreq);
  r.longitudeMin.set(static_cast<int16_t>(x));
  r.latitudeMin.set(static_cast<int16_t>(y));
  CopyField(r.stationName, name);
  r.setCountryNumber(country);
  r.setRegion(3);
  return r;
}

void Add(FrqPool& pool, const FrqRecord& r) {
  pool.Add(testing::CellIndex(r.longitudeMin.get(), r.latitudeMin.get()), r);
}

bool SameBytes(const FrqRecord& a, const FrqRecord& b, size_t from, size_t to) {
  return std::memcmp(a.bytes() + from, b.bytes() + from, to - from + 1) == 0;
}

TEST(MatchPool, SameGridPositionIsTheSameStationWhateverTheNames) {
  // 599 and 600 both give 600; -3001 and -3000 both give -3000.
  FrqPool pool;
  FrqRecord p = Patterned(11, kFreq, 600, -3000, "Deutschlandfunk", 276);
  Add(pool, p);
  FrqRecord r = Built(599, -3001, "Radio Other");
  const FrqRecord before = r;
  EXPECT_EQ(testing::MatchPool(r, pool), kPoolSameStation);
  EXPECT_TRUE(SameBytes(r, p, 0, 330));
  EXPECT_TRUE(SameBytes(r, before, 331, 347));
}

TEST(MatchPool, NextGridPositionGoesThroughTheDistanceTest) {
  // 600 and 601 give 600 and 604: two different grid positions 1.2 km apart.
  FrqPool pool;
  Add(pool, Patterned(11, kFreq, 600, -3000, "Deutschlandfunk", 276));
  FrqRecord r = Built(601, -3000, "Radio Other");
  EXPECT_EQ(testing::MatchPool(r, pool), kPoolMergedPresets);
}

TEST(MatchPool, MergeCopiesExactlyTheListedFields) {
  FrqPool pool;
  FrqRecord p = Patterned(40, kFreq, 602, -3000, "Pool Station", 276);  // 2.39 km east
  std::memcpy(p.siteName, "Mainflingen Transmitter Site", 28);         // 28 characters, no zero
  p.regionBits.set(0xABCD);
  p.modeWord.set(0xFFFF0000u | 999u);
  Add(pool, p);

  FrqRecord r = Built(600, -3000, "Radio Other");
  std::memcpy(r.siteName, "old site name here....XYZW", 27);
  r.modeWord.set(r.modeWord.get() | 0x80000000u);
  const FrqRecord before = r;
  ASSERT_EQ(testing::MatchPool(r, pool), kPoolMergedPresets);

  EXPECT_EQ(std::string(r.siteName), "Mainflingen Transmitter");  // 23 characters
  EXPECT_EQ(r.siteName[23], '\0');
  EXPECT_TRUE(SameBytes(r, before, 124, 127));
  EXPECT_EQ(r.rxSetting1.get(), p.rxSetting1.get());
  EXPECT_EQ(r.rxSetting2.get(), p.rxSetting2.get());
  EXPECT_EQ(r.rxSetting3.get(), p.rxSetting3.get());
  EXPECT_EQ(r.regionBits.get(), (0xABCD & 0xFFE0) | (before.regionBits.get() & 0x1F));
  EXPECT_EQ(r.modeWord.get(), 0x80000000u | 0x7FFF0000u | 276u);
  EXPECT_TRUE(SameBytes(r, p, 258, 326));
  EXPECT_TRUE(SameBytes(r, p, 331, 346));

  // Everything else is the record's own.
  const std::pair<size_t, size_t> kept[] = {{0, 99}, {128, 229}, {232, 239}, {246, 249}, {254, 257},
                                            {327, 330}, {347, 347}};
  for (auto [from, to] : kept) EXPECT_TRUE(SameBytes(r, before, from, to)) << from << ".." << to;
}

TEST(MatchPool, NamesContainedInEachOtherMeanTheSameStation) {
  struct NameCase {
    const char* pool;
    const char* record;
    int result;
  };
  const NameCase kCases[] = {
      {"Radio X", "Radio X Madrid", kPoolSameStation},  // the record's name holds the pool's
      {"Radio X Madrid", "Radio X", kPoolSameStation},  // and the other way round
      {"Pool Station", "", kPoolSameStation},           // an empty name is in every name
      {"Radio X", "radio x", kPoolMergedPresets},       // case-sensitive
      {"Radio X", "Radio Y", kPoolMergedPresets},
  };
  for (const NameCase& c : kCases) {
    FrqPool pool;
    FrqRecord p = Patterned(3, kFreq, 602, -3000, c.pool, 276);
    Add(pool, p);
    FrqRecord r = Built(600, -3000, c.record);
    EXPECT_EQ(testing::MatchPool(r, pool), c.result) << c.pool << " / " << c.record;
    if (c.result == kPoolSameStation) {
      EXPECT_TRUE(SameBytes(r, p, 0, 330));
    }
  }
}

TEST(MatchPool, NothingWithinFiveKilometresOnTheFrequency) {
  FrqPool pool;
  // 3 minutes north (5.57 km): -2997 gives the grid position -2996, the record's
  // -3000 gives -3000. (3 minutes south would share the record's grid position.)
  Add(pool, Patterned(1, kFreq, 600, -2997, "Radio X", 276));
  Add(pool, Patterned(2, kFreq + 9000, 600, -3000, "Radio X", 276));  // same place, other frequency
  FrqRecord r = Built(600, -3000, "Radio X");
  const FrqRecord before = r;
  EXPECT_EQ(testing::MatchPool(r, pool), kPoolNone);
  EXPECT_TRUE(SameBytes(r, before, 0, 347));
}

TEST(MatchPool, RecordWithoutPositionIsNotSearched) {
  FrqPool pool;
  FrqRecord p = Patterned(1, kFreq, 1, 1, "Radio X", 276);
  pool.Add(testing::CellIndex(0, 0), p);
  FrqRecord r = Built(0, 0, "Radio X");
  EXPECT_EQ(testing::MatchPool(r, pool), kPoolNone);
  // One coordinate 0 is a position.
  FrqRecord s = Built(0, 1, "Radio X");
  EXPECT_EQ(testing::MatchPool(s, pool), kPoolSameStation);
}

TEST(MatchPool, NearestCandidateWinsAndTheFirstOfEqualOnes) {
  FrqPool pool;
  FrqRecord far = Patterned(1, kFreq, 1002, -2998, "Far", 276);     // 3.71 km
  FrqRecord east = Patterned(2, kFreq, 1005, -3000, "East", 276);   // 3 minutes east
  FrqRecord west = Patterned(3, kFreq, 999, -3000, "West", 276);    // 3 minutes west
  std::strcpy(east.siteName, "East Site");
  std::strcpy(west.siteName, "West Site");
  std::strcpy(far.siteName, "Far Site");
  Add(pool, far);
  Add(pool, east);
  Add(pool, west);
  FrqRecord r = Built(1002, -3000, "Radio Other");
  ASSERT_EQ(testing::MatchPool(r, pool), kPoolMergedPresets);
  EXPECT_EQ(std::string(r.siteName), "East Site");
}

TEST(SearchWindow, CellsAndOrderAroundThe180DegreeMeridian) {
  // One entry per cell, tagged with its cell; the visit order and the
  // wrapped flag show the window.
  std::array<std::vector<int>, kGridCells> cells;
  for (int c = 0; c < kGridCells; ++c) cells[static_cast<size_t>(c)].push_back(c);
  auto visited = [&](int x, int y) {
    std::vector<std::pair<int, bool>> v;
    testing::SearchWindow(cells, x, y, [&](int c, bool wrapped) {
      v.push_back({c, wrapped});
      return false;
    });
    return v;
  };
  using V = std::vector<std::pair<int, bool>>;
  // 179 deg 30 min east, 10 deg north: band 11, then band 0 across the meridian.
  EXPECT_EQ(visited(10770, -600), (V{{11 * 6 + 2, false}, {0 * 6 + 2, true}}));
  // 179 deg 30 min west: band 0, then band 11.
  EXPECT_EQ(visited(-10770, -600), (V{{0 * 6 + 2, false}, {11 * 6 + 2, true}}));
  // At a corner of four cells: west to east, north to south within each band.
  EXPECT_EQ(visited(30, -1770), (V{{5 * 6 + 1, false}, {5 * 6 + 2, false}, {6 * 6 + 1, false}, {6 * 6 + 2, false}}));
  // Latitude bands are limited at the poles.
  EXPECT_EQ(visited(100, -5400), (V{{6 * 6 + 0, false}}));
  EXPECT_EQ(visited(100, 5399), (V{{6 * 6 + 5, false}}));
  // Far outside the grid nothing is searched.
  EXPECT_EQ(visited(20000, 0), V{});
}

TEST(MatchPool, AcrossTheMeridianOnlyTheSameCountryCounts) {
  // Near the pole the longitudes hardly matter: a pool record on the far side
  // of the 180-degree meridian is then within 5 km.
  for (bool sameCountry : {true, false}) {
    FrqPool pool;
    Add(pool, Patterned(5, kFreq, -10790, -5400, "Polar Station", sameCountry ? 276 : 250));
    FrqRecord r = Built(10770, -5400, "Radio Other", 276);
    EXPECT_EQ(testing::MatchPool(r, pool), sameCountry ? kPoolMergedPresets : kPoolNone);
  }
  for (bool sameCountry : {true, false}) {
    FrqPool pool;
    Add(pool, Patterned(5, kFreq, 10790, -5400, "Polar Station", sameCountry ? 276 : 250));
    FrqRecord r = Built(-10770, -5400, "Polar Station", 276);
    EXPECT_EQ(testing::MatchPool(r, pool), sameCountry ? kPoolSameStation : kPoolNone);
  }
  // Inside the main search the country plays no part.
  FrqPool pool;
  Add(pool, Patterned(5, kFreq, 10780, -5400, "Polar Station", 250));
  FrqRecord r = Built(10770, -5400, "Radio Other", 276);
  EXPECT_EQ(testing::MatchPool(r, pool), kPoolMergedPresets);
}

// --- nearest city ---------------------------------------------------------

CityEntry City(int x, int y, const char* name) {
  CityEntry c;
  std::memset(&c, 0, sizeof(c));
  c.longitude.set(static_cast<int16_t>(x));
  c.latitude.set(static_cast<int16_t>(y));
  std::memcpy(c.name, name, std::strlen(name) < sizeof(c.name) ? std::strlen(name) : sizeof(c.name));
  return c;
}

void Add(CityMap& map, const CityEntry& c) {
  map.cells[static_cast<size_t>(testing::CellIndex(c.longitude.get(), c.latitude.get()))].push_back(c);
}

TEST(FindNearestCity, CloserThanThirtyKilometres) {
  CityMap map;
  Add(map, City(600, -3017, "Too Far"));   // 31.5 km
  Add(map, City(600, -3016, "Near Enough"));  // 29.7 km
  FrqRecord r = Built(600, -3000, "Radio X");
  EXPECT_TRUE(testing::FindNearestCity(r, map));
  EXPECT_EQ(std::string(r.siteName), "Near Enough");

  CityMap far;
  Add(far, City(600, -3017, "Too Far"));
  FrqRecord s = Built(600, -3000, "Radio X");
  const FrqRecord before = s;
  EXPECT_FALSE(testing::FindNearestCity(s, far));
  EXPECT_TRUE(SameBytes(s, before, 0, 347));
  EXPECT_FALSE(testing::FindNearestCity(s, CityMap{}));
}

TEST(FindNearestCity, NearestOfSeveral) {
  CityMap map;
  Add(map, City(611, -3000, "Eleven East"));  // 13.1 km
  Add(map, City(600, -3005, "Five South"));   // 9.28 km
  Add(map, City(592, -3000, "Eight West"));   // 9.54 km
  FrqRecord r = Built(600, -3000, "Radio X");
  EXPECT_TRUE(testing::FindNearestCity(r, map));
  EXPECT_EQ(std::string(r.siteName), "Five South");
}

TEST(FindNearestCity, ExactPositionIsTakenWhateverLiesNearer) {
  // A city at the record's position is taken even after a nearer candidate;
  // only the first city there counts.
  CityMap map;
  map.cells[static_cast<size_t>(testing::CellIndex(600, -3000))] = {City(601, -3000, "Almost"), City(600, -3000, "Exactly"),
                                                            City(600, -3000, "Exactly Too")};
  FrqRecord r = Built(600, -3000, "Radio X");
  EXPECT_TRUE(testing::FindNearestCity(r, map));
  EXPECT_EQ(std::string(r.siteName), "Exactly");

  // A record at (0, 0) is searched like any other.
  CityMap zero;
  Add(zero, City(0, 0, "Null Island"));
  FrqRecord z = Built(0, 0, "Radio X");
  EXPECT_TRUE(testing::FindNearestCity(z, zero));
  EXPECT_EQ(std::string(z.siteName), "Null Island");
}

TEST(FindNearestCity, NameCutToTwentyThreeAndOnlySiteNameChanges) {
  CityMap map;
  Add(map, City(601, -3001, "Villafranca de los Caballeros"));  // 29 characters
  FrqRecord r = Built(600, -3000, "Radio X");
  std::memcpy(r.siteName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0", 28);
  const FrqRecord before = r;
  EXPECT_TRUE(testing::FindNearestCity(r, map));
  EXPECT_EQ(std::string(r.siteName), "Villafranca de los Caba");
  EXPECT_TRUE(SameBytes(r, before, 0, 99));
  EXPECT_TRUE(SameBytes(r, before, 124, 347));

  // A short name is padded with zeros up to the 24th byte.
  CityMap shortName;
  Add(shortName, City(601, -3001, "Rome"));
  FrqRecord s = Built(600, -3000, "Radio X");
  std::memcpy(s.siteName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0", 28);
  EXPECT_TRUE(testing::FindNearestCity(s, shortName));
  for (int i = 4; i < 24; ++i) EXPECT_EQ(s.siteName[i], '\0') << i;
  EXPECT_EQ(s.siteName[24], 'Y');
}

TEST(FindNearestCity, AcrossTheMeridianWithoutCountryCondition) {
  CityMap map;
  Add(map, City(-10790, -5400, "Polar Base"));
  FrqRecord r = Built(10770, -5400, "Radio X", 999);
  EXPECT_TRUE(testing::FindNearestCity(r, map));
  EXPECT_EQ(std::string(r.siteName), "Polar Base");
}

}  // namespace
}  // namespace zw
