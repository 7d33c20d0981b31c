// The city list reader and the look-up by site name and country.
// Input: CityList.bin @@ records (348 bytes each) to place.
#include "fuzz/fuzz_files.h"
#include "refdata/geo.h"
#include "refdata/geo_test_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const auto parts = fuzz::Parts(data, size, 2);
  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  scratch.Put("\\Data\\CityList.bin", parts[0]);
  CityList list;
  LoadCityList(scratch.env(), scratch.installDir(), list);
  ZW_FUZZ_CHECK(list.size() == parts[0].size() / sizeof(CityEntry));
  for (FrqRecord r : fuzz::Records(parts[1], 64)) {
    const int pos = FindCity(list, r);
    ZW_FUZZ_CHECK(pos >= -1 && pos < static_cast<int>(list.size()));
    if (pos >= 0) ZW_FUZZ_CHECK(CompareCity(r, list[static_cast<size_t>(pos)]) == 0);
    testing::ApplyCityLocation(list, r);
  }
  return 0;
}
