#include "host/pair_grid.h"

#include <algorithm>
#include <cmath>

namespace host::detail {

namespace {

// A box covering more cells than this would cost more to enter than to test against everything.
constexpr long kMaxCellsPerBox = 64;

int CellCoord(float v, float cell) {
  const float c = std::floor(v / cell);
  if (std::isnan(c)) return 0;
  return static_cast<int>(std::clamp(c, -1.0e9f, 1.0e9f));
}

}  // namespace

int PairGrid::CellIndex(std::int64_t key) {
  const std::size_t mask = cells_.size() - 1;
  std::size_t h =
      static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (cells_[h].head != -1 && cells_[h].key != key)
    h = (h + 1) & mask;
  return static_cast<int>(h);
}

void PairGrid::FindPairs(std::span<const Bounds> boxes, std::vector<std::pair<int, int>>& out) {
  out.clear();
  const int n = static_cast<int>(boxes.size());
  if (n < 2) return;
  // Cells about twice the typical box keep most boxes in one to four cells with few strangers each.
  double extent = 0;
  for (const Bounds& b : boxes)
    extent += std::max(b.hi.x - b.lo.x, b.hi.y - b.lo.y);
  cellSize_ = std::max(static_cast<float>(2 * extent / n), 1e-3f);

  large_.clear();
  next_.clear();
  member_.clear();
  for (int c : used_)
    cells_[static_cast<std::size_t>(c)] = Cell{};
  used_.clear();
  spans_.resize(boxes.size());
  std::size_t entries = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const Bounds& b = boxes[static_cast<std::size_t>(i)];
    Span& sp = spans_[static_cast<std::size_t>(i)];
    sp = {CellCoord(b.lo.x, cellSize_), CellCoord(b.lo.y, cellSize_), CellCoord(b.hi.x, cellSize_),
          CellCoord(b.hi.y, cellSize_)};
    const long span = static_cast<long>(sp.x1 - sp.x0 + 1) * (sp.y1 - sp.y0 + 1);
    if (span > kMaxCellsPerBox) {
      large_.push_back(i);
      continue;
    }
    entries += static_cast<std::size_t>(span);
    minX = any ? std::min(minX, sp.x0) : sp.x0;
    minY = any ? std::min(minY, sp.y0) : sp.y0;
    maxX = any ? std::max(maxX, sp.x1) : sp.x1;
    maxY = any ? std::max(maxY, sp.y1) : sp.y1;
    any = true;
  }
  // A compact world gets a plain array of cells over its bounds; a sparse one (a few things far away) a
  // hash table, at most half full so probes stay short.
  const long cols = static_cast<long>(maxX) - minX + 1, rows = static_cast<long>(maxY) - minY + 1;
  const bool dense = any && cols * rows <= static_cast<long>(4 * entries + 64);
  std::size_t want = 16;
  if (dense) {
    want = static_cast<std::size_t>(cols * rows);
  } else {
    while (want < 2 * entries)
      want <<= 1;
  }
  if (cells_.size() < want || (!dense && (cells_.size() & (cells_.size() - 1)) != 0)) {
    std::size_t size = 16;
    while (size < want)
      size <<= 1;
    cells_.assign(size, Cell{});
  }

  for (int i = 0; i < n; ++i) {
    const Span& sp = spans_[static_cast<std::size_t>(i)];
    if (static_cast<long>(sp.x1 - sp.x0 + 1) * (sp.y1 - sp.y0 + 1) > kMaxCellsPerBox) continue;
    for (int y = sp.y0; y <= sp.y1; ++y) {
      for (int x = sp.x0; x <= sp.x1; ++x) {
        const std::int64_t key = Key(x, y);
        const int at = dense ? static_cast<int>((x - minX) + (y - minY) * cols) : CellIndex(key);
        Cell& cell = cells_[static_cast<std::size_t>(at)];
        if (cell.head == -1) {
          cell.key = key;
          used_.push_back(at);
        }
        next_.push_back(cell.head);
        member_.push_back(i);
        cell.head = static_cast<int>(member_.size()) - 1;
      }
    }
  }

  for (int c : used_) {
    const Cell& cell = cells_[static_cast<std::size_t>(c)];
    scratch_.clear();
    for (int e = cell.head; e != -1; e = next_[static_cast<std::size_t>(e)])
      scratch_.push_back(member_[static_cast<std::size_t>(e)]);
    if (scratch_.size() < 2) continue;
    for (std::size_t p = 0; p < scratch_.size(); ++p) {
      const Bounds& a = boxes[static_cast<std::size_t>(scratch_[p])];
      for (std::size_t q = p + 1; q < scratch_.size(); ++q) {
        const Bounds& b = boxes[static_cast<std::size_t>(scratch_[q])];
        if (!a.Overlaps(b)) continue;
        // A pair sharing several cells is reported only from the one holding the low corner of their
        // overlap, which both of them cover.
        const int ox = CellCoord(std::max(a.lo.x, b.lo.x), cellSize_);
        const int oy = CellCoord(std::max(a.lo.y, b.lo.y), cellSize_);
        if (Key(ox, oy) != cell.key) continue;
        out.emplace_back(std::min(scratch_[p], scratch_[q]), std::max(scratch_[p], scratch_[q]));
      }
    }
  }

  for (std::size_t k = 0; k < large_.size(); ++k) {
    const int l = large_[k];
    for (int i = 0; i < n; ++i) {
      if (i == l) continue;
      // Two large boxes meet once: from the one listed first.
      const bool otherLarge = std::binary_search(large_.begin(), large_.end(), i);
      if (otherLarge && i < l) continue;
      if (boxes[static_cast<std::size_t>(l)].Overlaps(boxes[static_cast<std::size_t>(i)]))
        out.emplace_back(std::min(l, i), std::max(l, i));
    }
  }
}

}  // namespace host::detail
