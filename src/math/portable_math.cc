// Each function first makes a quick estimate in double-double arithmetic with
// a bound on its error (about 2^-68 of the value). When every value within the
// bound rounds to the same double, that double is the correctly rounded
// result; otherwise (a few arguments in ten thousand) exact_trig.cc decides
// in multiple precision. Only +, -, *, /, sqrt and integer operations are
// used, all of which give the same bits on every build.
#include "math/portable_math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "math/double_double.h"
#include "math/portable_math_detail.h"
#include "math/portable_math_tables.h"

namespace zw {

namespace math_detail {

namespace {

using dd::DD;
__extension__ typedef unsigned __int128 u128;

constexpr uint64_t kMantissaBits = (uint64_t{1} << 52) - 1;

// 2^k for -1022 <= k <= 1023.
double Pow2(int k) { return std::bit_cast<double>(static_cast<uint64_t>(k + 1023) << 52); }

// v 2^-116 for v < 2^116, as hi + lo to 106 bits.
DD FromFixed116(u128 v) {
  if (v == 0) return {0.0, 0.0};
  const uint64_t top = static_cast<uint64_t>(v >> 64);
  const int lz = top != 0 ? std::countl_zero(top) : 64 + std::countl_zero(static_cast<uint64_t>(v));
  const u128 w = v << lz;
  const uint64_t hi = static_cast<uint64_t>(w >> 75);
  const uint64_t lo = static_cast<uint64_t>(w >> 22) & ((uint64_t{1} << 53) - 1);
  return {static_cast<double>(hi) * Pow2(-41 - lz), static_cast<double>(lo) * Pow2(-94 - lz)};
}

// sin and cos of a + b from sin a, cos a and |b| <= pi/4096. Where sin(a + b)
// is small, so is sin a (at most twice it), and so the terms beyond sin a +
// b cos a, below 2^-20 of it, need only plain doubles; likewise for cos.
template <bool kSine, bool kCosine>
void AddAngle(DD sa, DD ca, DD b, DD* sine, DD* cosine) {
  using namespace dd;
  constexpr double k6 = 1.0 / 6, k120 = 1.0 / 120, k5040 = 1.0 / 5040, k24 = 1.0 / 24, k720 = 1.0 / 720;
  const double z = b.hi * b.hi;
  const double sb = -(b.hi * z) * (k6 - z * (k120 - z * k5040));  // sin b - b
  const double vb = z * (0.5 - z * (k24 - z * k720));              // 1 - cos b
  if (kSine) {  // sin a cos b + cos a sin b
    const DD p = Mul(ca, b);
    const DD s = TwoSum(sa.hi, p.hi);
    *sine = FastTwoSum(s.hi, s.lo + ((sa.lo + p.lo) + (ca.hi * sb - sa.hi * vb)));
  }
  if (kCosine) {  // cos a cos b - sin a sin b
    const DD p = Mul(sa, b);
    const DD c = TwoSum(ca.hi, -p.hi);
    *cosine = FastTwoSum(c.hi, c.lo + ((ca.lo - p.lo) - (sa.hi * sb + ca.hi * vb)));
  }
}

Estimate WithBound(DD v) {
  // 2^-68 of the value covers the evaluation (below 2^-70); 2^-124 covers
  // the reduction (below 2^-126 radians).
  return {v.hi, v.lo, std::fabs(v.hi) * 0x1p-68 + 0x1p-124};
}

template <bool kSine, bool kCosine>
void Estimates(double x, Estimate* sine, Estimate* cosine) {
  // |x| = 2 pi i / 4096 + b (whole turns aside) with |b| <= pi/4096 (and a
  // little), b to 2^-130 or better.
  unsigned i;
  DD b;
  const double ax = std::fabs(x);
  if (ax < 4096) {  // by a four-part constant (Cody and Waite)
    using namespace dd;
    constexpr double kRound = 0x1.8p52;  // adding and taking it away rounds to an integer
    const double whole = (ax * math_tables::kTurns4096 + kRound) - kRound;  // below 2^22
    i = static_cast<unsigned>(static_cast<int64_t>(whole));
    const double* c = math_tables::kTwoPiOver4096Parts;
    const double r0 = ax - whole * c[0];  // the product and the difference are exact
    const DD r1 = TwoSum(r0, -(whole * c[1]));
    const DD r2 = TwoSum(r1.hi, -(whole * c[2]));
    b = TwoSum(r2.hi, (r1.lo + r2.lo) - whole * c[3]);
  } else {  // by the bits of 1/(2 pi) that matter
    uint64_t u[2];
    TurnFraction(ax, 2, u);
    i = static_cast<unsigned>(u[0] >> 52);
    u128 fraction = (static_cast<u128>(u[0] & kMantissaBits) << 64) | u[1];  // units of 2^-116
    bool negative = false;
    if (fraction >> 115) {
      ++i;
      fraction = (u128{1} << 116) - fraction;
      negative = true;
    }
    b = dd::Mul(FromFixed116(fraction), DD{math_tables::kTwoPiOver4096Hi, math_tables::kTwoPiOver4096Lo});
    if (negative) b = dd::Neg(b);
  }
  // i = 1024 q + j: the quadrant q, and the angle 2 pi j / 4096 from the
  // table, whose second half mirrors the first.
  i &= 4095;
  const unsigned q = i >> 10, j = i & 1023;
  const double* t = math_tables::kSinCosTable[j <= 512 ? j : 1024 - j];
  const DD first{t[0], t[1]}, second{t[2], t[3]};
  const DD sa = j <= 512 ? first : second, ca = j <= 512 ? second : first;
  DD s{}, c{};
  if (kSine && kCosine) {
    AddAngle<true, true>(sa, ca, b, &s, &c);
  } else if (kSine == ((q & 1) == 0)) {  // the quadrant turns sin into cos and back
    AddAngle<true, false>(sa, ca, b, &s, &c);
  } else {
    AddAngle<false, true>(sa, ca, b, &s, &c);
  }
  DD sinX, cosX;
  switch (q) {
    case 0: sinX = s; cosX = c; break;
    case 1: sinX = c; cosX = dd::Neg(s); break;
    case 2: sinX = dd::Neg(s); cosX = dd::Neg(c); break;
    default: sinX = dd::Neg(c); cosX = s; break;
  }
  if (x < 0) sinX = dd::Neg(sinX);
  if (kSine) *sine = WithBound(sinX);
  if (kCosine) *cosine = WithBound(cosX);
}

// acos to about one unit in the last place (rational approximations on three
// ranges); the start of the Newton step below.
double AcosApprox(double x) {
  constexpr double kPi = 3.14159265358979311600e+00;
  constexpr double kPio2Hi = 1.57079632679489655800e+00;
  constexpr double kPio2Lo = 6.12323399573676603587e-17;
  constexpr double pS0 = 1.66666666666666657415e-01;
  constexpr double pS1 = -3.25565818622400915405e-01;
  constexpr double pS2 = 2.01212532134862925881e-01;
  constexpr double pS3 = -4.00555345006794114027e-02;
  constexpr double pS4 = 7.91534994289814532176e-04;
  constexpr double pS5 = 3.47933107596021167570e-05;
  constexpr double qS1 = -2.40339491173441421878e+00;
  constexpr double qS2 = 2.02094576023350569471e+00;
  constexpr double qS3 = -6.88283971605453293030e-01;
  constexpr double qS4 = 7.70381505559019352791e-02;
  // asin(sqrt(z)) / sqrt(z) - 1 ~ z * P(z) / Q(z)
  auto ratio = [&](double z) {
    double p = z * (pS0 + z * (pS1 + z * (pS2 + z * (pS3 + z * (pS4 + z * pS5)))));
    double q = 1.0 + z * (qS1 + z * (qS2 + z * (qS3 + z * qS4)));
    return p / q;
  };
  if (std::fabs(x) < 0.5) {
    if (std::fabs(x) <= 0x1p-57) return kPio2Hi + kPio2Lo;
    double r = ratio(x * x);
    return kPio2Hi - (x - (kPio2Lo - x * r));
  }
  if (x < 0) {  // acos(x) = pi - 2 asin(sqrt((1 + x) / 2))
    double z = (1.0 + x) * 0.5;
    double s = std::sqrt(z);
    double w = ratio(z) * s - kPio2Lo;
    return kPi - 2.0 * (s + w);
  }
  // acos(x) = 2 asin(sqrt((1 - x) / 2)), with sqrt split into head and tail
  double z = (1.0 - x) * 0.5;
  double s = std::sqrt(z);
  double df = std::bit_cast<double>(std::bit_cast<uint64_t>(s) & 0xFFFFFFFF00000000ull);
  double c = (z - df * df) / (s + df);
  double w = ratio(z) * s + c;
  return 2.0 * (df + w);
}

}  // namespace

bool Decided(const Estimate& e) {
  const uint64_t bits = std::bit_cast<uint64_t>(e.hi) & 0x7FFFFFFFFFFFFFFFull;
  const int biased = static_cast<int>(bits >> 52);
  if (biased < 64 || biased > 2000) return false;
  double half = Pow2(biased - 1023 - 53);  // half a unit in the last place
  if ((bits & kMantissaBits) == 0) half *= 0.5;  // the spacing below a power of two
  // |lo| + err rounds up to half only if it reaches it.
  return std::fabs(e.lo) + e.err < half;
}

void EstimateSinCos(double x, Estimate* sine, Estimate* cosine) { Estimates<true, true>(x, sine, cosine); }

// y0 = acos |x| to about 2^-52, then one Newton step on cos y = |x|:
// y = y0 + (cos y0 - |x|) / sin y0, with cos y0 - |x| = (1 - |x|) - 2 sin^2(y0/2)
// so that nothing cancels near |x| = 1, and acos x = pi - acos |x| for x < 0.
// The step leaves below 2^-100 y of the start's error; the estimate of
// sin(y0/2) adds up to 2^-67.6 y and 2^-122 (the error of the residual over
// sin y0 is at most 2 tan(y0/2) times the relative error of sin(y0/2)).
Estimate EstimateAcos(double x) {
  using namespace dd;
  const double ax = std::fabs(x);
  const double y0 = AcosApprox(ax);
  Estimate s{};
  Estimates<true, false>(0.5 * y0, &s, nullptr);
  const DD half{s.hi, s.lo};
  DD vers = Mul(half, half);
  vers = {2 * vers.hi, 2 * vers.lo};
  const DD residual = Add(TwoSum(1.0, -ax), Neg(vers));
  // sin y0 to some 50 bits suffices: sin(acos x) = sqrt((1 - x)(1 + x)).
  const double sinY0 = std::sqrt((1 - ax) * (1 + ax));
  DD y = TwoSum(y0, residual.hi / sinY0);
  if (x < 0) y = Add({math_tables::kPiHi, math_tables::kPiLo}, Neg(y));
  return {y.hi, y.lo, std::fabs(y.hi) * 0x1p-67 + 0x1p-120};
}

}  // namespace math_detail

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Below this, sin x rounds to x and cos x to 1 (x^2 / 6 < 2^-55 and x^2 / 2 < 2^-55).
constexpr double kTiny = 0x1p-27;

}  // namespace

double PortableSin(double x) {
  if (!std::isfinite(x)) return kNaN;
  if (std::fabs(x) < kTiny) return x;
  math_detail::Estimate s;
  math_detail::Estimates<true, false>(x, &s, nullptr);
  return math_detail::Decided(s) ? s.hi : math_detail::ExactSin(x);
}

double PortableCos(double x) {
  if (!std::isfinite(x)) return kNaN;
  if (std::fabs(x) < kTiny) return 1.0;
  math_detail::Estimate c;
  math_detail::Estimates<false, true>(x, nullptr, &c);
  return math_detail::Decided(c) ? c.hi : math_detail::ExactCos(x);
}

SinCos PortableSinCos(double x) {
  if (!std::isfinite(x)) return {kNaN, kNaN};
  if (std::fabs(x) < kTiny) return {x, 1.0};
  math_detail::Estimate s, c;
  math_detail::EstimateSinCos(x, &s, &c);
  return {math_detail::Decided(s) ? s.hi : math_detail::ExactSin(x),
          math_detail::Decided(c) ? c.hi : math_detail::ExactCos(x)};
}

double PortableAcos(double x) {
  if (!(std::fabs(x) <= 1.0)) return kNaN;
  if (x == 1.0) return 0.0;
  if (x == -1.0) return math_tables::kPiHi;
  const math_detail::Estimate y = math_detail::EstimateAcos(x);
  return math_detail::Decided(y) ? y.hi : math_detail::ExactAcos(x);
}

}  // namespace zw
