#include <gtest/gtest.h>

#include <random>
#include <string>

#include "refdata/geo.h"
#include "refdata/geo_test_util.h"
#include "testing/mem_env.h"

namespace zw {
namespace {

using testing::Outline;
using testing::PutI32;
using testing::RegionBlock;

WmoRegion Region(const Outline& points) {
  WmoRegion r;
  for (size_t i = 0; i < points.size(); ++i) {
    r.x[i] = static_cast<int16_t>(points[i].first);
    r.y[i] = static_cast<int16_t>(points[i].second);
  }
  r.x[points.size()] = r.x[0];
  r.y[points.size()] = r.y[0];
  r.pointCount = static_cast<int32_t>(points.size()) + 1;
  r.number = 1;
  return r;
}

WmoRegions LoadFrom(const std::string& bytes) {
  testing::MemEnv env;
  env.WriteFile(env.Sub("Data/WmoRegions.bin"), bytes);
  WmoRegions regions;
  LoadWmoRegions(env, env.root(), regions);
  return regions;
}

const Outline kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};  // counter-clockwise in (x, y)

TEST(PointInRegion, WindingNumberAndEdgeRules) {
  const WmoRegion square = Region(kSquare);
  Outline reversed(kSquare.rbegin(), kSquare.rend());
  const WmoRegion clockwise = Region(reversed);
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {
      {5, 5, true},
      {-1, 5, false}, {11, 5, false}, {5, -1, false}, {5, 11, false},
      // Edges with y0 <= y < y1 count: the bottom edge (y = 0) belongs to the
      // inside, the top edge (y = 10) does not.
      {5, 0, true}, {5, 10, false},
      // On the left edge (x = 0, going down from y 10 to 0): s = 0 there,
      // so it does not count; the right edge counts: inside.
      {0, 5, true},
      // On the right edge itself s = 0: the point is outside.
      {10, 5, false},
      {0, 0, true}, {10, 0, false}, {10, 10, false}, {0, 10, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInRegion(square, c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(PointInRegion(clockwise, c.x, c.y), c.inside) << "clockwise " << c.x << "," << c.y;
  }
}

TEST(PointInRegion, HorizontalThroughAVertex) {
  // A diamond: the horizontal through the left and right vertices.
  const WmoRegion diamond = Region({{0, -10}, {10, 0}, {0, 10}, {-10, 0}});
  EXPECT_TRUE(PointInRegion(diamond, 0, 0));
  EXPECT_TRUE(PointInRegion(diamond, -9, 0));
  EXPECT_FALSE(PointInRegion(diamond, -11, 0));
  EXPECT_FALSE(PointInRegion(diamond, 11, 0));
  EXPECT_FALSE(PointInRegion(diamond, 10, 0));  // on the vertex: its edges have s = 0
  EXPECT_TRUE(PointInRegion(diamond, 0, -9));
  EXPECT_FALSE(PointInRegion(diamond, 0, -10));
}

TEST(PointInRegion, DegenerateOutlines) {
  WmoRegion none;
  EXPECT_FALSE(PointInRegion(none, 0, 0));
  WmoRegion one = Region({{0, 0}});
  one.pointCount = 1;
  EXPECT_FALSE(PointInRegion(one, 0, 0));
  // The whole 16-bit plane. Real coordinates (within 10800 and 5400
  // minutes) keep the products far below 2^31; beyond them the 32-bit
  // product wraps, as it does in the host, without undefined behaviour.
  const WmoRegion wide = Region({{-32768, -32768}, {32767, -32768}, {32767, 32767}, {-32768, 32767}});
  EXPECT_TRUE(PointInRegion(wide, 0, 0));
  const WmoRegion world = Region({{-10800, -5400}, {10800, -5400}, {10800, 5400}, {-10800, 5400}});
  EXPECT_TRUE(PointInRegion(world, 10799, 5399));
  EXPECT_TRUE(PointInRegion(world, -10800, -5400));
  EXPECT_FALSE(PointInRegion(wide, 32000, -32000));  // 64768 x 65535 wraps negative
}

// The index by latitude bands against the test of every edge: random
// outlines (self-crossing ones, repeated latitudes, horizontal edges, wrapping
// products, empty and one-point ones), regions overlapping in table order,
// and points on and around every vertex and edge latitude.
TEST(WmoRegionIndex, FindsAsTestingEveryEdge) {
  std::mt19937 rng(5);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 60; ++round) {
    WmoRegions regions;
    const int span = round % 3 == 0 ? 32767 : (round % 3 == 1 ? 10800 : 40);
    for (size_t k = 0; k < regions.size(); ++k) {
      Outline points;
      const int n = pick(0, 32);
      for (int i = 0; i < n; ++i) {
        // Few distinct latitudes in small rounds: many shared and horizontal edges.
        points.push_back({pick(-span, span), pick(-span, span)});
        if (i > 0 && pick(0, 4) == 0) points.back().second = points[static_cast<size_t>(i) - 1].second;
      }
      regions[k] = n == 0 ? WmoRegion{} : Region(points);
      regions[k].number = pick(0, 3) == 0 ? 0 : static_cast<int32_t>(k) + 1;
      if (n == 1 && pick(0, 1) == 0) regions[k].pointCount = 1;
    }
    const WmoRegionIndex index(regions);
    std::vector<int> ys = {-32768, 32767, 0};
    for (const WmoRegion& r : regions)
      for (int i = 0; i < r.pointCount; ++i)
        for (int d = -1; d <= 1; ++d) ys.push_back(r.y[i] + d);
    for (int i = 0; i < 40; ++i) ys.push_back(pick(-32768, 32767));
    for (int y : ys) {
      if (y < -32768 || y > 32767) continue;
      for (int j = 0; j < 30; ++j) {
        const int x = j < 10 ? regions[static_cast<size_t>(j % 7)].x[j % 4] + (j % 3) - 1 : pick(-32768, 32767);
        ASSERT_EQ(index.Find(x, y), FindWmoRegion(regions, x, y)) << "round " << round << " at " << x << "," << y;
      }
    }
  }
}

TEST(LoadWmoRegions, ReadsOutlinesInBlockOrder) {
  std::string file;
  // Block 0: polygon 1 is the outline, polygon 0 ignored.
  file += RegionBlock(1, {{{100, 100}, {200, 100}, {200, 200}}, kSquare});
  // Block 1: negative index: no outline, number 0.
  file += RegionBlock(-1, {kSquare});
  // Block 2: index above 3: no outline, number 0.
  file += RegionBlock(4, {kSquare});
  // Block 3: point count above 32 clamps to 32.
  std::string b3 = RegionBlock(0, {kSquare});
  PutI32(b3, 80, 1000);
  file += b3;
  // Block 4: negative point count counts as 0.
  std::string b4 = RegionBlock(0, {kSquare});
  PutI32(b4, 80, -5);
  file += b4;
  // Block 5: the same square as block 0 (a later region that also holds the point).
  file += RegionBlock(0, {kSquare});
  // Block 6: coordinates use the low 16 bits as signed values.
  std::string b6 = RegionBlock(3, {{}, {}, {}, {{0, 0}, {0x10000 + 10, 0}, {10, 0x7FFF0000 - 50}}});
  file += b6;
  file += std::string(500, '\x7F');  // beyond the seventh block: not read

  WmoRegions r = LoadFrom(file);
  EXPECT_EQ(r[0].number, 1);
  EXPECT_EQ(r[0].pointCount, 5);
  EXPECT_EQ(r[0].x[4], 0);
  EXPECT_EQ(r[0].y[4], 0);
  EXPECT_TRUE(PointInRegion(r[0], 5, 5));
  EXPECT_FALSE(PointInRegion(r[0], 150, 120));  // polygon 0 does not count
  EXPECT_EQ(r[1].number, 0);
  EXPECT_EQ(r[1].pointCount, 0);
  EXPECT_EQ(r[2].number, 0);
  EXPECT_EQ(r[2].pointCount, 0);
  EXPECT_EQ(r[3].number, 4);
  EXPECT_EQ(r[3].pointCount, 33);
  EXPECT_EQ(r[4].number, 5);
  EXPECT_EQ(r[4].pointCount, 1);
  EXPECT_EQ(r[6].number, 7);
  EXPECT_EQ(r[6].x[1], 10);
  EXPECT_EQ(r[6].y[2], -50);

  EXPECT_EQ(FindWmoRegion(r, 5, 5), 1);  // blocks 1 and 6 hold it too: the first wins
  EXPECT_EQ(FindWmoRegion(r, 5000, 5000), 0);
}

TEST(LoadWmoRegions, ShortAndMissingFiles) {
  testing::MemEnv env;
  WmoRegions r = LoadFrom(RegionBlock(0, {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}) +
                          std::string(200, '\0'));
  EXPECT_EQ(r[0].number, 1);
  EXPECT_TRUE(PointInRegion(r[0], 50, 50));
  for (int b = 1; b < 7; ++b) {
    EXPECT_EQ(r[b].number, b + 1);
    EXPECT_EQ(r[b].pointCount, 1);
  }
  // A file cut inside the point table: the missing values read as zero.
  std::string cut = RegionBlock(0, {kSquare}).substr(0, 96 + 8);
  r = LoadFrom(cut);
  EXPECT_EQ(r[0].pointCount, 5);
  EXPECT_EQ(r[0].x[1], 10);
  EXPECT_EQ(r[0].x[2], 0);

  WmoRegions missing;
  missing[0].pointCount = 9;
  LoadWmoRegions(env, env.root(), missing);
  for (const WmoRegion& m : missing) EXPECT_EQ(m.pointCount, 1);
  EXPECT_EQ(FindWmoRegion(missing, 0, 0), 0);
}

}  // namespace
}  // namespace zw
