/*
 * Gives names to frequencies and region numbers from two constant tables. BandOf searches the same
 * rows that Bands hands out, so a caller that counts per band can rely on both agreeing. All
 * results point into static storage: they stay valid for the whole run and are not to be freed.
 */
#include "frqdb_tool/labels.h"

namespace zw::tool {

namespace {

// Broadcast band edges in kHz; the rows cover 0 .. 2^32-1 Hz without gaps.
constexpr Band kBands[] = {
    //  name                       from Hz      to Hz
    {"below LW (< 148.5 kHz)",           0,     148499},
    {"LW (148.5-283.5 kHz)",        148500,     283500},
    {"LF/MF (283.5-526.5 kHz)",     283501,     526499},
    {"MW (526.5-1710 kHz)",         526500,    1710000},
    {"MF (1.71-2.3 MHz)",          1710001,    2299999},
    {"120 m (2300-2495 kHz)",      2300000,    2495000},
    {"SW 2.5-3.2 MHz",             2495001,    3199999},
    {"90 m (3200-3400 kHz)",       3200000,    3400000},
    {"SW 3.4-3.9 MHz",             3400001,    3899999},
    {"75 m (3900-4000 kHz)",       3900000,    4000000},
    {"SW 4.0-4.75 MHz",            4000001,    4749999},
    {"60 m (4750-5060 kHz)",       4750000,    5060000},
    {"SW 5.06-5.9 MHz",            5060001,    5899999},
    {"49 m (5900-6200 kHz)",       5900000,    6200000},
    {"SW 6.2-7.2 MHz",             6200001,    7199999},
    {"41 m (7200-7450 kHz)",       7200000,    7450000},
    {"SW 7.45-9.4 MHz",            7450001,    9399999},
    {"31 m (9400-9900 kHz)",       9400000,    9900000},
    {"SW 9.9-11.6 MHz",            9900001,   11599999},
    {"25 m (11600-12100 kHz)",    11600000,   12100000},
    {"SW 12.1-13.57 MHz",         12100001,   13569999},
    {"22 m (13570-13870 kHz)",    13570000,   13870000},
    {"SW 13.87-15.1 MHz",         13870001,   15099999},
    {"19 m (15100-15800 kHz)",    15100000,   15800000},
    {"SW 15.8-17.48 MHz",         15800001,   17479999},
    {"16 m (17480-17900 kHz)",    17480000,   17900000},
    {"SW 17.9-18.9 MHz",          17900001,   18899999},
    {"15 m (18900-19020 kHz)",    18900000,   19020000},
    {"SW 19.02-21.45 MHz",        19020001,   21449999},
    {"13 m (21450-21850 kHz)",    21450000,   21850000},
    {"SW 21.85-25.67 MHz",        21850001,   25669999},
    {"11 m (25670-26100 kHz)",    25670000,   26100000},
    {"SW 26.1-30 MHz",            26100001,   30000000},
    {"above 30 MHz",              30000001, 4294967295u},
};

// The position is the region number, so the order must stay. A new entry also needs a higher limit
// in WmoRegionName.
constexpr const char* kRegionNames[] = {
    "no region",          "Africa",        "Asia",   "South America", "North and Central America",
    "South-West Pacific", "Europe",        "Antarctica",
};

}  // namespace

// Both edges count as inside: 283500 is still LW, 283501 is the next row.
const Band& BandOf(uint32_t hz) {
  for (const Band& b : kBands)
    if (hz >= b.fromHz && hz <= b.toHz) return b;
  // The rows cover all of uint32_t, so the loop finds one; this line gives the remaining path a
  // valid reference as long as the last row stays the top one.
  return kBands[sizeof kBands / sizeof kBands[0] - 1];
}

const Band* Bands(int* count) {
  *count = static_cast<int>(sizeof kBands / sizeof kBands[0]);
  // The rows are in rising order of frequency, and count is their number, not the last index.
  return kBands;
}

const char* WmoRegionName(int region) {
  // Checked before indexing, as the number may come from a record. 0 is a valid entry, "no
  // region", and differs from a number outside 0 to 7.
  if (region < 0 || region > 7) return "unknown region";
  return kRegionNames[region];
}

}  // namespace zw::tool
