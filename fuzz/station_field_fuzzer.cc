// The MW list's station field split into call sign and station name.
#include <cstring>

#include "fuzz/fuzz_files.h"
#include "mwlist/station_field.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  char stationName[32] = {};
  char callSign[16] = {};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SplitStationField(stationName, callSign, text.substr(0, 40));
  ZW_FUZZ_CHECK(std::memchr(stationName, '\0', sizeof stationName) != nullptr);
  ZW_FUZZ_CHECK(std::memchr(callSign, '\0', sizeof callSign) != nullptr);
  // Longer text than the column is cut by the caller; the split takes any.
  SplitStationField(stationName, callSign, text);
  ZW_FUZZ_CHECK(std::memchr(stationName, '\0', sizeof stationName) != nullptr);
  ZW_FUZZ_CHECK(std::memchr(callSign, '\0', sizeof callSign) != nullptr);
  return 0;
}
