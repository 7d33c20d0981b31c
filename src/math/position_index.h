// A static index of the entries of one grid cell (or of one frequency of a
// pool cell) by position, for the two window searches: the first entry in
// cell order that lies in a small box, and the nearest entry below a distance
// limit with the first one in cell order winning among equal distances.
//
// Entries with the same position are kept together (their distance is the
// same number), and the positions form a k-d tree whose boxes give a lower
// bound of the distance. A box is left out only when that bound, made smaller
// by a margin far above the rounding error of DistanceKm, proves that none of
// its entries can win. Positions beyond 180 degrees of longitude or 90 of
// latitude, for which the bound does not hold, are always compared.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "math/distance.h"

namespace zw {

/// Positions for which the distance bound holds: |x| <= 180 and |y| <= 90 degrees.
inline bool IsOnTheGlobe(int x, int y) { return x >= -10800 && x <= 10800 && y >= -5400 && y <= 5400; }

/// The best entry found so far over several cells searched in order.
struct NearestSoFar {
  bool found = false;
  double km = 0.0;
  int cellOrdinal = 0;  // which of the searched cells
  uint32_t rank = 0;    // position of the entry in its cell
};

class PositionIndex {
 public:
  struct Entry {
    int16_t x, y;
    uint32_t rank;  // position in the cell's order
  };
  /// Inclusive box of positions.
  struct Box {
    int minX, maxX, minY, maxY;
  };

  PositionIndex() = default;
  /// squareSize 1 or 4: the squares of SquareFirst, of 1 by 1 or 4 by 4
  /// minutes ending at multiples of 4 (the positions x with the same
  /// (x + 3) & ~3).
  explicit PositionIndex(std::vector<Entry> entries, int squareSize = 1);

  bool empty() const { return points_.empty() && odd_.empty(); }

  /// The smallest rank of an entry for which inBox(x, y) holds and keep(rank)
  /// is true, or kNone. box holds every on-the-globe position for which inBox
  /// holds; inBox decides alone for the other positions.
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  template <typename InBox, typename Keep>
  uint32_t FirstIn(const Box& box, InBox&& inBox, Keep&& keep) const;
  /// The smallest rank of an entry in the square of the on-the-globe
  /// position (x, y), or kNone, looked up by the square: FirstIn for that
  /// square's box when every entry counts. Entries off the globe are left to
  /// inBox.
  template <typename InBox>
  uint32_t SquareFirst(int x, int y, InBox&& inBox) const;

  /// Compares the entries that may lie below limitKm from the on-the-globe
  /// position (x, y), with |DistanceKm| exactly as the plain search computes
  /// it, and updates best when one of them is nearer than best (or is the
  /// first nearest of this cell); entries for which keep(rank) is false do
  /// not count. Cells must be searched in their order, with rising ordinals.
  template <typename Keep>
  void Nearest(int x, int y, double limitKm, int cellOrdinal, Keep&& keep, NearestSoFar& best) const;

 private:
  struct Point {
    int16_t x, y;
    uint32_t first;  // smallest rank at this position
    uint32_t begin, end;  // its ranks in ranks_, ascending
  };
  // 32 bytes, the fields of the box tests first.
  struct Node {
    int16_t minX, maxX, minY, maxY;
    uint32_t minFirst;
    int32_t left = -1, right = -1;
    uint32_t begin, end;  // points
    float cosMin;  // smallest cosine of the latitudes in the box, rounded down
  };
  static constexpr uint32_t kLeafPoints = 16;

  int32_t Build(uint32_t begin, uint32_t end);
  static constexpr double kRadiansPerMinute = kDegreesToRadians / 60.0;
  // A lower bound of |DistanceKm| between (x, y) and the positions dx, dy
  // minutes away whose latitudes have cosines of at least cosOther.
  static double BoundKm(int dx, int dy, double cosQuery, double cosOther);
  double LowerBoundKm(const Node& n, int x, int y, double cosQuery) const;
  template <typename Keep>
  uint32_t FirstKept(const Point& p, Keep& keep) const;

  std::vector<uint32_t> ranks_;
  std::vector<Point> points_;
  std::vector<SinCos> latitudes_;  // of each point's latitude, as DistanceKm takes them
  std::vector<Node> nodes_;
  std::vector<Entry> odd_;  // not on the globe, in rank order

  // The smallest rank of each square that holds an entry, by open addressing.
  struct Square {
    uint32_t key;
    uint32_t first;  // kNone: an empty slot
  };
  uint32_t SquareKey(int x, int y) const {
    const int mask = ~(squareSize_ - 1);
    return static_cast<uint32_t>(static_cast<uint16_t>((x + squareSize_ - 1) & mask)) << 16 |
           static_cast<uint16_t>((y + squareSize_ - 1) & mask);
  }
  static size_t SquareSlot(uint32_t key, size_t mask) {
    return static_cast<size_t>((key * 0x9E3779B1u) >> 7) & mask;
  }
  uint32_t SquareLookup(int x, int y) const;
  int squareSize_ = 1;
  std::vector<Square> squares_;
};

inline uint32_t PositionIndex::SquareLookup(int x, int y) const {
  if (squares_.empty()) return kNone;
  const uint32_t key = SquareKey(x, y);
  const size_t mask = squares_.size() - 1;
  for (size_t i = SquareSlot(key, mask);; i = (i + 1) & mask) {
    const Square& s = squares_[i];
    if (s.first == kNone) return kNone;
    if (s.key == key) return s.first;
  }
}

template <typename InBox>
uint32_t PositionIndex::SquareFirst(int x, int y, InBox&& inBox) const {
  uint32_t best = SquareLookup(x, y);
  for (const Entry& e : odd_) {
    if (e.rank >= best) break;
    if (inBox(e.x, e.y)) best = e.rank;
  }
  return best;
}

template <typename Keep>
uint32_t PositionIndex::FirstKept(const Point& p, Keep& keep) const {
  for (uint32_t i = p.begin; i < p.end; ++i)
    if (keep(ranks_[i])) return ranks_[i];
  return kNone;
}

template <typename InBox, typename Keep>
uint32_t PositionIndex::FirstIn(const Box& box, InBox&& inBox, Keep&& keep) const {
  uint32_t best = kNone;
  for (const Entry& e : odd_) {
    if (e.rank >= best) break;
    if (inBox(e.x, e.y) && keep(e.rank)) best = e.rank;
  }
  if (nodes_.empty()) return best;
  int32_t stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes_[static_cast<size_t>(stack[--top])];
    if (n.minFirst >= best || n.maxX < box.minX || n.minX > box.maxX || n.maxY < box.minY || n.minY > box.maxY)
      continue;
    if (n.left < 0) {
      for (uint32_t i = n.begin; i < n.end; ++i) {
        const Point& p = points_[i];
        if (p.first >= best || !inBox(p.x, p.y)) continue;
        const uint32_t r = FirstKept(p, keep);
        if (r < best) best = r;
      }
      continue;
    }
    stack[top++] = n.right;
    stack[top++] = n.left;
  }
  return best;
}

template <typename Keep>
void PositionIndex::Nearest(int x, int y, double limitKm, int cellOrdinal, Keep&& keep, NearestSoFar& best) const {
  // Candidates of this cell: nearer than every earlier cell's best, and among
  // themselves the smallest distance, then the smallest rank.
  bool have = false;
  double haveKm = 0.0;
  uint32_t haveRank = 0;
  // The query's end, worked out when a first entry is measured: most
  // searches prune every box by the bounds alone.
  std::optional<DistanceEnd> from;
  auto consider = [&](const DistanceEnd& to, uint32_t rank) {
    if (!from) from = GlobeDistanceEnd(x, y);
    const double d = std::fabs(DistanceKm(*from, to));
    if (!(d < limitKm) || (best.found && !(d < best.km))) return;
    if (!have || d < haveKm || (d == haveKm && rank < haveRank)) {
      have = true;
      haveKm = d;
      haveRank = rank;
    }
  };
  for (const Entry& e : odd_)
    if (keep(e.rank)) consider(MakeDistanceEnd(e.x, e.y), e.rank);

  if (!nodes_.empty()) {
    const double cosQuery = std::cos(std::fabs(static_cast<double>(y)) * kRadiansPerMinute);
    auto hopeless = [&](double bound) {
      return bound >= limitKm || (best.found && bound >= best.km) || (have && bound > haveKm);
    };
    struct Pending {
      int32_t node;
      double bound;
    };
    Pending stack[64];
    int top = 0;
    stack[top++] = {0, LowerBoundKm(nodes_[0], x, y, cosQuery)};
    while (top > 0) {
      const Pending at = stack[--top];
      if (hopeless(at.bound)) continue;  // best may have moved since it was pushed
      const Node& n = nodes_[static_cast<size_t>(at.node)];
      if (n.left < 0) {
        for (uint32_t i = n.begin; i < n.end; ++i) {
          const Point& p = points_[i];
          // The bound of the point alone spares most exact distances.
          if (hopeless(BoundKm(std::abs(x - p.x), std::abs(y - p.y), cosQuery, latitudes_[i].cos))) continue;
          const uint32_t r = FirstKept(p, keep);
          if (r != kNone) consider(MakeDistanceEnd(p.x, p.y, latitudes_[i]), r);
        }
        continue;
      }
      // The nearer child last, so that it is searched first and its best
      // prunes more of the other.
      const Pending l{n.left, LowerBoundKm(nodes_[static_cast<size_t>(n.left)], x, y, cosQuery)};
      const Pending r{n.right, LowerBoundKm(nodes_[static_cast<size_t>(n.right)], x, y, cosQuery)};
      if (l.bound <= r.bound) {
        stack[top++] = r;
        stack[top++] = l;
      } else {
        stack[top++] = l;
        stack[top++] = r;
      }
    }
  }
  if (have) {
    best.found = true;
    best.km = haveKm;
    best.cellOrdinal = cellOrdinal;
    best.rank = haveRank;
  }
}

}  // namespace zw
