// A TopoJSON topology, as world-atlas's land-110m.json begins:
//
//   {"type":"Topology",
//    "objects":{"land":{"type":"GeometryCollection","geometries":[
//      {"type":"MultiPolygon","arcs":[[[0]],[[1]],...,[[16,18]],...]}]}},
//    "arcs":[[[99999,6826],[-16,-5],...],...],
//    "transform":{"scale":[0.0036000360003600037,0.0016925586033320111],
//                 "translate":[-180,-85.60903777459777]}}
//
// A ring lists arcs by index, ~i (that is -i-1) for arc i read backwards; the
// first point of each arc after the first repeats the last of the one before.
// With a transform, an arc's positions are integers, each the difference to
// the one before, and x * scale + translate gives degrees.
#include "frqdb_tool/land_outline.h"

#include "common/path.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zw::tool {

namespace {

using Json = nlohmann::json;

// GeometryCollections inside GeometryCollections, at most.
constexpr int kMaxDepth = 16;

// The member key of an object; null when j is no object or has no such
// member (nlohmann's value() and [] throw or assert instead).
const Json& Member(const Json& j, const char* key) {
  static const Json kNone;
  // Every miss yields the same static null, so a caller can chain lookups and test the kind of the
  // result once. A hit refers into j, which must outlive the use of it.
  if (!j.is_object()) return kNone;
  const auto at = j.find(key);
  return at == j.end() ? kNone : *at;
}

// The member "type" when it is a string, else empty.
std::string TypeOf(const Json& j) {
  const Json& type = Member(j, "type");
  return type.is_string() ? type.get<std::string>() : std::string();
}

bool Number(const Json& j, double* out) {
  // Integers and fractions both count as numbers; a string such as "1" does not.
  if (!j.is_number()) return false;
  *out = j.get<double>();
  return std::isfinite(*out);
}

// [lon, lat, ...] as a point.
bool Position(const Json& j, LonLat* out) {
  // The size is tested before j[0] and j[1], because indexing a const array past its end is
  // undefined. Further elements, such as a height, are ignored.
  return j.is_array() && j.size() >= 2 && Number(j[0], &out->lon) && Number(j[1], &out->lat);
}

// Decodes all arcs into arcs_ first and then walks the objects, since a ring can only be assembled
// from finished arcs. One reader serves one Read: arcs_ is not cleared, and a second topology
// would be indexed against the first one's arcs. Rings found before a failure stay in *rings_
// until ReadLandRings clears them.
class TopologyReader {
 public:
  TopologyReader(std::vector<LandRing>* rings, std::string* err) : rings_(rings), err_(err) {}

  bool Read(const Json& topology) {
    const Json& transformMember = Member(topology, "transform");
    // A missing transform and an explicit null both mean that positions are absolute degrees.
    const Json* transform = transformMember.is_null() ? nullptr : &transformMember;
    double scale[2] = {1, 1}, translate[2] = {0, 0};
    if (transform != nullptr) {
      const Json& s = Member(*transform, "scale");
      const Json& t = Member(*transform, "translate");
      // A transform that is no object ends here too, because Member then gives null for both
      // lists.
      if (!s.is_array() || s.size() != 2 || !t.is_array() || t.size() != 2 ||
          !Number(s[0], &scale[0]) || !Number(s[1], &scale[1]) || !Number(t[0], &translate[0]) ||
          !Number(t[1], &translate[1]))
        return Fail("a TopoJSON transform without two scales and two translations");
    }
    const Json& arcs = Member(topology, "arcs");
    if (!arcs.is_array()) return Fail("a TopoJSON topology without arcs");
    for (const Json& arc : arcs) {
      if (!arc.is_array()) return Fail("a TopoJSON arc that is no list of positions");
      LandRing points;
      // The sums start again at 0 for each arc, so its first position counts from the grid's
      // origin. They are kept in grid units and scaled afterwards: in the header's sample x is
      // 99999 and then 99983, which gives about 180 and 179.94 degrees.
      double x = 0, y = 0;
      for (const Json& p : arc) {
        LonLat at;
        if (!Position(p, &at)) return Fail("a TopoJSON arc position that is no pair of numbers");
        if (transform != nullptr) {
          x += at.lon;
          y += at.lat;
          at = {x * scale[0] + translate[0], y * scale[1] + translate[1]};
        }
        points.push_back(at);
      }
      arcs_.push_back(std::move(points));
    }
    const Json& objects = Member(topology, "objects");
    if (!objects.is_object()) return Fail("a TopoJSON topology without objects");
    // A "land" member that is null still counts as present, and Geometry then refuses it instead
    // of falling back to the other objects.
    if (objects.contains("land")) return Geometry(Member(objects, "land"), 0);
    for (const auto& [name, object] : objects.items())
      if (!Geometry(object, 0)) return false;
    return true;
  }

 private:
  bool Fail(const char* why) {
    *err_ = why;
    return false;
  }

  // Appends the rings of g and of all it contains. Types without area, unknown types and a missing
  // type succeed without adding a ring.
  bool Geometry(const Json& g, int depth) {
    if (!g.is_object()) return Fail("a TopoJSON geometry that is no object");
    const std::string type = TypeOf(g);
    const Json& arcs = Member(g, "arcs");
    if (type == "GeometryCollection") {
      const Json& all = Member(g, "geometries");
      // The object itself has depth 0, so 16 nested collections are read and the next one is
      // refused. This bounds the recursion and with it the stack.
      if (!all.is_array() || depth >= kMaxDepth)
        return Fail("a TopoJSON GeometryCollection without a list of geometries");
      for (const Json& one : all)
        if (!Geometry(one, depth + 1)) return false;
      return true;
    }
    if (type == "Polygon") return Polygon(arcs);
    if (type == "MultiPolygon") {
      if (!arcs.is_array()) return Fail("a TopoJSON MultiPolygon without arcs");
      for (const Json& polygon : arcs)
        if (!Polygon(polygon)) return false;
    }
    return true;  // points and lines: no land
  }

  bool Polygon(const Json& rings) {
    if (!rings.is_array()) return Fail("a TopoJSON polygon that is no list of rings");
    for (const Json& ring : rings) {
      if (!ring.is_array()) return Fail("a TopoJSON ring that is no list of arcs");
      LandRing points;
      for (const Json& index : ring) {
        if (!index.is_number_integer()) return Fail("a TopoJSON arc index that is no integer");
        const long long i = index.get<long long>();
        // -1 means arc 0 and -3 means arc 2, both backwards. The result is never negative and ~
        // cannot overflow, so the upper bound is the only range check needed.
        const long long arc = i < 0 ? ~i : i;
        if (arc >= static_cast<long long>(arcs_.size()))
          return Fail("a TopoJSON ring names an arc that the topology does not have");
        const LandRing& a = arcs_[static_cast<size_t>(arc)];
        // Once the ring has points, k starts at 1 to skip the joint shared with the previous arc.
        // k counts in reading direction: backwards through three points, k = 1 and 2 take a[1] and
        // a[0]. An empty arc adds nothing, as the loop ends before a.size() - 1 - k is computed.
        for (size_t k = points.empty() ? 0 : 1; k < a.size(); ++k)
          points.push_back(i < 0 ? a[a.size() - 1 - k] : a[k]);
      }
      // Fewer than three points enclose no area; such a ring is dropped without an error.
      if (points.size() >= 3) rings_->push_back(std::move(points));
    }
    return true;
  }

  std::vector<LandRing>* rings_;
  std::string* err_;
  // Decoded arcs in degrees, in the order of the file, so that an arc index of the topology is an
  // index here.
  std::vector<LandRing> arcs_;
};

// GeoJSON: a FeatureCollection, a Feature or a geometry.
bool GeoJson(const Json& g, int depth, std::vector<LandRing>* rings, std::string* err) {
  // Each step into a list or a feature's geometry adds one to depth: a feature collection at 0 has
  // features at 1 and their geometries at 2.
  if (!g.is_object() || depth > kMaxDepth) {
    *err = "a GeoJSON object that is no object";
    return false;
  }
  const std::string type = TypeOf(g);
  // Reads each element of the list under key one level deeper. The innermost failure has already
  // set *err, so it is passed up unchanged.
  auto each = [&](const char* key) {
    const Json& all = Member(g, key);
    if (!all.is_array()) {
      *err = std::string("a GeoJSON ") + type + " without " + key;
      return false;
    }
    for (const Json& one : all)
      if (!GeoJson(one, depth + 1, rings, err)) return false;
    return true;
  };
  // Leaves *err alone on failure; the check at the end of GeoJson words it for Polygon and
  // MultiPolygon alike.
  auto polygon = [&](const Json& p) {
    if (!p.is_array()) return false;
    for (const Json& ring : p) {
      if (!ring.is_array()) return false;
      LandRing points;
      for (const Json& position : ring) {
        LonLat at;
        if (!Position(position, &at)) return false;
        points.push_back(at);
      }
      if (points.size() >= 3) rings->push_back(std::move(points));
    }
    return true;
  };
  if (type == "FeatureCollection") return each("features");
  if (type == "GeometryCollection") return each("geometries");
  if (type == "Feature") {
    const Json& geometry = Member(g, "geometry");
    // A feature may have no geometry, which is no error and gives no ring.
    return geometry.is_null() || GeoJson(geometry, depth + 1, rings, err);
  }
  const Json& coordinates = Member(g, "coordinates");
  // Stays true for points, lines and unknown types, whose coordinates are not looked at.
  bool ok = true;
  if (type == "Polygon") {
    ok = polygon(coordinates);
  } else if (type == "MultiPolygon") {
    ok = coordinates.is_array();
    for (size_t i = 0; ok && i < coordinates.size(); ++i) ok = polygon(coordinates[i]);
  }
  if (!ok) *err = "GeoJSON " + type + " coordinates that are no rings of positions";
  return ok;
}

}  // namespace

bool ReadLandRings(std::string_view json, std::vector<LandRing>* rings, std::string* err) {
  rings->clear();
  // Without exceptions, malformed or empty text comes back as a discarded value, which has to be
  // tested before anything else.
  const Json doc = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    *err = "not JSON";
    return false;
  }
  if (!doc.is_object()) {
    *err = "neither TopoJSON nor GeoJSON";
    return false;
  }
  // Whatever is not marked "Topology" is tried as GeoJSON, including an object without a type,
  // which gives true and no rings.
  bool ok = TypeOf(doc) == "Topology"
                ? TopologyReader(rings, err).Read(doc)
                : GeoJson(doc, 0, rings, err);
  // Drops the rings read before the failure, so the caller never gets half an outline.
  if (!ok) rings->clear();
  return ok;
}

std::vector<LandRing> FlatRings(const LandRing& ring) {
  if (ring.empty()) return {};
  // Longitudes without the jumps of 360 degrees where the ring crosses the
  // antimeridian.
  LandRing flat;
  flat.reserve(ring.size() + 2);
  double shift = 0, west = ring[0].lon, east = ring[0].lon;
  for (size_t i = 0; i < ring.size(); ++i) {
    if (i > 0) {
      // The step is taken between the longitudes as given, not the shifted ones, so shift adds up
      // over several crossings. From 179 to -179 the step is -358, shift becomes 360 and the point
      // lies at 181.
      const double step = ring[i].lon - ring[i - 1].lon;
      if (step > 180) shift -= 360;
      if (step < -180) shift += 360;
    }
    flat.push_back({ring[i].lon + shift, ring[i].lat});
    west = std::min(west, flat.back().lon);
    east = std::max(east, flat.back().lon);
  }
  // Around the loop (with the closing step) a whole turn: the ring goes
  // around a pole. Closing it along the pole's edge of the map covers what
  // it encloses.
  double closing = ring.front().lon - ring.back().lon;
  // The step from the last point to the first is brought into -180..180 like the others; it is 0
  // when the ring repeats its first point.
  if (closing > 180) closing -= 360;
  if (closing < -180) closing += 360;
  // The total is near 0 for an ordinary ring and near 360 either way around a pole, so 180
  // separates them despite rounding. From -170 east to 170 is 340, and the closing step of 20
  // makes 360.
  if (std::fabs(flat.back().lon - flat.front().lon + closing) > 180) {
    double sum = 0;
    for (const LonLat& p : ring) sum += p.lat;
    // The sign of the summed latitudes picks the pole; a sum of exactly 0 takes the north.
    const double pole = sum < 0 ? -90 : 90;
    // The corner under the last point comes first, then the one under the first point. The other
    // order would make the edges cross.
    flat.push_back({flat.back().lon, pole});
    flat.push_back({flat.front().lon, pole});
  }
  std::vector<LandRing> out;
  for (double k : {-360.0, 0.0, 360.0}) {
    // A copy that merely touches the map's edge is left out. A ring from 179 to 181 is kept
    // unshifted and at -181 to -179, but one from -180 to 180 only unshifted. Copies are not
    // clipped and may reach past the edge.
    if (east + k <= -180 || west + k >= 180) continue;
    LandRing copy = flat;
    for (LonLat& p : copy) p.lon += k;
    out.push_back(std::move(copy));
  }
  return out;
}

std::vector<std::string> DefaultLandFiles(const std::string& programFolder) {
  std::vector<std::string> files;
  if (!programFolder.empty()) {
    files.push_back(MakePath(programFolder, "\\land-110m.json"));
    files.push_back(MakePath(programFolder, "\\..\\share\\zandor-converters\\land-110m.json"));
  }
  // Added whatever the program folder is, so the list is never empty.
  files.push_back(kDefaultLandFile);
  return files;
}

}  // namespace zw::tool
