/*
 * Turns positions in minutes of arc into kilometres with portable trigonometry. Work that depends
 * on one end alone is done when that end is built, so a search can reuse it against many others.
 * Whole-minute latitudes take their sine and cosine from a shared table, with the same bits as
 * direct computation.
 */
#include "math/distance.h"

#include <cmath>
#include <vector>

namespace zw {

namespace {
constexpr double kMinutesToDegrees = 1.0 / 60.0;
}  // namespace

DistanceEnd MakeDistanceEnd(double lon, double lat, SinCos latitude) {
  return {lon, lat, lon * kMinutesToDegrees, lat * kMinutesToDegrees, latitude};
}

DistanceEnd MakeDistanceEnd(double lon, double lat) {
  return MakeDistanceEnd(lon, lat, PortableSinCos((lat * kMinutesToDegrees) * kDegreesToRadians));
}

namespace {

constexpr int kGlobeLatitudeMax = 5400;

// The latitudes' sines and cosines as MakeDistanceEnd gives them.
class GlobeLatitudes {
 public:
  GlobeLatitudes() : table_(2 * kGlobeLatitudeMax + 1) {
    // Latitude y sits at index y + 5400, so -5400 maps to 0 and 5400 to 10800, the last entry.
    for (int y = -kGlobeLatitudeMax; y <= kGlobeLatitudeMax; ++y)
      table_[static_cast<size_t>(y + kGlobeLatitudeMax)] = MakeDistanceEnd(0.0, y).latitude;
  }
  const SinCos& operator[](int y) const { return table_[static_cast<size_t>(y + kGlobeLatitudeMax)]; }

 private:
  std::vector<SinCos> table_;
};

}  // namespace

DistanceEnd GlobeDistanceEnd(int x, int y) {
  // The table lookup has no bounds check, so latitudes outside it are computed directly.
  if (y < -kGlobeLatitudeMax || y > kGlobeLatitudeMax) return MakeDistanceEnd(x, y);
  static const GlobeLatitudes latitudes;  // constant once made
  return MakeDistanceEnd(x, y, latitudes[y]);
}

double DistanceKm(const DistanceEnd& a, const DistanceEnd& b) {
  if (a.lon == b.lon && a.lat == b.lat) return 0.0;
  const double dLon = a.lonDeg - b.lonDeg;
  const double dLat = a.latDeg - b.latDeg;
  const double l1 = a.lonDeg * kDegreesToRadians;
  const double l2 = b.lonDeg * kDegreesToRadians;

  // Longitudes -10790 and 10790 differ by about 359.67 degrees, so they skip this branch.
  if (std::fabs(dLon) < 180.0 && std::fabs(dLat) < 90.0) {
    const SinCos& t1 = a.latitude;
    const SinCos& t2 = b.latitude;
    double arc = t1.sin * t2.sin + t1.cos * t2.cos * PortableCos(l1 - l2);
    // Rounding can push the cosine of a very short arc just past 1.
    if (arc > 1.0) arc = 1.0;
    // PortableAcos returns NaN outside [-1, 1].
    if (arc < -1.0) arc = -1.0;
    return kEarthRadiusKm * PortableAcos(arc);
  }
  const double dp = a.latDeg * kDegreesToRadians - b.latDeg * kDegreesToRadians;
  // Only a's latitude scales the longitude difference, so swapping the ends can change this
  // result.
  const double dl = PortableCos(a.latDeg * kDegreesToRadians) * (l1 - l2);
  return kEarthRadiusKm * std::sqrt(dp * dp + dl * dl);
}

double DistanceKm(double lon1, double lat1, double lon2, double lat2) {
  return DistanceKm(MakeDistanceEnd(lon1, lat1), MakeDistanceEnd(lon2, lat2));
}

}  // namespace zw
