// Distance between two transmitter positions given in minutes of arc.
#pragma once

#include "math/portable_math.h"

namespace zw {

constexpr double kEarthRadiusKm = 6378.137;
constexpr double kDegreesToRadians = 0.017453292519943295;

/// Kilometres between (lon1, lat1) and (lon2, lat2): the great circle by the
/// spherical law of cosines while the two points lie less than 180 degrees of
/// longitude and 90 degrees of latitude apart, a plane approximation beyond.
/// The same bits on every build (no platform trigonometry).
double DistanceKm(double lon1, double lat1, double lon2, double lat2);

/// One end of a distance with what DistanceKm works out from it alone, for
/// searches that measure from one position to many.
struct DistanceEnd {
  double lon, lat;        // minutes, as given
  double lonDeg, latDeg;  // degrees
  SinCos latitude;        // of the latitude in radians
};
DistanceEnd MakeDistanceEnd(double lon, double lat);
/// The end with the sine and cosine of its latitude already known (as
/// MakeDistanceEnd gives them).
DistanceEnd MakeDistanceEnd(double lon, double lat, SinCos latitude);
/// MakeDistanceEnd(x, y) for a whole-minute latitude on the globe
/// (|y| <= 5400), with the latitude's sine and cosine from a table that is
/// worked out once, on the first call.
DistanceEnd GlobeDistanceEnd(int x, int y);
/// DistanceKm(a.lon, a.lat, b.lon, b.lat), bit for bit.
double DistanceKm(const DistanceEnd& a, const DistanceEnd& b);

}  // namespace zw
