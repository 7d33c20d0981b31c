// The city grid reader and the naming after the nearest city.
// Input: CityMap.bin @@ records (348 bytes each) to name.
#include <cstring>

#include "fuzz/fuzz_files.h"
#include "mwlist/pool_filter.h"
#include "refdata/geo.h"
#include "mwlist/pool_test_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const auto parts = fuzz::Parts(data, size, 2);
  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  scratch.Put("\\CHARTDATA\\CityMap.bin", parts[0]);
  CityMap map;
  LoadCityMap(scratch.env(), scratch.installDir(), map);
  // Cells may share entries of the file, but none holds more than it has.
  for (const auto& cell : map.cells) ZW_FUZZ_CHECK(cell.size() * sizeof(CityEntry) <= parts[0].size());
  for (FrqRecord r : fuzz::Records(parts[1], 64)) {
    // A record named after a city holds the city's name as a terminated text.
    if (testing::FindNearestCity(r, map)) ZW_FUZZ_CHECK(std::memchr(r.siteName, '\0', sizeof r.siteName) != nullptr);
  }
  return 0;
}
