// The map's projection and colours: plate carrée at 4 pixels per degree,
// longitude -180 at the left edge, latitude 90 north at the top.
#pragma once

namespace zw::tool {

constexpr int kPixelsPerDegree = 4;
constexpr int kMapWidth = 360 * kPixelsPerDegree;
constexpr int kMapHeight = 180 * kPixelsPerDegree;
constexpr int kLegendHeight = 90;
constexpr double kDotRadius = 3.5;
constexpr const char* kSeaColour = "#eef4f8";
constexpr const char* kLandColour = "#ddd6c1";

struct MapPoint {
  double x, y;
};

/// A position in the record's minutes of arc (x east positive, y north
/// negative) on the map.
inline MapPoint Project(int longitudeMin, int latitudeMin) {
  return {(longitudeMin + 10800) * kPixelsPerDegree / 60.0,
          (latitudeMin + 5400) * kPixelsPerDegree / 60.0};
}

/// A position in degrees (longitude east positive, latitude north
/// positive) on the map.
inline MapPoint ProjectDegrees(double lon, double lat) {
  return {(lon + 180) * kPixelsPerDegree, (90 - lat) * kPixelsPerDegree};
}

/// Colour of WMO region 1..7; black for no region (0) and anything else.
inline const char* RegionColour(int region) {
  static constexpr const char* kColours[] = {"#000000", "#d62728", "#ff7f0e", "#2ca02c",
                                             "#1f77b4", "#9467bd", "#8c564b", "#7f7f7f"};
  return region >= 0 && region <= 7 ? kColours[region] : kColours[0];
}

}  // namespace zw::tool
