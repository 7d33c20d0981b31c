#include "math/sort_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zw {
namespace {

// Keys made by a fixed generator: the high half from a few distinct values
// or from all 32 bits, the low half a rising rank or any number.
struct KeysCase {
  std::string name;
  size_t n;
  uint32_t highValues;  // 0: any 32 bits
  bool risingLow;
  bool repeats;  // every key twice
};

std::vector<uint64_t> MakeKeys(const KeysCase& c) {
  std::vector<uint64_t> keys;
  uint64_t state = 0x9E3779B97F4A7C15ull ^ c.n;
  auto next = [&] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 32);
  };
  for (size_t i = 0; i < c.n; ++i) {
    const uint32_t high = c.highValues == 0 ? next() : next() % c.highValues * 0x01010101u;
    const uint32_t low = c.risingLow ? static_cast<uint32_t>(i) : next();
    keys.push_back(static_cast<uint64_t>(high) << 32 | low);
    if (c.repeats) keys.push_back(keys.back());
  }
  return keys;
}

TEST(SortKeysTest, SameOrderAsTheComparisonSort) {
  const KeysCase cases[] = {
      {"empty", 0, 0, false, false},
      {"short, any keys", 100, 0, false, false},
      {"long, any keys", 50000, 0, false, false},
      {"long, rising ranks", 50000, 0, true, false},
      {"long, few high values, rising ranks", 50000, 7, true, false},
      {"long, one high value, rising ranks", 50000, 1, true, false},
      {"long, one high value, any low", 50000, 1, false, false},
      {"long, repeated keys", 30000, 5, false, true},
      {"long, repeated ranks", 30000, 300, true, true},
      {"at the radix threshold", 4096, 0, false, false},
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint64_t> keys = MakeKeys(c);
    std::vector<uint64_t> expected = keys;
    std::sort(expected.begin(), expected.end());
    SortKeys(keys);
    EXPECT_EQ(keys, expected);
  }
}

TEST(SortKeysTest, FallingRanksAreSortedToo) {
  // The low halves fall: every byte has to be sorted.
  std::vector<uint64_t> keys;
  for (uint32_t i = 0; i < 20000; ++i) keys.push_back(static_cast<uint64_t>(i % 3) << 32 | (20000 - i));
  std::vector<uint64_t> expected = keys;
  std::sort(expected.begin(), expected.end());
  SortKeys(keys);
  EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace zw
