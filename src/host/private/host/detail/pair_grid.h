#pragma once

// Internal to the 2D physics service.

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "host/math.h"

namespace host::detail {

// The cell a coordinate falls in, for cells `1 / perCell` wide: the floor of v × perCell, held to a
// billion cells either way (NaN to 0), which keeps the casts defined; inside that, truncation and a step
// down for negatives is the floor, at a fraction of std::floor's cost. Both pair grids put every
// coordinate through it, so a box and a pair's overlap corner agree on cells.
inline int GridCoord(float v, float perCell) {
  const float t = v * perCell;
  if (!(t > -1.0e9f && t < 1.0e9f)) return std::isnan(t) ? 0 : t < 0 ? -1000000000 : 1000000000;
  const int i = static_cast<int>(t);
  return static_cast<float>(i) > t ? i - 1 : i;
}

// Whether two colliders' groups keep them apart: one non-zero group, or two that `apart` names (each pair
// the lower group first).
inline bool GroupsApart(std::span<const std::pair<int, int>> apart, int g, int h) {
  if (g == 0 || h == 0) return false;
  if (g == h) return true;
  const std::pair<int, int> pair = g < h ? std::pair{g, h} : std::pair{h, g};
  for (const auto& p : apart) {
    if (p == pair) return true;
  }
  return false;
}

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
  // The same, leaving out the pairs whose two boxes share a non-zero group (`groups[i]` for box i) and,
  // unless `fresh` is empty, the pairs of which neither box is fresh (`fresh[i]` 0): a caller keeps those
  // from an earlier call. The largest group (a snake's links: most of what moves) stays out of the cells
  // and is looked up in them, so its boxes, crowded together, are never listed against one another.
  void FindPairs(std::span<const Bounds> boxes, std::span<const int> groups,
                 std::span<const std::uint8_t> fresh, std::vector<std::pair<int, int>>& out);

 private:
  struct Cell {
    std::int64_t key = 0;
    int head = -1;       // -1: unused
    bool fresh = false;  // holds a fresh box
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
  std::vector<int> crowd_;  // boxes of the largest group, looked up in the cells
  std::vector<std::pair<int, int>> groupCounts_;
  std::vector<int> scratch_;
  float cellSize_ = 1;
  float perCell_ = 1;  // its inverse
};

// The overlapping pairs of a set of boxes that mostly hold still: boxes stay entered between calls and
// only the ones that moved are looked up, so a step costs what moved rather than what exists. Boxes are
// named by small ids chosen by the caller. The cell size follows the boxes' typical size; when the boxes
// drift far from the size the cells were laid out for, they are entered afresh, which changes nothing
// but the cost.
class LiveGrid {
 public:
  void Clear();
  // Enters box `id`, or moves it if it is in. Boxes of one non-zero `group` are never paired: a snake's
  // links, crowded together, are not listed against one another.
  void Set(int id, const Bounds& box, int group = 0);
  // Pairs of groups that are never paired either (see GroupsApart); kept through Clear.
  void SetApartGroups(std::span<const std::pair<int, int>> apart) {
    apart_.assign(apart.begin(), apart.end());
  }
  void Remove(int id);
  // Writes each pair of entered boxes, not of one group, whose bounds overlap and of which at least one is
  // in `moved` (ids, each at most once) into `out`, once, after clearing it.
  void FindPairs(std::span<const int> moved, std::vector<std::pair<int, int>>& out);

 private:
  struct Span {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool operator==(const Span&) const = default;
  };
  struct Entry {
    Bounds box{};
    Span span;
    int group = 0;
    bool in = false;
    bool large = false;  // too many cells, or not finite: kept in large_ and tested against everything
  };
  // The boxes of one group in a cell. Each group keeps lists of its own, so a moved box never looks
  // through the boxes of its group, crowded about it as a snake's links are.
  struct Band {
    int group = 0;
    std::vector<int> ids;
  };
  static constexpr std::size_t kTagged = 3;
  struct Cell {
    std::uint64_t key = 0;
    std::vector<Band> bands;  // a handful at most; one may stand empty
    // The groups of the first bands, in the cell itself: a moved link passes over the bands of its own
    // group and of those set apart from it without reaching into them.
    std::array<int, kTagged> tags{};
    bool taken = false;
  };

  Span SpanOf(const Bounds& box, bool& large) const;
  Cell* Find(std::uint64_t key);
  Cell& CellAt(int x, int y);  // made when missing
  void Enter(int id);
  void Leave(int id);
  double WantedCellSize() const;
  bool Drifted() const;
  void Regrid();
  static std::vector<int>& ListOf(Cell& cell, int group);
  bool Moved(int id) const { return stamps_[static_cast<std::size_t>(id)] == stamp_; }
  bool Apart(int g, int h) const { return GroupsApart(apart_, g, h); }

  std::vector<std::pair<int, int>> apart_;
  float cellSize_ = 0;  // 0: no cells laid out yet
  float perCell_ = 0;   // its inverse
  std::vector<Entry> entries_;
  std::vector<Cell> cells_;  // open addressing, power of two, at most half taken
  std::size_t taken_ = 0, memberships_ = 0;
  std::vector<int> large_;
  // For the choice of cell size: the summed extent of the finite boxes entered, and how many there are.
  double extentSum_ = 0;
  std::size_t finite_ = 0;
  std::vector<std::uint32_t> stamps_;
  std::uint32_t stamp_ = 0;
};

// Which of a fixed set of boxes may overlap a query box, for a run of queries over a world that holds
// still between them. Boxes are entered in the cells of a uniform grid (about twice the typical box) kept
// as one sorted list with a hash table over its cells, so far-flung boxes cost nothing and a small query
// looks at a handful of cells instead of every box.
class BoxIndex {
 public:
  void Build(std::span<const Bounds> boxes);
  // Indices of the boxes (the same set as built) whose bounds overlap `area`, each once, in increasing
  // order, so the answer matches a plain scan of the boxes.
  void Query(std::span<const Bounds> boxes, const Bounds& area, std::vector<int>& out);

 private:
  std::int64_t Coord(float v) const;
  static std::uint64_t CellKey(std::int64_t x, std::int64_t y);

  float cellSize_ = 1;
  std::vector<std::pair<std::uint64_t, int>> entries_;  // (cell, box), sorted
  struct Slot {
    std::uint64_t key = 0;
    int begin = -1, end = -1;  // -1: empty
  };
  std::vector<Slot> table_;  // open addressing over the occupied cells, at most half full
  int shift_ = 60;
  // The top bits of a Fibonacci hash: both halves of the key (column and row) reach them.
  std::size_t Hash(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  std::vector<int> large_;  // boxes spanning too many cells, or not finite: tested on every query
  std::vector<std::uint32_t> seen_;
  std::uint32_t stamp_ = 0;
};

}  // namespace host::detail
