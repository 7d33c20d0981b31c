// The difference filter against the host's pool, and the naming of stations
// without a pool counterpart after the nearest city of the city grid.
#pragma once

#include "frqdb/frq_record.h"
#include "mwlist/frq_pool.h"
#include "refdata/geo.h"

namespace zw {

enum PoolMatch : int {
  kPoolNone = 0,          // no counterpart in the pool
  kPoolSameStation = 1,   // replaced by the pool's record of the same station
  kPoolMergedPresets = 2  // another station close by: its presets and site taken
};

constexpr double kPoolMatchKm = 5.0;
constexpr double kCityMatchKm = 30.0;

/// Looks for a pool record on r's frequency near r's position and changes r
/// in place according to the outcome.
int MatchPool(FrqRecord& r, const FrqPool& pool);

/// Gives r the name of the city at its position, or else of the nearest city
/// closer than 30 km, as siteName. Returns true when it named r.
bool FindNearestCity(FrqRecord& r, const CityMap& cities);

}  // namespace zw
