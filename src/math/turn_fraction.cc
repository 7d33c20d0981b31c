// Reduction of an angle to a fraction of a turn by the bits of 1/(2 pi) (the
// method of Payne and Hanek): only the bits of 1/(2 pi) that reach the
// fraction are multiplied in, so the result is exact to the last word for
// every double, and made of integer operations only.
#include <bit>

#include "math/portable_math_detail.h"
#include "math/portable_math_tables.h"

namespace zw::math_detail {

namespace {

__extension__ typedef unsigned __int128 u128;

// The 64 bits of a[0..count) (most significant word first) that start offset
// bits below its top; bits outside the array count as zero.
uint64_t BitsAt(const uint64_t* a, int count, int offset) {
  const int i = offset >> 6;  // rounds toward minus infinity
  const int b = offset & 63;
  auto word = [&](int k) { return k >= 0 && k < count ? a[k] : uint64_t{0}; };
  if (b == 0) return word(i);
  return (word(i) << b) | (word(i + 1) >> (64 - b));
}

}  // namespace

void TurnFraction(double x, int words, uint64_t* out) {
  constexpr int kTableWords = sizeof(math_tables::kInvTwoPi) / sizeof(uint64_t);
  const uint64_t bits = std::bit_cast<uint64_t>(x) & 0x7FFFFFFFFFFFFFFFull;
  const int biased = static_cast<int>(bits >> 52);
  uint64_t m = bits & 0xFFFFFFFFFFFFFull;
  int s = -1074;
  if (biased != 0) {
    m |= uint64_t{1} << 52;
    s = biased - 1075;
  }
  // |x| = m 2^s. The bits of 1/(2 pi) above position p = max(s, 0) give whole
  // turns only; the next 64 (words + 1) bits give the fraction, and the rest
  // add less than 2^(53 - 64 (words + 1)).
  const int p = s > 0 ? s : 0;
  const int windowWords = words + 1;
  uint64_t window[19];
  for (int k = 0; k < windowWords; ++k) window[k] = BitsAt(math_tables::kInvTwoPi, kTableWords, p + 64 * k);
  uint64_t product[20];
  u128 carry = 0;
  for (int k = windowWords - 1; k >= 0; --k) {
    carry += static_cast<u128>(m) * window[k];
    product[k + 1] = static_cast<uint64_t>(carry);
    carry >>= 64;
  }
  product[0] = static_cast<uint64_t>(carry);
  // |x| / (2 pi) = whole turns + product 2^(s - p - 64 windowWords).
  const int point = 64 + (s < 0 ? s : 0);
  for (int k = 0; k < words; ++k) out[k] = BitsAt(product, windowWords + 1, point + 64 * k);
}

}  // namespace zw::math_detail
