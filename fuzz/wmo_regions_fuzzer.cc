// The WMO region reader and the point-in-region look-up.
// Input: WmoRegions.bin @@ points (x, y as little-endian 16-bit pairs).
#include "fuzz/fuzz_files.h"
#include "refdata/geo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const auto parts = fuzz::Parts(data, size, 2);
  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  scratch.Put("\\Data\\WmoRegions.bin", parts[0]);
  WmoRegions regions;
  LoadWmoRegions(scratch.installDir(), regions);
  // These ranges must hold whatever the bytes were, an empty file included.
  for (const WmoRegion& r : regions) {
    ZW_FUZZ_CHECK(r.pointCount >= 0 && r.pointCount <= 64);
    ZW_FUZZ_CHECK(r.number >= 0 && r.number <= 7);
  }
  const std::string& p = parts[1];
  // Reads at most 256 points, which bounds the time per input; a last group of fewer than four
  // bytes is left out.
  for (size_t at = 0; at + 4 <= p.size() && at < 4 * 256; at += 4) {
    auto u8 = [&](size_t k) { return static_cast<uint8_t>(p[at + k]); };
    // Bytes are widened unsigned, then the pair is taken as signed: FF FF gives 65535, then -1.
    const int x = static_cast<int16_t>(u8(0) | u8(1) << 8);
    const int y = static_cast<int16_t>(u8(2) | u8(3) << 8);
    const int n = FindWmoRegion(regions, x, y);
    ZW_FUZZ_CHECK(n >= 0 && n <= 7);
  }
  return 0;
}
