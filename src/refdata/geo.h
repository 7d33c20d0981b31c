// The host's geography: the seven WMO region outlines, the city list
// (Skedwise, sorted by name) and the city grid (Towerwise, 72 cells of 30 by
// 30 degrees). Coordinates are 16-bit minutes of arc as in FrqRecord:
// x = longitude east positive, y = latitude NORTH NEGATIVE.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "frqdb/frq_record.h"
#include "os/env.h"

namespace zw {

struct WmoRegion {
  int16_t x[64] = {};
  int16_t y[64] = {};
  int32_t pointCount = 0;  // closing point included
  int32_t number = 0;      // 1..7 by block order; 0 for a block without outline
};

using WmoRegions = std::array<WmoRegion, 7>;

/// City record of CityList.bin and CityMap.bin (56 bytes, little-endian).
struct CityEntry {
  uint8_t unused0[4];
  LeI16 longitude;
  LeI16 latitude;
  uint8_t unused8[4];
  char name[36];
  LeU32 regionWord;   // bits 24-27 WMO region number
  LeU32 countryWord;  // bits 16-25 country number; bits 26-27 exclusion flags

  uint32_t region() const { return (regionWord.get() >> 24) & 0xF; }
  uint32_t countryNumber() const { return (countryWord.get() >> 16) & 0x3FF; }
  bool excluded() const { return (countryWord.get() >> 26) & 0x3; }
};
static_assert(sizeof(CityEntry) == 56);
static_assert(offsetof(CityEntry, longitude) == 4);
static_assert(offsetof(CityEntry, name) == 12);
static_assert(offsetof(CityEntry, regionWord) == 48);
static_assert(offsetof(CityEntry, countryWord) == 52);

using CityList = std::vector<CityEntry>;

constexpr int kGridCells = 72;
struct CityMap {
  std::array<std::vector<CityEntry>, kGridCells> cells;
};

/// InstallDir\Data\WmoRegions.bin; a missing file gives seven empty regions.
/// A block whose polygon index lies outside 0..3 gives no outline and number
/// 0; point counts are clamped to 0..32.
/// Each loader returns false with *err (when given) when its file could not
/// be read.
bool LoadWmoRegions(Env& env, const std::string& installDir, WmoRegions& regions,
                    std::string* err = nullptr);
/// InstallDir\Data\CityList.bin; missing: empty.
bool LoadCityList(Env& env, const std::string& installDir, CityList& list, std::string* err = nullptr);
/// InstallDir\CHARTDATA\CityMap.bin; missing: every cell empty. A cell
/// holds only the whole entries that the file has at the cell's offset.
bool LoadCityMap(Env& env, const std::string& installDir, CityMap& map, std::string* err = nullptr);

/// Winding-number test; a point on an edge does not count for that edge.
bool PointInRegion(const WmoRegion& region, int x, int y);
/// Number of the first region in table order that holds the point, or 0.
int FindWmoRegion(const WmoRegions& regions, int x, int y);

/// FindWmoRegion over the edges that matter: an edge adds to the winding
/// number only when the point's latitude lies between its ends' (from the
/// lower one, the upper one excluded), so each region's edges are kept by
/// the bands between its points' latitudes, and a point is tested against
/// the edges of its band alone, with the same arithmetic.
class WmoRegionIndex {
 public:
  explicit WmoRegionIndex(const WmoRegions& regions);
  /// The same as FindWmoRegion(regions, x, y).
  int Find(int x, int y) const;

 private:
  struct Edge {
    int32_t x0, y0, x1, y1;
  };
  struct Region {
    int32_t number = 0;
    std::vector<int32_t> ys;           // the points' latitudes, ascending, each once
    std::vector<uint32_t> bandStart;   // edges of band k: [bandStart[k], bandStart[k + 1])
    std::vector<Edge> edges;
  };
  std::array<Region, std::tuple_size_v<WmoRegions>> regions_;
};

/// Order of a record (its siteName and countryNumber) against a city entry.
int CompareCity(const FrqRecord& r, const CityEntry& city);
/// Position in list found by halving, or -1.
int FindCity(const CityList& list, const FrqRecord& r);
/// The search keys of a city list in a compact array, so that the halving of
/// FindCity reads the entries themselves only where the first 16 bytes of the
/// names do not decide. Refers to the list, which must outlive it unchanged.
class CityKeys {
 public:
  explicit CityKeys(const CityList& list);
  /// The same as FindCity(list, r).
  int Find(const FrqRecord& r) const;

 private:
  struct Key {
    uint64_t leading;  // first 8 bytes of the upper-cased key, big-endian, zero-padded
    uint64_t next;     // the 8 bytes after them, likewise
    uint16_t country;
    uint8_t length;  // key length, 255 for any longer
  };
  // The keys the first comparisons of every search meet, in the order of
  // the halving's pairs (breadth first), so that they lie together.
  static constexpr size_t kTopNodes = (size_t{1} << 15) - 1;
  void FillTop(size_t node, int lo, int hi);

  const CityList* list_;
  std::vector<Key> keys_;
  std::vector<Key> top_;
};

/// Copies the city that keys finds in list (its coordinates and region)
/// into the record.
void ApplyCityLocation(const CityList& list, const CityKeys& keys, FrqRecord& r);

}  // namespace zw
