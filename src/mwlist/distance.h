// Distance between two transmitter positions given in minutes of arc.
#pragma once

namespace zw {

constexpr double kEarthRadiusKm = 6378.137;
constexpr double kDegreesToRadians = 0.017453292519943295;

/// Kilometres between (lon1, lat1) and (lon2, lat2): the great circle by the
/// spherical law of cosines while the two points lie less than 180 degrees of
/// longitude and 90 degrees of latitude apart, a plane approximation beyond.
/// The same bits on every build (no platform trigonometry).
double DistanceKm(double lon1, double lat1, double lon2, double lat2);

}  // namespace zw
