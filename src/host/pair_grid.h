#pragma once

// Internal to the 2D physics service.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "host/math.h"

namespace host::detail {

struct Bounds {
  Vec2 lo, hi;
  bool Overlaps(const Bounds& o) const {
    return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
  }
};

// Finds the overlapping pairs among a set of boxes that is rebuilt from scratch every step. The arena's
// colliders may all jump anywhere each frame, which a tree that is updated leaf by leaf handles poorly
// (Box2D's spends about 2 µs per moved leaf); a uniform grid rebuilt in one pass costs the same however
// far things moved.
class PairGrid {
 public:
  // Writes each overlapping pair (i < j, indices into `boxes`) once into `out`, which is cleared first.
  void FindPairs(std::span<const Bounds> boxes, std::vector<std::pair<int, int>>& out);

 private:
  struct Cell {
    std::int64_t key = 0;
    int head = -1;  // -1: unused
  };
  int CellIndex(std::int64_t key);
  std::int64_t Key(int x, int y) const { return (std::int64_t{x} << 32) ^ static_cast<std::uint32_t>(y); }

  struct Span {
    int x0, y0, x1, y1;
  };
  std::vector<Cell> cells_;
  std::vector<Span> spans_;
  std::vector<int> used_;  // indices of the cells in use this step
  std::vector<int> next_, member_;
  std::vector<int> large_;  // boxes spanning too many cells: tested against every box
  std::vector<int> scratch_;
  float cellSize_ = 1;
};

}  // namespace host::detail
