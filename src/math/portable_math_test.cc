#include "math/portable_math.h"

#include "math/portable_math_hard_cases.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace zw {
namespace {

// Reference values in long double (64-bit significand on both builds), made
// here from + - * / and sqrt only: the platforms' long double sine is no
// reference near the multiples of pi (x87 fsin reduces with a 66-bit pi).
constexpr long double kHalfPi1 = 0x6487ed51p-30L;  // pi/2 in three parts; the first two
constexpr long double kHalfPi2 = 0x2168c235p-63L;  // have 32 bits, so k * part is exact
constexpr long double kHalfPi3 = -2.50827880633416601177866354016537850691683e-20L;
constexpr long double kPiL = 3.14159265358979323846264338327950288L;

// sin (odd = true) or cos of |r| <= pi/4 by its Taylor series.
long double Series(long double r, bool odd) {
  long double term = odd ? r : 1.0L, sum = term;
  for (int n = 2; n < 30; n += 2) {
    term = -term * r * r / ((odd ? n : n - 1) * (odd ? n + 1 : n) * 1.0L);
    sum += term;
  }
  return sum;
}

long double RefSinCos(long double x, bool sine) {
  long double k = x / (kHalfPi1 + kHalfPi2);
  k = k < 0 ? -static_cast<long double>(static_cast<long long>(-k + 0.5L))
            : static_cast<long double>(static_cast<long long>(k + 0.5L));
  long double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  long long q = static_cast<long long>(k) + (sine ? 0 : 1);
  switch (((q % 4) + 4) % 4) {
    case 0: return Series(r, true);
    case 1: return Series(r, false);
    case 2: return -Series(r, true);
    default: return -Series(r, false);
  }
}
long double RefSin(long double x) { return RefSinCos(x, true); }
long double RefCos(long double x) { return RefSinCos(x, false); }

// asin of |s| <= 0.75 by Newton's method on RefSin.
long double RefAsin(long double s) {
  long double t = s;
  for (int i = 0; i < 8; ++i) t -= (RefSin(t) - s) / RefCos(t);
  return t;
}

long double RefAcos(double x) {
  long double v = x;
  if (v > 0.5L) return 2.0L * RefAsin(std::sqrt((1.0L - v) / 2.0L));
  if (v < -0.5L) return kPiL - 2.0L * RefAsin(std::sqrt((1.0L + v) / 2.0L));
  return kPiL / 2.0L - RefAsin(v);
}

// Error of got in units of the last place of the exact value.
double UlpError(double got, long double exact) {
  double nearest = static_cast<double>(exact);
  double ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
  if (ulp == 0 || std::isinf(ulp)) return 0;
  return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

double MaxSinCosError(double from, double to, int steps, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(from, to);
  double worst = 0;
  for (int i = 0; i < steps; ++i) {
    double x = u(rng);
    worst = std::max(worst, UlpError(PortableSin(x), RefSin(x)));
    worst = std::max(worst, UlpError(PortableCos(x), RefCos(x)));
  }
  return worst;
}

TEST(PortableMath, SinCosWithinOneUlpOverTheAnglesInUse) {
  std::mt19937_64 rng(20240611);
  // Latitudes and longitudes (up to the 16-bit minute range), their differences,
  // and a few near the multiples of pi/2 where the reduction must be exact.
  EXPECT_LE(MaxSinCosError(-0.8, 0.8, 100000, rng), 1.0);
  EXPECT_LE(MaxSinCosError(-10.0, 10.0, 200000, rng), 1.0);
  EXPECT_LE(MaxSinCosError(-1000.0, 1000.0, 50000, rng), 1.0);
  for (int k = -12; k <= 12; ++k) {
    double x = static_cast<double>(k * (kHalfPi1 + kHalfPi2));
    for (double d = -4; d <= 4; ++d) {
      double y = x + d * 1e-13;
      EXPECT_LE(UlpError(PortableSin(y), RefSin(y)), 1.0) << y;
      EXPECT_LE(UlpError(PortableCos(y), RefCos(y)), 1.0) << y;
    }
  }
}

TEST(PortableMath, SinCosOfDegreesMatchTheLibraryClosely) {
  // Every whole minute of a full turn and a half, as the distances use them.
  for (int m = -32768; m <= 32767; m += 7) {
    double rad = m * (1.0 / 60.0) * 0.017453292519943295;
    EXPECT_NEAR(PortableSin(rad), std::sin(rad), 2.3e-16) << m;
    EXPECT_NEAR(PortableCos(rad), std::cos(rad), 2.3e-16) << m;
  }
}

TEST(PortableMath, AcosWithinOneUlpIncludingNearOne) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  double worst = 0;
  for (int i = 0; i < 200000; ++i) {
    double x = u(rng);
    worst = std::max(worst, UlpError(PortableAcos(x), RefAcos(x)));
  }
  // The arguments of short distances lie just below 1.
  for (int k = 1; k < 200000; k += 3) {
    double x = 1.0 - k * 0x1p-53;
    worst = std::max(worst, UlpError(PortableAcos(x), RefAcos(x)));
    double y = -1.0 + k * 0x1p-53;
    worst = std::max(worst, UlpError(PortableAcos(y), RefAcos(y)));
  }
  EXPECT_LE(worst, 1.0);
}

TEST(PortableMath, ArgumentsNextToARoundingMidpoint) {
  // These need the multi-precision evaluation; every build must round them
  // the same way, to the nearest double.
  for (const math_test::HardCase& c : math_test::kHardCases) {
    double got;
    if (c.f == math_test::HardCase::kAcos) {
      got = PortableAcos(c.x);
    } else {
      got = c.f == math_test::HardCase::kSin ? PortableSin(c.x) : PortableCos(c.x);
      const SinCos both = PortableSinCos(c.x);
      EXPECT_EQ(c.f == math_test::HardCase::kSin ? both.sin : both.cos, c.rounded) << std::hexfloat << c.x;
    }
    EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(c.rounded)) << std::hexfloat << c.x;
  }
}

TEST(PortableMath, SinCosGivesTheSameBitsAsSinAndCos) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-20.0, 20.0);
  for (int i = 0; i < 100000; ++i) {
    double x = i < 50000 ? u(rng) : std::ldexp(u(rng), static_cast<int>(rng() % 80) - 40);
    const SinCos both = PortableSinCos(x);
    ASSERT_EQ(std::bit_cast<uint64_t>(both.sin), std::bit_cast<uint64_t>(PortableSin(x))) << std::hexfloat << x;
    ASSERT_EQ(std::bit_cast<uint64_t>(both.cos), std::bit_cast<uint64_t>(PortableCos(x))) << std::hexfloat << x;
  }
  EXPECT_TRUE(std::isnan(PortableSinCos(INFINITY).sin));
  EXPECT_TRUE(std::isnan(PortableSinCos(NAN).cos));
  EXPECT_EQ(std::bit_cast<uint64_t>(PortableSinCos(-0.0).sin), std::bit_cast<uint64_t>(-0.0));
}

TEST(PortableMath, SpecialArguments) {
  EXPECT_EQ(PortableSin(0.0), 0.0);
  EXPECT_EQ(PortableCos(0.0), 1.0);
  EXPECT_EQ(PortableAcos(1.0), 0.0);
  EXPECT_DOUBLE_EQ(PortableAcos(-1.0), 3.141592653589793);
  EXPECT_DOUBLE_EQ(PortableAcos(0.0), 1.5707963267948966);
  EXPECT_TRUE(std::isnan(PortableAcos(1.0000000000000002)));
  EXPECT_TRUE(std::isnan(PortableAcos(-1.5)));
  EXPECT_TRUE(std::isnan(PortableSin(INFINITY)));
  EXPECT_TRUE(std::isnan(PortableCos(NAN)));
}

}  // namespace
}  // namespace zw
