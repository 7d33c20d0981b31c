/*
 * Feeds small JSON texts to ReadLandRings and hand-made rings to FlatRings, and compares what
 * comes back as text. AllPoints makes one string of each ring through Points, so a single
 * comparison covers the number of rings, their order and the order of their points. Most tests run
 * a table of cases and put the case's name or JSON into the failure message. Refusals are
 * recognised by a fragment of the error text, so rewording an error in the reader can fail a test
 * here.
 */
#include "frqdb_tool/land_outline.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zw::tool {
namespace {

std::string Points(const LandRing& ring) {
  std::string s;
  for (const LonLat& p : ring) {
    char buf[64];
    // %g keeps six significant digits, which hides the rounding noise of the arithmetic and prints
    // whole degrees without a fraction. The blank goes before every point but the first.
    std::snprintf(buf, sizeof buf, "%s%g,%g", s.empty() ? "" : " ", p.lon, p.lat);
    s += buf;
  }
  return s;
}

std::vector<std::string> AllPoints(const std::vector<LandRing>& rings) {
  std::vector<std::string> out;
  for (const LandRing& r : rings) out.push_back(Points(r));
  return out;
}

// A quantized topology in the shape of world-atlas's land files: the ring of
// "land" joins arc 0 and arc 1 read backwards; "lakes" is not read.
TEST(ReadLandRings, DecodesQuantizedArcsOfTheLandObject) {
  // Arc 2 decodes to three points, enough for a ring, so it would show up in the result if "lakes"
  // were read or the LineString taken for land.
  const char* topology = R"({"type":"Topology",
    "transform":{"scale":[0.5,0.25],"translate":[-10,20]},
    "arcs":[[[0,0],[20,0],[0,40]],  [[0,0],[0,40],[20,0]],  [[4,4],[2,2],[0,-2]]],
    "objects":{
      "lakes":{"type":"Polygon","arcs":[[2]]},
      "land":{"type":"GeometryCollection","geometries":[
        {"type":"MultiPolygon","arcs":[[[0,-2]]]},
        {"type":"LineString","arcs":[2]}]}}})";
  std::vector<LandRing> rings;
  std::string err;
  ASSERT_TRUE(ReadLandRings(topology, &rings, &err)) << err;
  // Arc 0: (0,0) (20,0) (20,40) -> -10,20  0,20  0,30. Arc 1 backwards:
  // (20,40) (0,40) (0,0); its first point repeats arc 0's last.
  EXPECT_EQ(AllPoints(rings), std::vector<std::string>{"-10,20 0,20 0,30 -10,30 -10,20"});
}

// In the first case index -1 is arc 0 backwards, and object "a" comes before "b" because
// nlohmann::json sorts members by key. In the last two the type is no string and counts as empty:
// the number 7 gives no geometry, and the list ["Topology"] sends the document down the GeoJSON
// way, where its coordinates are ignored.
TEST(ReadLandRings, ReadsTopologiesWithoutTransformAndGeoJson) {
  struct Case {
    const char* what;
    const char* json;
    std::vector<std::string> want;
  } cases[] = {
      {"topology without transform, every object",
       R"({"type":"Topology","arcs":[[[1,2],[3,4],[5,2],[1,2]]],
           "objects":{"a":{"type":"Polygon","arcs":[[0]]},"b":{"type":"Polygon","arcs":[[-1]]}}})",
       {"1,2 3,4 5,2 1,2", "1,2 5,2 3,4 1,2"}},
      {"GeoJSON features, a hole kept as a ring",
       R"({"type":"FeatureCollection","features":[
           {"type":"Feature","properties":{},"geometry":{"type":"MultiPolygon","coordinates":[
             [[[0,0],[10,0],[10,10],[0,0]],[[2,1],[8,1],[8,7],[2,1]]]]}},
           {"type":"Feature","geometry":null},
           {"type":"Feature","geometry":{"type":"Point","coordinates":[1,1]}}]})",
       {"0,0 10,0 10,10 0,0", "2,1 8,1 8,7 2,1"}},
      {"a bare GeoJSON polygon", R"({"type":"Polygon","coordinates":[[[-5,-5],[5,-5],[0,5]]]})",
       {"-5,-5 5,-5 0,5"}},
      {"a geometry of no known type", R"({"type":"Topology","arcs":[],"objects":{"land":{"type":7}}})",
       {}},
      {"an object without a type", R"({"type":["Topology"],"coordinates":[[[0,0],[1,1],[2,0]]]})", {}},
  };
  for (const Case& c : cases) {
    std::vector<LandRing> rings;
    std::string err;
    // An ASSERT leaves the test at once, so the cases after a refused one do not run; a wrong ring
    // below lets them go on.
    ASSERT_TRUE(ReadLandRings(c.json, &rings, &err)) << c.what << ": " << err;
    EXPECT_EQ(AllPoints(rings), c.want) << c.what;
  }
}

// The two index cases probe both directions with a single arc: 1 is one past the end, and -2
// stands for arc 1 backwards, which is just as absent.
TEST(ReadLandRings, RefusesWhatIsNoOutline) {
  struct Case {
    const char* json;
    const char* said;
  } cases[] = {
      {"", "not JSON"},
      {"{\"type\":\"Topology\",", "not JSON"},
      {"[1,2]", "neither TopoJSON nor GeoJSON"},
      {R"({"type":"Topology","objects":{}})", "without arcs"},
      {R"({"type":"Topology","arcs":[]})", "without objects"},
      {R"({"type":"Topology","arcs":[[[0,0],[1,1]]],"objects":{"land":{"type":"Polygon","arcs":[[1]]}}})",
       "names an arc that the topology does not have"},
      {R"({"type":"Topology","arcs":[[[0,0],[1,1]]],"objects":{"land":{"type":"Polygon","arcs":[[-2]]}}})",
       "names an arc that the topology does not have"},
      {R"({"type":"Topology","arcs":[[[0,"x"]]],"objects":{}})", "no pair of numbers"},
      {R"({"type":"Topology","transform":{"scale":[1]},"arcs":[],"objects":{}})", "transform"},
      {R"({"type":"Topology","arcs":[[[0,0]]],"objects":{"land":{"type":"Polygon","arcs":[[0.5]]}}})",
       "no integer"},
      {R"({"type":"Topology","transform":[0.5,0.25],"arcs":[],"objects":{}})", "transform"},
      {R"({"type":"Topology","arcs":[],"objects":{"land":[1]}})", "geometry that is no object"},
      {R"({"type":"FeatureCollection"})", "without features"},
      {R"({"type":"Polygon","coordinates":[[[0,0],[1]]]})", "no rings of positions"},
  };
  for (const Case& c : cases) {
    std::vector<LandRing> rings;
    std::string err;
    EXPECT_FALSE(ReadLandRings(c.json, &rings, &err)) << c.json;
    EXPECT_NE(err.find(c.said), std::string::npos) << c.json << ": " << err;
    // Holds also for input that fails late, after rings may have been added.
    EXPECT_TRUE(rings.empty()) << c.json;
  }
  // Geometry collections nested without end are cut off, not followed.
  std::string deep = R"({"type":"Topology","arcs":[],"objects":{"land":)";
  // The text is well-formed JSON and its innermost list is empty. Without the depth limit it would
  // be read as a file with no polygons and give true, so the refusal can only come from that
  // limit.
  for (int i = 0; i < 5000; ++i) deep += R"({"type":"GeometryCollection","geometries":[)";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  deep += "}}";
  std::vector<LandRing> rings;
  std::string err;
  EXPECT_FALSE(ReadLandRings(deep, &rings, &err));
}

// Where two copies are expected, the one shifted by -360 comes first, as FlatRings tries the
// shifts in rising order. The southern ring repeats its first point and the northern one does not,
// so the closing step is tested at 0 and at 20 degrees.
TEST(FlatRings, CrossingTheAntimeridianAndGoingAroundThePole) {
  struct Case {
    const char* what;
    LandRing ring;
    std::vector<std::string> want;
  } cases[] = {
      {"an island away from the edge: as it is", {{10, 10}, {20, 10}, {15, 20}},
       {"10,10 20,10 15,20"}},
      // Fiji: 179 E to 179 W is 2 degrees east, not 358 west; the ring is
      // drawn at both edges of the map.
      {"across the antimeridian", {{179, -16}, {-179, -16}, {-179, -17}, {179, -17}},
       {"-181,-16 -179,-16 -179,-17 -181,-17", "179,-16 181,-16 181,-17 179,-17"}},
      // Antarctica: once around the south pole, closed along the map's
      // bottom edge.
      {"around the south pole", {{-180, -70}, {-60, -65}, {60, -66}, {179, -70}, {-180, -70}},
       {"-180,-70 -60,-65 60,-66 179,-70 180,-70 180,-90 -180,-90"}},
      {"around the north pole, not closed",
       {{-170, 80}, {-50, 82}, {70, 81}, {170, 80}},
       {"-170,80 -50,82 70,81 170,80 170,90 -170,90"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllPoints(FlatRings(c.ring)), c.want) << c.what;
}

}  // namespace
}  // namespace zw::tool
