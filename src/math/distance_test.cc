#include "math/distance.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace zw {
namespace {

// The same formula in long double with the platform's functions: an
// independent value to compare with.
long double Reference(long double lon1, long double lat1, long double lon2, long double lat2) {
  const long double k = 3.14159265358979323846264338327950288L / 180.0L / 60.0L;
  long double p1 = lat1 * k, p2 = lat2 * k, l1 = lon1 * k, l2 = lon2 * k;
  long double a = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(l1 - l2);
  if (a > 1) a = 1;
  return 6378.137L * std::acos(a);
}

TEST(DistanceKm, KnownDistances) {
  // One degree of latitude on a meridian; one degree of longitude at 60 degrees
  // and at the equator; two and three minutes near 50 degrees north.
  EXPECT_NEAR(DistanceKm(600, -3000, 600, -3060), 111.32, 0.01);
  EXPECT_NEAR(DistanceKm(600, -3600, 660, -3600), 55.66, 0.01);
  EXPECT_NEAR(DistanceKm(600, 0, 660, 0), 111.32, 0.01);
  EXPECT_NEAR(DistanceKm(600, -3000, 602, -3000), 2.39, 0.01);
  EXPECT_NEAR(DistanceKm(600, -3000, 600, -3003), 5.57, 0.01);
  // The sign of the latitude does not matter.
  EXPECT_EQ(DistanceKm(600, 3600, 660, 3600), DistanceKm(600, -3600, 660, -3600));
  EXPECT_EQ(DistanceKm(1234, -2000, 1234, -2000), 0.0);
}

TEST(DistanceKm, NearlyEqualPositionsGiveZeroNotNaN) {
  // The cosine of this arc rounds to just above 1.
  EXPECT_EQ(DistanceKm(1000, -5232, 1000 + 1e-7, -5232 + 1e-7), 0.0);
  EXPECT_EQ(DistanceKm(1000, -4504, 1000 + 1e-5, -4504 + 1e-5), 0.0);
}

TEST(DistanceKm, AgreesWithAnIndependentComputation) {
  for (int lat = -5340; lat <= 5340; lat += 377) {
    for (int lon = -10740; lon <= 10740; lon += 1013) {
      for (double dx : {0.5, 3.0, 41.0}) {
        double got = DistanceKm(lon, lat, lon + dx, lat - dx / 2);
        long double want = Reference(lon, lat, lon + dx, lat - dx / 2);
        // The arc cosine of a value near 1 amplifies the last bit of its argument.
        EXPECT_NEAR(got, static_cast<double>(want), 2e-6 * static_cast<double>(want) + 1e-9) << lon << " " << lat;
      }
    }
  }
}

TEST(DistanceKm, MirrorPositionsTie) {
  // Two points one each side of a position at the same offset: their distances
  // must be equal, or which one is nearer depends on rounding.
  for (int lat = -5000; lat <= 5000; lat += 250) {
    EXPECT_EQ(DistanceKm(1000, lat, 997, lat), DistanceKm(1000, lat, 1003, lat)) << lat;
    EXPECT_EQ(DistanceKm(1000, lat, 997, lat), DistanceKm(997, lat, 1000, lat)) << lat;
  }
}

TEST(DistanceKm, StationMidwayOnAMeridianTies) {
  // A station at 34 03' between cities at 34 02' and 34 04' on its meridian:
  // both distances are one minute of arc exactly, and with correctly rounded
  // trigonometry they come out the same, so the strict "<" keeps the first.
  for (int lon = -10800; lon <= 10800; lon += 7) {
    for (int sign : {1, -1}) {
      EXPECT_EQ(DistanceKm(lon, sign * 2043, lon, sign * 2042), DistanceKm(lon, sign * 2043, lon, sign * 2044))
          << lon << " " << sign;
    }
  }
}

TEST(DistanceKm, PlaneApproximationBeyondHalfTheGlobe) {
  // Across the 180-degree meridian the longitudes differ by more than 180
  // degrees: R * |cos(lat1) * (lon1 - lon2)| in radians.
  const double k = 0.017453292519943295 / 60.0;
  double want = 6378.137 * std::cos(-600 * k) * (21580 * k);
  EXPECT_NEAR(DistanceKm(-10790, -600, 10790, -600), want, 1e-6);
  // Latitudes 90 degrees or more apart also take it.
  double dp = (-2700 - 2700) * k;
  double dl = std::cos(-2700 * k) * (60 * k);
  EXPECT_NEAR(DistanceKm(660, -2700, 600, 2700), 6378.137 * std::sqrt(dp * dp + dl * dl), 1e-6);
}

TEST(DistanceKm, SameBitsOnEveryBuild) {
  // These bits come from the portable trigonometry; a build that uses the
  // platform's functions instead differs in some of them.
  struct Golden {
    double lon1, lat1, lon2, lat2;
    uint64_t bits;
  };
  const Golden kGolden[] = {
      {600, -3000, 600, -3060, 0x405bd47289831bddull},
      {600, -3600, 660, -3600, 0x404bd4612cdbd237ull},
      {600, -3000, 602, -3000, 0x400314ce91f3c510ull},
      {600, -3000, 600, -3003, 0x4016438ed46996f9ull},
      {2256, -3345, 2257, -3345, 0x3ff0b4fc568bfbe0ull},
      {8400, 2031, 8401, 2031, 0x3ff8a74ceff0de98ull},
      {13000, -2000, 13000.5, -2000.25, 0x3fece736abfc2f43ull},
      {-10790, -600, 10790, -600, 0x40e340b49eaa07eaull},
  };
  for (const Golden& g : kGolden)
    EXPECT_EQ(std::bit_cast<uint64_t>(DistanceKm(g.lon1, g.lat1, g.lon2, g.lat2)), g.bits)
        << g.lon1 << " " << g.lat1 << " " << g.lon2 << " " << g.lat2;
}

TEST(GlobeDistanceEnd, TheTableGivesTheSameBits) {
  auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
  for (int y = -5410; y <= 5410; ++y) {
    const DistanceEnd a = GlobeDistanceEnd(-7, y), b = MakeDistanceEnd(-7, y);
    ASSERT_EQ(bits(a.latitude.sin), bits(b.latitude.sin)) << y;
    ASSERT_EQ(bits(a.latitude.cos), bits(b.latitude.cos)) << y;
    ASSERT_EQ(bits(a.latDeg), bits(b.latDeg)) << y;
    ASSERT_EQ(bits(a.lonDeg), bits(b.lonDeg)) << y;
  }
  for (int y : {-32768, -5401, 5401, 32767})
    EXPECT_EQ(bits(GlobeDistanceEnd(3, y).latitude.sin), bits(MakeDistanceEnd(3, y).latitude.sin)) << y;
}

}  // namespace
}  // namespace zw
