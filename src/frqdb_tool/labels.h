// Names for grouping records: frequency bands and the WMO regions.
#pragma once

#include <cstdint>

namespace zw::tool {

struct Band {
  const char* name;
  uint32_t fromHz;  // inclusive
  uint32_t toHz;    // inclusive
};

/// The band that holds the frequency: the long- and medium-wave ranges and
/// the shortwave broadcast bands by their metre names, with the gaps between
/// them named by their range.
const Band& BandOf(uint32_t hz);
/// All bands in frequency order.
const Band* Bands(int* count);

/// WMO region 1..7 by name ("Africa" ...); region 0 is "no region".
const char* WmoRegionName(int region);

}  // namespace zw::tool
