#include "host/detail/pair_grid.h"

#include <algorithm>
#include <cmath>

namespace host::detail {

namespace {

// A box covering more cells than this would cost more to enter than to test against everything.
constexpr long kMaxCellsPerBox = 64;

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
  FindPairs(boxes, {}, {}, out);
}

void PairGrid::FindPairs(std::span<const Bounds> boxes, std::span<const int> groups,
                         std::span<const std::uint8_t> fresh, std::vector<std::pair<int, int>>& out) {
  out.clear();
  const int n = static_cast<int>(boxes.size());
  if (n < 2) return;
  auto groupOf = [&](int i) { return groups.empty() ? 0 : groups[static_cast<std::size_t>(i)]; };
  auto isFresh = [&](int i) { return fresh.empty() || fresh[static_cast<std::size_t>(i)] != 0; };
  // Left out: a pair of one group, or one the caller has.
  auto skip = [&](int i, int j) {
    const int g = groupOf(i);
    return (g != 0 && g == groupOf(j)) || (!isFresh(i) && !isFresh(j));
  };
  groupCounts_.clear();
  for (int g : groups) {
    if (g == 0) continue;
    auto at =
        std::find_if(groupCounts_.begin(), groupCounts_.end(), [g](const auto& c) { return c.first == g; });
    if (at == groupCounts_.end())
      groupCounts_.emplace_back(g, 1);
    else
      ++at->second;
  }
  int crowd = 0, crowdSize = 0;
  for (const auto& [g, count] : groupCounts_) {
    if (count > crowdSize) {
      crowd = g;
      crowdSize = count;
    }
  }
  // Cells about twice the typical box keep most boxes in one to four cells with few strangers each.
  double extent = 0;
  for (const Bounds& b : boxes)
    extent += std::max(b.hi.x - b.lo.x, b.hi.y - b.lo.y);
  cellSize_ = std::max(static_cast<float>(2 * extent / n), 1e-3f);
  perCell_ = 1 / cellSize_;

  large_.clear();
  crowd_.clear();
  next_.clear();
  member_.clear();
  for (int c : used_)
    cells_[static_cast<std::size_t>(c)] = Cell{};
  used_.clear();
  spans_.resize(boxes.size());
  std::size_t entries = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false, anyFresh = false;
  // What the fresh boxes in the cells reach, while all of them are finite: a crowd box that is not fresh
  // and lies outside it has no pair to find.
  Bounds freshReach{};
  bool freshBounded = true;
  auto spanOf = [&](const Bounds& b) {
    return Span{GridCoord(b.lo.x, perCell_), GridCoord(b.lo.y, perCell_), GridCoord(b.hi.x, perCell_),
                GridCoord(b.hi.y, perCell_)};
  };
  for (int i = 0; i < n; ++i) {
    // The crowd's spans are worked out below, for those that can have pairs.
    if (crowd != 0 && groupOf(i) == crowd) {
      crowd_.push_back(i);
      continue;
    }
    const Bounds& b = boxes[static_cast<std::size_t>(i)];
    Span& sp = spans_[static_cast<std::size_t>(i)];
    sp = spanOf(b);
    const long span = static_cast<long>(sp.x1 - sp.x0 + 1) * (sp.y1 - sp.y0 + 1);
    if (span > kMaxCellsPerBox) {
      large_.push_back(i);
      continue;
    }
    if (isFresh(i)) {
      const bool finite =
          std::isfinite(b.lo.x) && std::isfinite(b.lo.y) && std::isfinite(b.hi.x) && std::isfinite(b.hi.y);
      freshBounded = freshBounded && finite;
      freshReach = !anyFresh ? b
                             : Bounds{{std::min(freshReach.lo.x, b.lo.x), std::min(freshReach.lo.y, b.lo.y)},
                                      {std::max(freshReach.hi.x, b.hi.x), std::max(freshReach.hi.y, b.hi.y)}};
      anyFresh = true;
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
    if (crowd != 0 && groupOf(i) == crowd) continue;
    for (int y = sp.y0; y <= sp.y1; ++y) {
      for (int x = sp.x0; x <= sp.x1; ++x) {
        const std::int64_t key = Key(x, y);
        const int at = dense ? static_cast<int>((x - minX) + (y - minY) * cols) : CellIndex(key);
        Cell& cell = cells_[static_cast<std::size_t>(at)];
        if (cell.head == -1) {
          cell.key = key;
          used_.push_back(at);
        }
        cell.fresh = cell.fresh || isFresh(i);
        next_.push_back(cell.head);
        member_.push_back(i);
        cell.head = static_cast<int>(member_.size()) - 1;
      }
    }
  }

  for (int c : used_) {
    const Cell& cell = cells_[static_cast<std::size_t>(c)];
    if (!cell.fresh) continue;  // every pair in it is the caller's already
    scratch_.clear();
    for (int e = cell.head; e != -1; e = next_[static_cast<std::size_t>(e)])
      scratch_.push_back(member_[static_cast<std::size_t>(e)]);
    if (scratch_.size() < 2) continue;
    for (std::size_t p = 0; p < scratch_.size(); ++p) {
      const Bounds& a = boxes[static_cast<std::size_t>(scratch_[p])];
      for (std::size_t q = p + 1; q < scratch_.size(); ++q) {
        const Bounds& b = boxes[static_cast<std::size_t>(scratch_[q])];
        if (skip(scratch_[p], scratch_[q]) || !a.Overlaps(b)) continue;
        // A pair sharing several cells is reported only from the one holding the low corner of their
        // overlap, which both of them cover.
        const int ox = GridCoord(std::max(a.lo.x, b.lo.x), perCell_);
        const int oy = GridCoord(std::max(a.lo.y, b.lo.y), perCell_);
        if (Key(ox, oy) != cell.key) continue;
        out.emplace_back(std::min(scratch_[p], scratch_[q]), std::max(scratch_[p], scratch_[q]));
      }
    }
  }

  // Each box of the crowd against the boxes in its cells, none of them of the crowd, reported from the
  // cell holding the low corner of the overlap as above. One too big for cells joins the big ones.
  bool crowdLarge = false;
  for (int i : crowd_) {
    const Bounds& a = boxes[static_cast<std::size_t>(i)];
    if (!isFresh(i) && (!anyFresh || (freshBounded && !a.Overlaps(freshReach)))) continue;
    const Span sp = spanOf(a);
    if (static_cast<long>(sp.x1 - sp.x0 + 1) * (sp.y1 - sp.y0 + 1) > kMaxCellsPerBox) {
      large_.push_back(i);
      crowdLarge = true;
      continue;
    }
    if (!any) continue;
    // Only cells within those entered hold anything.
    for (int y = std::max(sp.y0, minY); y <= std::min(sp.y1, maxY); ++y) {
      for (int x = std::max(sp.x0, minX); x <= std::min(sp.x1, maxX); ++x) {
        const int at = dense ? static_cast<int>((x - minX) + (y - minY) * cols) : CellIndex(Key(x, y));
        const Cell& cell = cells_[static_cast<std::size_t>(at)];
        if (!cell.fresh && !isFresh(i)) continue;
        for (int e = cell.head; e != -1; e = next_[static_cast<std::size_t>(e)]) {
          const int j = member_[static_cast<std::size_t>(e)];
          const Bounds& b = boxes[static_cast<std::size_t>(j)];
          if (!(isFresh(i) || isFresh(j)) || !a.Overlaps(b)) continue;
          if (GridCoord(std::max(a.lo.x, b.lo.x), perCell_) != x ||
              GridCoord(std::max(a.lo.y, b.lo.y), perCell_) != y)
            continue;
          out.emplace_back(std::min(i, j), std::max(i, j));
        }
      }
    }
  }

  if (crowdLarge) std::sort(large_.begin(), large_.end());
  for (std::size_t k = 0; k < large_.size(); ++k) {
    const int l = large_[k];
    for (int i = 0; i < n; ++i) {
      if (i == l || skip(i, l)) continue;
      // Two large boxes meet once: from the one listed first.
      const bool otherLarge = std::binary_search(large_.begin(), large_.end(), i);
      if (otherLarge && i < l) continue;
      if (boxes[static_cast<std::size_t>(l)].Overlaps(boxes[static_cast<std::size_t>(i)]))
        out.emplace_back(std::min(l, i), std::max(l, i));
    }
  }
}

}  // namespace host::detail

namespace host::detail {

namespace {
bool Finite(const Bounds& b) {
  return std::isfinite(b.lo.x) && std::isfinite(b.lo.y) && std::isfinite(b.hi.x) && std::isfinite(b.hi.y);
}
}  // namespace

// Coordinates are held to a billion cells either way, which keeps the keys and the casts defined.
std::int64_t BoxIndex::Coord(float v) const {
  const double c = std::floor(double{v} / cellSize_);
  return std::isnan(c) ? 0 : static_cast<std::int64_t>(std::clamp(c, -1e9, 1e9));
}

std::uint64_t BoxIndex::CellKey(std::int64_t x, std::int64_t y) {
  constexpr std::int64_t kBias = std::int64_t{1} << 31;
  return (static_cast<std::uint64_t>(x + kBias) << 32) | static_cast<std::uint64_t>(y + kBias);
}

void BoxIndex::Build(std::span<const Bounds> boxes) {
  const std::size_t n = boxes.size();
  entries_.clear();
  large_.clear();
  seen_.assign(n, 0);
  stamp_ = 0;
  double extent = 0;
  std::size_t finite = 0;
  for (const Bounds& b : boxes) {
    if (!Finite(b)) continue;
    extent += std::max(b.hi.x - b.lo.x, b.hi.y - b.lo.y);
    ++finite;
  }
  cellSize_ = static_cast<float>(std::max(finite ? 2 * extent / static_cast<double>(finite) : 1.0, 1e-3));
  for (std::size_t i = 0; i < n; ++i) {
    const Bounds& b = boxes[i];
    const int box = static_cast<int>(i);
    if (!Finite(b)) {
      large_.push_back(box);
      continue;
    }
    const std::int64_t x0 = Coord(b.lo.x), x1 = Coord(b.hi.x), y0 = Coord(b.lo.y), y1 = Coord(b.hi.y);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerBox) {
      large_.push_back(box);
      continue;
    }
    for (std::int64_t y = y0; y <= y1; ++y)
      for (std::int64_t x = x0; x <= x1; ++x)
        entries_.emplace_back(CellKey(x, y), box);
  }
  std::sort(entries_.begin(), entries_.end());

  std::size_t occupied = 0;
  for (std::size_t e = 0; e < entries_.size(); ++e)
    occupied += e == 0 || entries_[e].first != entries_[e - 1].first;
  std::size_t size = 16;
  shift_ = 60;
  while (size < 2 * occupied) {
    size <<= 1;
    --shift_;
  }
  table_.assign(size, Slot{});
  for (std::size_t e = 0; e < entries_.size();) {
    std::size_t f = e;
    while (f < entries_.size() && entries_[f].first == entries_[e].first)
      ++f;
    std::size_t h = Hash(entries_[e].first);
    while (table_[h].begin != -1)
      h = (h + 1) & (size - 1);
    table_[h] = {entries_[e].first, static_cast<int>(e), static_cast<int>(f)};
    e = f;
  }
}

void BoxIndex::Query(std::span<const Bounds> boxes, const Bounds& area, std::vector<int>& out) {
  out.clear();
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    stamp_ = 1;
  }
  auto consider = [&](int i) {
    std::uint32_t& seen = seen_[static_cast<std::size_t>(i)];
    if (seen == stamp_) return;
    seen = stamp_;
    if (boxes[static_cast<std::size_t>(i)].Overlaps(area)) out.push_back(i);
  };
  const std::int64_t x0 = Coord(area.lo.x), x1 = Coord(area.hi.x), y0 = Coord(area.lo.y),
                     y1 = Coord(area.hi.y);
  const double cells = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
  if (!Finite(area) || cells > static_cast<double>(entries_.size()) + 16) {
    // A probe wider than the occupied cells is cheaper as a scan of everything, and an unbounded one has
    // no cells to look in.
    for (std::size_t i = 0; i < boxes.size(); ++i)
      consider(static_cast<int>(i));
    return;
  }
  for (std::int64_t y = y0; y <= y1; ++y) {
    for (std::int64_t x = x0; x <= x1; ++x) {
      const std::uint64_t key = CellKey(x, y);
      std::size_t h = Hash(key);
      while (table_[h].begin != -1 && table_[h].key != key)
        h = (h + 1) & (table_.size() - 1);
      for (int e = table_[h].begin; e != -1 && e < table_[h].end; ++e)
        consider(entries_[static_cast<std::size_t>(e)].second);
    }
  }
  for (int i : large_)
    consider(i);
  std::sort(out.begin(), out.end());
}

}  // namespace host::detail
