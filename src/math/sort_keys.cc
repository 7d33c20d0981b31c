#include "math/sort_keys.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zw {

namespace {

// Below this many keys the comparison sort is as quick.
constexpr size_t kRadixFrom = 4096;

bool LowHalvesRise(const std::vector<uint64_t>& keys) {
  for (size_t i = 1; i < keys.size(); ++i)
    if (static_cast<uint32_t>(keys[i]) < static_cast<uint32_t>(keys[i - 1])) return false;
  return true;
}

}  // namespace

void SortKeys(std::vector<uint64_t>& keys) {
  const size_t n = keys.size();
  if (n < kRadixFrom) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  // Least significant byte first, each pass stable; when the low halves
  // already rise, the stable passes over the high half alone order the keys
  // by (high, low). A byte that every key shares needs no pass.
  const int firstByte = LowHalvesRise(keys) ? 4 : 0;
  std::vector<std::array<size_t, 256>> counts(8);
  for (std::array<size_t, 256>& c : counts) c.fill(0);
  for (const uint64_t k : keys)
    for (int b = firstByte; b < 8; ++b) ++counts[static_cast<size_t>(b)][(k >> (8 * b)) & 0xFF];
  std::vector<uint64_t> other(n);
  for (int b = firstByte; b < 8; ++b) {
    std::array<size_t, 256>& c = counts[static_cast<size_t>(b)];
    if (c[(keys[0] >> (8 * b)) & 0xFF] == n) continue;
    size_t at = 0;
    for (size_t& slot : c) {
      const size_t here = slot;
      slot = at;
      at += here;
    }
    for (const uint64_t k : keys) other[c[(k >> (8 * b)) & 0xFF]++] = k;
    keys.swap(other);
  }
}

}  // namespace zw
