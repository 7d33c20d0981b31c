// The world's land outlines for the map, read from a TopoJSON topology (as
// Natural Earth's land polygons come in the world-atlas package:
// land-110m.json) or a GeoJSON file, and laid flat for the plate carrée.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zw::tool {

/// A point in degrees: longitude east positive, latitude north positive.
struct LonLat {
  double lon, lat;
};
/// A closed ring of a polygon, outer edge or hole (the last point need not
/// repeat the first).
using LandRing = std::vector<LonLat>;

/// Where the set-up scripts install Natural Earth's 1:110m land polygons.
constexpr const char* kDefaultLandFile = "/usr/local/lib/node_modules/world-atlas/land-110m.json";
/// The land file that a package brings, then kDefaultLandFile, in the order
/// looked for: land-110m.json beside the program (the Windows packages'
/// one folder) and in ../share/zandor-converters (the .deb's /usr/share).
std::vector<std::string> DefaultLandFiles(const std::string& programFolder);
/// A larger file is refused unread (the 1:10m land is 3 MB).
constexpr size_t kMaxLandFileBytes = 64u << 20;

/// The rings of every Polygon and MultiPolygon in json: in a TopoJSON
/// topology those of its object "land" when it has one, else of all its
/// objects (arcs decoded, quantized ones through the transform); in GeoJSON
/// those of every feature or geometry. False with *err when json is no such
/// file; a file without polygons gives true and no rings.
bool ReadLandRings(std::string_view json, std::vector<LandRing>* rings, std::string* err);

/// A ring as it lies on the flat map from longitude -180 to 180: the
/// longitudes made continuous where the ring crosses the antimeridian, then
/// the ring once for each of the shifts by -360, 0 and +360 degrees that
/// brings a part of it onto the map. A ring that goes once around a pole
/// (Antarctica) is closed along the map's edge at that pole.
std::vector<LandRing> FlatRings(const LandRing& ring);

}  // namespace zw::tool
