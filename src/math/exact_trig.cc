// sin, cos and acos rounded to nearest by evaluation in fixed point with 192,
// 384 and then 1024 fraction bits, taking the next precision while the error
// bound still straddles a rounding boundary. Integer operations only, so
// every build gives the same result; slow, and needed only for the rare
// arguments whose quick estimate lies too close to a boundary.
#include <bit>
#include <cmath>
#include <vector>

#include "math/portable_math_detail.h"
#include "math/portable_math_tables.h"

namespace zw::math_detail {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr int kPrecisions[] = {3, 6, 16};  // fraction words

// Sign and magnitude; w[0] the integer part, w[1..n] the fraction.
struct Fixed {
  bool neg = false;
  std::vector<uint64_t> w;
};

int FracWords(const Fixed& a) { return static_cast<int>(a.w.size()) - 1; }

Fixed Zero(int n) {
  Fixed r;
  r.w.assign(n + 1, 0);
  return r;
}

// 2^(k - 64 n) for 0 <= k < 64.
Fixed Units(int n, int k) {
  Fixed r = Zero(n);
  r.w[n] = uint64_t{1} << k;
  return r;
}

Fixed HalfPi(int n) {
  Fixed r = Zero(n);
  r.w[0] = 1;
  for (int k = 1; k <= n; ++k) r.w[k] = math_tables::kHalfPiFraction[k - 1];
  return r;
}

Fixed Resized(const Fixed& a, int n) {
  Fixed r = Zero(n);
  r.neg = a.neg;
  for (int k = 0; k <= n && k <= FracWords(a); ++k) r.w[k] = a.w[k];
  return r;
}

bool IsZero(const Fixed& a) {
  for (uint64_t w : a.w)
    if (w != 0) return false;
  return true;
}

int CompareMagnitudes(const Fixed& a, const Fixed& b) {
  for (size_t k = 0; k < a.w.size(); ++k)
    if (a.w[k] != b.w[k]) return a.w[k] < b.w[k] ? -1 : 1;
  return 0;
}

Fixed Negated(Fixed a) {
  a.neg = !a.neg;
  return a;
}

Fixed Add(const Fixed& a, const Fixed& b) {
  const int n = FracWords(a);
  Fixed r = Zero(n);
  if (a.neg == b.neg) {
    u128 carry = 0;
    for (int k = n; k >= 0; --k) {
      carry += static_cast<u128>(a.w[k]) + b.w[k];
      r.w[k] = static_cast<uint64_t>(carry);
      carry >>= 64;
    }
    r.neg = a.neg;
    return r;
  }
  const bool aLarger = CompareMagnitudes(a, b) >= 0;
  const Fixed& big = aLarger ? a : b;
  const Fixed& small = aLarger ? b : a;
  uint64_t borrow = 0;
  for (int k = n; k >= 0; --k) {
    const uint64_t x = big.w[k], y = small.w[k];
    r.w[k] = x - y - borrow;
    borrow = (x < y || x - y < borrow) ? 1 : 0;
  }
  r.neg = big.neg;
  return r;
}

Fixed Sub(const Fixed& a, const Fixed& b) { return Add(a, Negated(b)); }

void AddWordAt(std::vector<uint64_t>& p, int k, uint64_t v) {
  for (; v != 0 && k >= 0; --k) {
    const uint64_t s = p[k] + v;
    v = s < v ? 1 : 0;
    p[k] = s;
  }
}

// The product truncated toward zero (below one unit of the last word).
Fixed Mul(const Fixed& a, const Fixed& b) {
  const int n = FracWords(a);
  std::vector<uint64_t> p(2 * n + 2, 0);  // p[k + 1] has weight 2^(-64 k)
  for (int i = 0; i <= n; ++i) {
    if (a.w[i] == 0) continue;
    for (int j = 0; j <= n; ++j) {
      const u128 t = static_cast<u128>(a.w[i]) * b.w[j];
      AddWordAt(p, i + j + 1, static_cast<uint64_t>(t));
      AddWordAt(p, i + j, static_cast<uint64_t>(t >> 64));
    }
  }
  Fixed r;
  r.neg = a.neg != b.neg;
  r.w.assign(p.begin() + 1, p.begin() + n + 2);
  return r;
}

// a / d truncated toward zero, for 0 < d < 2^32.
void DivideBySmall(Fixed& a, uint64_t d) {
  uint64_t rem = 0;
  for (uint64_t& w : a.w) {
    uint64_t hi = (rem << 32) | (w >> 32);
    const uint64_t qHi = hi / d;
    rem = hi % d;
    uint64_t lo = (rem << 32) | (w & 0xFFFFFFFFull);
    const uint64_t qLo = lo / d;
    rem = lo % d;
    w = (qHi << 32) | qLo;
  }
}

double Pow2(int k) { return std::bit_cast<double>(static_cast<uint64_t>(k + 1023) << 52); }

// x exactly where its bits reach, truncated below; |x| < 2^64.
Fixed FromDouble(double x, int n) {
  Fixed r = Zero(n);
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  r.neg = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t m = bits & 0xFFFFFFFFFFFFFull;
  int s = -1074;
  if (biased != 0) {
    m |= uint64_t{1} << 52;
    s = biased - 1075;
  }
  const int shift = s + 64 * n;  // m 2^shift in units of the last word
  if (shift >= 0) {
    const int word = n - shift / 64;
    const u128 t = static_cast<u128>(m) << (shift % 64);
    if (word >= 0) r.w[word] = static_cast<uint64_t>(t);
    if (word >= 1) r.w[word - 1] = static_cast<uint64_t>(t >> 64);
  } else if (shift > -64) {
    r.w[n] = m >> -shift;
  }
  return r;
}

// About a, to some 50 bits; for |a| >= 2^-900.
double Approx(const Fixed& a) {
  const int n = FracWords(a);
  for (int k = 0; k <= n; ++k) {
    if (a.w[k] == 0) continue;
    double v = static_cast<double>(a.w[k]) * Pow2(-64 * k);
    if (k < n && 64 * (k + 1) < 1000) v += static_cast<double>(a.w[k + 1]) * Pow2(-64 * (k + 1));
    return a.neg ? -v : v;
  }
  return 0.0;
}

// A double at least |a|.
double UpperBound(const Fixed& a) {
  const int n = FracWords(a);
  for (int k = 0; k <= n; ++k) {
    if (a.w[k] == 0) continue;
    if (64 * k > 960) return Pow2(-960);
    return (static_cast<double>(a.w[k]) * (1 + 0x1p-50) + 2.0) * Pow2(-64 * k);
  }
  return 0.0;
}

// a rounded to the nearest double (ties to even); |a| >= 2^-900 or zero.
double RoundToDouble(const Fixed& a) {
  const int n = FracWords(a);
  int i = 0;
  while (i <= n && a.w[i] == 0) ++i;
  if (i > n || 64 * i > 900) return a.neg ? -0.0 : 0.0;
  const int lz = std::countl_zero(a.w[i]);
  const uint64_t next = i < n ? a.w[i + 1] : 0;
  const uint64_t top = lz == 0 ? a.w[i] : (a.w[i] << lz) | (next >> (64 - lz));
  bool sticky = lz == 0 ? next != 0 : (next << lz) != 0;
  for (int k = i + 2; k <= n; ++k) sticky = sticky || a.w[k] != 0;
  uint64_t mantissa = top >> 11;
  const bool half = ((top >> 10) & 1) != 0;
  sticky = sticky || (top & 0x3FF) != 0;
  int exponent = 11 - 64 * i - lz;  // weight of the mantissa's last bit
  if (half && (sticky || (mantissa & 1) != 0)) {
    ++mantissa;
    if (mantissa >> 53) {
      mantissa >>= 1;
      ++exponent;
    }
  }
  const double r = static_cast<double>(mantissa) * Pow2(exponent);
  return a.neg ? -r : r;
}

// The double that every value within err of v rounds to, if there is one.
bool RoundsWithin(const Fixed& v, const Fixed& err, double* out) {
  const double lo = RoundToDouble(Sub(v, err));
  const double hi = RoundToDouble(Add(v, err));
  if (lo != hi) return false;
  *out = lo;
  return true;
}

// sin r and cos r by their series, for |r| <= 2, within 2^11 units of the
// last word (plus the error of r).
void SinCosSeries(const Fixed& r, Fixed* sine, Fixed* cosine) {
  const int n = FracWords(r);
  Fixed a = r;
  a.neg = false;
  const Fixed a2 = Mul(a, a);
  Fixed term = a, sum = a;
  for (uint64_t k = 1; !IsZero(term); ++k) {
    term = Mul(term, a2);
    DivideBySmall(term, (2 * k) * (2 * k + 1));
    sum = (k & 1) != 0 ? Sub(sum, term) : Add(sum, term);
  }
  sum.neg = r.neg;
  *sine = sum;
  term = Zero(n);
  term.w[0] = 1;
  sum = term;
  for (uint64_t k = 1; !IsZero(term); ++k) {
    term = Mul(term, a2);
    DivideBySmall(term, (2 * k - 1) * (2 * k));
    sum = (k & 1) != 0 ? Sub(sum, term) : Add(sum, term);
  }
  *cosine = sum;
}

// sin |x| and cos |x| within 2^12 units of the last of n words.
void SinCosOfMagnitude(double x, int n, Fixed* sine, Fixed* cosine) {
  std::vector<uint64_t> u(n);
  TurnFraction(x, n, u.data());
  // 4 u = q + v with |v| <= 1/2: the quadrant and the angle within it.
  unsigned q = static_cast<unsigned>(u[0] >> 62);
  Fixed v = Zero(n);
  for (int k = 0; k < n; ++k) v.w[k + 1] = (u[k] << 2) | (k + 1 < n ? u[k + 1] >> 62 : 0);
  if (v.w[1] >> 63) {  // v - 1: its magnitude is the two's complement of the fraction
    ++q;
    v.neg = true;
    uint64_t carry = 1;
    for (int k = n; k >= 1; --k) {
      v.w[k] = ~v.w[k] + carry;
      carry = (carry != 0 && v.w[k] == 0) ? 1 : 0;
    }
  }
  Fixed s, c;
  SinCosSeries(Mul(v, HalfPi(n)), &s, &c);
  switch (q & 3) {
    case 0: *sine = s; *cosine = c; break;
    case 1: *sine = c; *cosine = Negated(s); break;
    case 2: *sine = Negated(s); *cosine = Negated(c); break;
    default: *sine = Negated(c); *cosine = s; break;
  }
}

double ExactSinOrCos(double x, bool sine) {
  double result = 0;
  for (int n : kPrecisions) {
    Fixed s, c;
    SinCosOfMagnitude(x, n, &s, &c);
    Fixed& v = sine ? s : c;
    if (sine && x < 0) v = Negated(v);
    if (RoundsWithin(v, Units(n, 14), &result)) return result;
    result = RoundToDouble(v);
  }
  return result;
}

}  // namespace

double ExactSin(double x) { return ExactSinOrCos(x, true); }
double ExactCos(double x) { return ExactSinOrCos(x, false); }

// Newton's method on cos y = x from the quick estimate. Each step gains some
// 50 bits (the step uses a double reciprocal of sin y); the error bound comes
// from the residual cos y - x at the current y, so it holds however y was got.
double ExactAcos(double x) {
  constexpr double kPi = 3.14159265358979311600e+00;
  const Estimate start = EstimateAcos(x);
  Fixed y = Add(FromDouble(start.hi, kPrecisions[0]), FromDouble(start.lo, kPrecisions[0]));
  double result = start.hi;
  for (int n : kPrecisions) {
    y = Resized(y, n);
    const Fixed xf = FromDouble(x, n);
    const Fixed halfPi = HalfPi(n);
    const double seriesError = Pow2(14 - 64 * n);
    for (int step = 0; step < 12; ++step) {
      Fixed s, c;
      SinCosSeries(Sub(y, halfPi), &s, &c);  // sin(y - pi/2) = -cos y, cos(y - pi/2) = sin y
      const Fixed residual = Sub(Negated(s), xf);
      const double sinY = Approx(c);
      if (!(sinY > 0)) break;
      const double g = 1 / sinY;
      // |y - acos x| <= |cos y - x| / sin(t) for some t within that distance
      // of y; while that distance is below a thousandth of y and of pi - y,
      // sin t differs from sin y by under 0.2 %.
      const double bound = 1.01 * g * (UpperBound(residual) + seriesError);
      const double yd = Approx(y);
      const double room = yd < kPi - yd ? yd : kPi - yd;
      if (bound <= 0.001 * room) {
        if (RoundsWithin(y, Add(FromDouble(bound, n), Units(n, 0)), &result)) return result;
      }
      y = Add(y, Mul(residual, FromDouble(g, n)));
    }
    result = RoundToDouble(y);
  }
  return result;
}

}  // namespace zw::math_detail
