// The map's land outline reader (TopoJSON or GeoJSON) and the rings laid flat.
// Input: the outline file.
#include <cmath>
#include <string>

#include "fuzz/fuzz_files.h"
#include "frqdb_tool/land_outline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw::tool;
  std::vector<LandRing> rings;
  std::string err;
  const bool ok = ReadLandRings(std::string(reinterpret_cast<const char*>(data), size), &rings, &err);
  ZW_FUZZ_CHECK(ok || (rings.empty() && !err.empty()));
  for (const LandRing& ring : rings) {
    ZW_FUZZ_CHECK(ring.size() >= 3);
    for (const LandRing& flat : FlatRings(ring)) {
      ZW_FUZZ_CHECK(flat.size() >= ring.size() && flat.size() <= ring.size() + 2);
      for (const LonLat& p : flat) ZW_FUZZ_CHECK(!std::isnan(p.lon) && !std::isnan(p.lat));
    }
  }
  return 0;
}
