/*
 * Converts both positions from minutes of arc to radians, then picks one of two distance formulas
 * by how far apart the coordinates lie.
 */
#include "mwlist/distance.h"

#include <cmath>

#include "common/portable_math.h"

namespace zw {

double DistanceKm(double lon1, double lat1, double lon2, double lat2) {
  // Equal positions give exactly 0; through the arc cosine, rounding could leave a small distance.
  if (lon1 == lon2 && lat1 == lat2) return 0.0;
  constexpr double kMinutesToDegrees = 1.0 / 60.0;
  const double lonDeg1 = lon1 * kMinutesToDegrees;
  const double latDeg1 = lat1 * kMinutesToDegrees;
  const double lonDeg2 = lon2 * kMinutesToDegrees;
  const double latDeg2 = lat2 * kMinutesToDegrees;
  const double dLon = lonDeg1 - lonDeg2;
  const double dLat = latDeg1 - latDeg2;
  const double p1 = latDeg1 * kDegreesToRadians;
  const double p2 = latDeg2 * kDegreesToRadians;
  const double l1 = lonDeg1 * kDegreesToRadians;
  const double l2 = lonDeg2 * kDegreesToRadians;

  if (std::fabs(dLon) < 180.0 && std::fabs(dLat) < 90.0) {
    const SinCos t1 = PortableSinCos(p1), t2 = PortableSinCos(p2);
    double arc = t1.sin * t2.sin + t1.cos * t2.cos * PortableCos(l1 - l2);
    // Rounding can push the cosine of a very short arc just past 1.
    if (arc > 1.0) arc = 1.0;
    // Nearly opposite points on the equator come close to -1, below which the arc cosine is
    // undefined.
    if (arc < -1.0) arc = -1.0;
    return kEarthRadiusKm * PortableAcos(arc);
  }
  const double dp = p1 - p2;
  // Only the first latitude scales the longitude difference, so swapping the points can change the
  // result.
  const double dl = PortableCos(p1) * (l1 - l2);
  return kEarthRadiusKm * std::sqrt(dp * dp + dl * dl);
}

}  // namespace zw
