#include "math/position_index.h"

#include <algorithm>

#include "math/sort_keys.h"

namespace zw {

namespace {

// DistanceKm rounds the cosine of the arc to a few units in the last place,
// which moves a short distance by well under a metre; the bound is lowered by
// one metre and by a relative part far above its own rounding.
constexpr double kMarginKm = 0.001;
constexpr double kRelativeMargin = 1e-9;

}  // namespace

PositionIndex::PositionIndex(std::vector<Entry> entries, int squareSize) : squareSize_(squareSize) {
  std::vector<Entry> onGlobe;
  onGlobe.reserve(entries.size());
  for (const Entry& e : entries) (IsOnTheGlobe(e.x, e.y) ? onGlobe : odd_).push_back(e);
  std::sort(odd_.begin(), odd_.end(), [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
  std::vector<Entry>().swap(entries);

  // One point per position, with its ranks in ascending order: sorted by
  // (x, y, rank) as one 64-bit number (the ranks differ, so the order is total).
  {
    auto key = [](const Entry& e) {
      return static_cast<uint64_t>(static_cast<uint16_t>(e.x + 32768)) << 48 |
             static_cast<uint64_t>(static_cast<uint16_t>(e.y + 32768)) << 32 | e.rank;
    };
    std::vector<uint64_t> keys(onGlobe.size());
    for (size_t i = 0; i < onGlobe.size(); ++i) keys[i] = key(onGlobe[i]);
    SortKeys(keys);
    for (size_t i = 0; i < keys.size(); ++i)
      onGlobe[i] = {static_cast<int16_t>(static_cast<int>(keys[i] >> 48) - 32768),
                    static_cast<int16_t>(static_cast<int>((keys[i] >> 32) & 0xFFFF) - 32768),
                    static_cast<uint32_t>(keys[i])};
  }
  ranks_.reserve(onGlobe.size());
  for (size_t i = 0; i < onGlobe.size();) {
    size_t j = i;
    Point p{onGlobe[i].x, onGlobe[i].y, onGlobe[i].rank, static_cast<uint32_t>(ranks_.size()), 0};
    while (j < onGlobe.size() && onGlobe[j].x == p.x && onGlobe[j].y == p.y) ranks_.push_back(onGlobe[j++].rank);
    p.end = static_cast<uint32_t>(ranks_.size());
    points_.push_back(p);
    i = j;
  }
  if (!points_.empty()) {
    nodes_.reserve(2 * (points_.size() / kLeafPoints + 1));
    Build(0, static_cast<uint32_t>(points_.size()));
  }
  if (!points_.empty()) {
    size_t capacity = 16;
    while (capacity < 2 * points_.size()) capacity *= 2;
    squares_.assign(capacity, Square{0, kNone});
    const size_t mask = capacity - 1;
    for (const Point& p : points_) {
      const uint32_t key = SquareKey(p.x, p.y);
      for (size_t i = SquareSlot(key, mask);; i = (i + 1) & mask) {
        Square& sq = squares_[i];
        if (sq.first == kNone) {
          sq = {key, p.first};
          break;
        }
        if (sq.key == key) {
          if (p.first < sq.first) sq.first = p.first;
          break;
        }
      }
    }
  }
  latitudes_.reserve(points_.size());
  for (const Point& p : points_) latitudes_.push_back(GlobeDistanceEnd(p.x, p.y).latitude);
}

int32_t PositionIndex::Build(uint32_t begin, uint32_t end) {
  const int32_t id = static_cast<int32_t>(nodes_.size());
  nodes_.emplace_back();
  Node n;
  n.begin = begin;
  n.end = end;
  n.minX = n.maxX = points_[begin].x;
  n.minY = n.maxY = points_[begin].y;
  n.minFirst = points_[begin].first;
  for (uint32_t i = begin; i < end; ++i) {
    const Point& p = points_[i];
    n.minX = std::min(n.minX, p.x);
    n.maxX = std::max(n.maxX, p.x);
    n.minY = std::min(n.minY, p.y);
    n.maxY = std::max(n.maxY, p.y);
    n.minFirst = std::min(n.minFirst, p.first);
  }
  const int farthest = std::max(std::abs(static_cast<int>(n.minY)), std::abs(static_cast<int>(n.maxY)));
  const float c = static_cast<float>(std::max(0.0, std::cos(farthest * kRadiansPerMinute)));
  n.cosMin = c > 0.0f ? std::nextafter(c, 0.0f) : 0.0f;  // never above the cosine
  if (end - begin > kLeafPoints) {
    const uint32_t mid = begin + (end - begin) / 2;
    const bool byX = n.maxX - n.minX >= n.maxY - n.minY;
    std::nth_element(points_.begin() + begin, points_.begin() + mid, points_.begin() + end,
                     [byX](const Point& a, const Point& b) { return byX ? a.x < b.x : a.y < b.y; });
    n.left = Build(begin, mid);
    n.right = Build(mid, end);
  }
  nodes_[static_cast<size_t>(id)] = n;
  return id;
}

// A lower bound of |DistanceKm| from (x, y) to every position of the box:
//  - both of its formulas give at least R times the latitude difference;
//  - the great circle gives at least R sqrt(cos(lat1) cos(lat2)) f(dLon),
//    f(u) = u (1 - u^2/24) <= 2 sin(u/2), with f rising on [0, 1] and
//    f(u) >= f(1) beyond, so dLon is taken at most 1 radian;
//  - the plane formula (longitudes 180 degrees or more apart) gives at least
//    R cos(lat1) dLon.
double PositionIndex::BoundKm(int dx, int dy, double cosQuery, double cosOther) {
  const double byLatitude = kEarthRadiusKm * (dy * kRadiansPerMinute);
  const double u = std::min(dx * kRadiansPerMinute, 1.0);
  const double c = std::min(cosQuery, std::sqrt(cosQuery * std::max(0.0, cosOther)));
  const double byLongitude = kEarthRadiusKm * c * (u * (1.0 - u * u / 24.0));
  return std::max(byLatitude, byLongitude) * (1.0 - kRelativeMargin) - kMarginKm;
}

double PositionIndex::LowerBoundKm(const Node& n, int x, int y, double cosQuery) const {
  const int dy = y < n.minY ? n.minY - y : (y > n.maxY ? y - n.maxY : 0);
  const int dx = x < n.minX ? n.minX - x : (x > n.maxX ? x - n.maxX : 0);
  return BoundKm(dx, dy, cosQuery, n.cosMin);
}

}  // namespace zw
