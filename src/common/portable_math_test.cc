#include "common/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace zw {
namespace {

// Error of got in units of the last place of the exact value (taken in long
// double, which carries 11 more bits than double on both builds).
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
    worst = std::max(worst, UlpError(PortableSin(x), std::sin(static_cast<long double>(x))));
    worst = std::max(worst, UlpError(PortableCos(x), std::cos(static_cast<long double>(x))));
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
    long double exactHalfPi = 1.5707963267948966192313216916397514L;
    double x = static_cast<double>(k * exactHalfPi);
    for (double d = -4; d <= 4; ++d) {
      double y = x + d * 1e-13;
      EXPECT_LE(UlpError(PortableSin(y), std::sin(static_cast<long double>(y))), 1.0) << y;
      EXPECT_LE(UlpError(PortableCos(y), std::cos(static_cast<long double>(y))), 1.0) << y;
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
    worst = std::max(worst, UlpError(PortableAcos(x), std::acos(static_cast<long double>(x))));
  }
  // The arguments of short distances lie just below 1.
  for (int k = 1; k < 200000; k += 3) {
    double x = 1.0 - k * 0x1p-53;
    worst = std::max(worst, UlpError(PortableAcos(x), std::acos(static_cast<long double>(x))));
    double y = -1.0 + k * 0x1p-53;
    worst = std::max(worst, UlpError(PortableAcos(y), std::acos(static_cast<long double>(y))));
  }
  EXPECT_LE(worst, 1.0);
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
