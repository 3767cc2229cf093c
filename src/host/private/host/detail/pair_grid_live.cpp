#include <algorithm>
#include <cmath>

#include "host/detail/pair_grid.h"

namespace host::detail {

namespace {

// As for PairGrid: a box over more cells than this is cheaper tested against everything.
constexpr long kMaxCellsPerBox = 64;
// Cells the size of the typical box: a moved box looks in about four cells of a few boxes each, which in
// a crowd (a snake's links overlapping one another) costs less than fewer, fuller cells.
constexpr double kCellsPerExtent = 1;

bool Finite(const Bounds& b) {
  return std::isfinite(b.lo.x) && std::isfinite(b.lo.y) && std::isfinite(b.hi.x) && std::isfinite(b.hi.y);
}

double Extent(const Bounds& b) {
  return std::max(b.hi.x - b.lo.x, b.hi.y - b.lo.y);
}

std::uint64_t Key(int x, int y) {
  return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(y);
}

std::size_t Hash(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

void LiveGrid::Clear() {
  cellSize_ = 0;
  entries_.clear();
  cells_.clear();
  taken_ = memberships_ = 0;
  large_.clear();
  extentSum_ = 0;
  finite_ = 0;
}

std::vector<int>& LiveGrid::ListOf(Cell& cell, int group) {
  for (Band& band : cell.bands) {
    if (band.group == group) return band.ids;
  }
  if (cell.bands.size() < kTagged) cell.tags[cell.bands.size()] = group;
  return cell.bands.emplace_back(Band{group, {}}).ids;
}

LiveGrid::Span LiveGrid::SpanOf(const Bounds& box, bool& large) const {
  const float t[4] = {box.lo.x * perCell_, box.lo.y * perCell_, box.hi.x * perCell_, box.hi.y * perCell_};
  Span sp;
  if ((t[0] > -1.0e9f) & (t[0] < 1.0e9f) & (t[1] > -1.0e9f) & (t[1] < 1.0e9f) & (t[2] > -1.0e9f) &
      (t[2] < 1.0e9f) & (t[3] > -1.0e9f) & (t[3] < 1.0e9f)) {
    // The usual box, well inside the clamp: GridCoord without its checks.
    int c[4];
    for (int k = 0; k < 4; ++k) {
      c[k] = static_cast<int>(t[k]);
      c[k] -= static_cast<float>(c[k]) > t[k];
    }
    sp = {c[0], c[1], c[2], c[3]};
  } else {
    large = !Finite(box);
    if (large) return {};
    sp = {GridCoord(box.lo.x, perCell_), GridCoord(box.lo.y, perCell_), GridCoord(box.hi.x, perCell_),
          GridCoord(box.hi.y, perCell_)};
  }
  large = static_cast<long>(sp.x1 - sp.x0 + 1) * (sp.y1 - sp.y0 + 1) > kMaxCellsPerBox;
  return large ? Span{} : sp;
}

LiveGrid::Cell* LiveGrid::Find(std::uint64_t key) {
  if (cells_.empty()) return nullptr;
  const std::size_t mask = cells_.size() - 1;
  for (std::size_t h = Hash(key, mask);; h = (h + 1) & mask) {
    if (!cells_[h].taken) return nullptr;
    if (cells_[h].key == key) return &cells_[h];
  }
}

LiveGrid::Cell& LiveGrid::CellAt(int x, int y) {
  const std::uint64_t key = Key(x, y);
  if (Cell* c = Find(key)) return *c;
  if (2 * (taken_ + 1) > cells_.size()) {
    std::vector<Cell> old = std::move(cells_);
    cells_.assign(std::max<std::size_t>(64, 2 * old.size()), Cell{});
    for (Cell& c : old) {
      if (!c.taken) continue;
      std::size_t h = Hash(c.key, cells_.size() - 1);
      while (cells_[h].taken)
        h = (h + 1) & (cells_.size() - 1);
      cells_[h] = std::move(c);
    }
  }
  std::size_t h = Hash(key, cells_.size() - 1);
  while (cells_[h].taken)
    h = (h + 1) & (cells_.size() - 1);
  Cell& cell = cells_[h];
  cell.taken = true;
  cell.key = key;
  ++taken_;
  return cell;
}

void LiveGrid::Enter(int id) {
  Entry& e = entries_[static_cast<std::size_t>(id)];
  e.span = SpanOf(e.box, e.large);
  if (e.large) {
    large_.push_back(id);
    return;
  }
  for (int y = e.span.y0; y <= e.span.y1; ++y) {
    for (int x = e.span.x0; x <= e.span.x1; ++x) {
      ListOf(CellAt(x, y), e.group).push_back(id);
      ++memberships_;
    }
  }
}

void LiveGrid::Leave(int id) {
  const Entry& e = entries_[static_cast<std::size_t>(id)];
  if (e.large) {
    large_.erase(std::find(large_.begin(), large_.end(), id));
    return;
  }
  for (int y = e.span.y0; y <= e.span.y1; ++y) {
    for (int x = e.span.x0; x <= e.span.x1; ++x) {
      std::vector<int>& m = ListOf(CellAt(x, y), e.group);
      *std::find(m.begin(), m.end(), id) = m.back();
      m.pop_back();
      --memberships_;
    }
  }
}

void LiveGrid::Set(int id, const Bounds& box, int group) {
  const auto at = static_cast<std::size_t>(id);
  if (at >= entries_.size()) {
    entries_.resize(at + 1);
    stamps_.resize(at + 1, 0);
  }
  // An entry taken into another group goes and comes back, so it is listed with its own.
  if (entries_[at].in && entries_[at].group != group) Remove(id);
  Entry& e = entries_[at];
  // The common case, a box in the cells moving to where it still is in the same ones, costs a span.
  if (e.in && !e.large && cellSize_ != 0) {
    bool large;
    const Span sp = SpanOf(box, large);
    if (!large && sp == e.span) {
      extentSum_ += Extent(box) - Extent(e.box);
      e.box = box;
      return;
    }
  }
  if (e.in && Finite(e.box)) {
    extentSum_ -= Extent(e.box);
    --finite_;
  }
  if (Finite(box)) {
    extentSum_ += Extent(box);
    ++finite_;
  }
  const bool wasIn = e.in;
  if (!wasIn) e.group = group;
  e.box = box;
  e.in = true;
  // Before the first layout there are no cells to keep up; the layout enters every box.
  if (cellSize_ == 0) return;
  if (wasIn) {
    bool large;
    const Span sp = SpanOf(box, large);
    if (large == e.large && (large || sp == e.span)) return;
    Leave(id);
  }
  Enter(id);
}

void LiveGrid::Remove(int id) {
  const auto at = static_cast<std::size_t>(id);
  if (at >= entries_.size() || !entries_[at].in) return;
  Entry& e = entries_[at];
  if (Finite(e.box)) {
    extentSum_ -= Extent(e.box);
    --finite_;
  }
  if (cellSize_ != 0) Leave(id);
  e = Entry{};
}

double LiveGrid::WantedCellSize() const {
  return finite_ ? std::max(kCellsPerExtent * extentSum_ / static_cast<double>(finite_), 1e-3) : 1.0;
}

bool LiveGrid::Drifted() const {
  if (cellSize_ == 0) return true;
  // Cells once used and now empty are only dropped by a fresh layout.
  if (taken_ > 4 * memberships_ + 256) return true;
  if (finite_ == 0) return false;
  const double want = WantedCellSize();
  return cellSize_ > 2 * want || 2 * cellSize_ < want;
}

void LiveGrid::Regrid() {
  cellSize_ = static_cast<float>(WantedCellSize());
  perCell_ = 1 / cellSize_;
  cells_.clear();
  taken_ = memberships_ = 0;
  large_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].in) Enter(static_cast<int>(i));
  }
}

void LiveGrid::FindPairs(std::span<const int> moved, std::vector<std::pair<int, int>>& out) {
  out.clear();
  if (Drifted()) Regrid();
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
  for (int id : moved) {
    if (static_cast<std::size_t>(id) < stamps_.size()) stamps_[static_cast<std::size_t>(id)] = stamp_;
  }
  // Each pair is reported by one side: a moved box against a still one; of two moved boxes, the large one,
  // or the lower id when both are large or both small.
  for (int id : moved) {
    if (static_cast<std::size_t>(id) >= entries_.size()) continue;
    const Entry& a = entries_[static_cast<std::size_t>(id)];
    if (!a.in) continue;
    if (a.large) {
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& b = entries_[i];
        const int other = static_cast<int>(i);
        if (!b.in || other == id || (b.large && Moved(other) && other < id) || Apart(a.group, b.group))
          continue;
        if (a.box.Overlaps(b.box)) out.emplace_back(id, other);
      }
      continue;
    }
    for (int y = a.span.y0; y <= a.span.y1; ++y) {
      for (int x = a.span.x0; x <= a.span.x1; ++x) {
        const Cell* cell = Find(Key(x, y));  // holds `id`, so it is there
        const std::size_t bands = cell->bands.size();
        for (std::size_t k = 0; k < bands; ++k) {
          // A box has no pairs among its own group, nor with a group set apart from it.
          if (Apart(a.group, k < kTagged ? cell->tags[k] : cell->bands[k].group)) continue;
          for (int other : cell->bands[k].ids) {
            if (other == id || (Moved(other) && other < id)) continue;
            const Entry& e = entries_[static_cast<std::size_t>(other)];
            // A pair sharing several cells is reported from the one holding the low corner of their
            // overlap, which both cover: cells go up with coordinates, so that is the later of their
            // first columns and rows.
            if (std::max(a.span.x0, e.span.x0) != x || std::max(a.span.y0, e.span.y0) != y) continue;
            const Bounds& b = e.box;
            // Without short cuts: in a crowd the outcome is a coin toss, which branches pay for.
            if (!((a.box.lo.x <= b.hi.x) & (b.lo.x <= a.box.hi.x) & (a.box.lo.y <= b.hi.y) &
                  (b.lo.y <= a.box.hi.y)))
              continue;
            out.emplace_back(id, other);
          }
        }
      }
    }
    for (int other : large_) {
      const Entry& b = entries_[static_cast<std::size_t>(other)];
      if (!Moved(other) && !Apart(a.group, b.group) && a.box.Overlaps(b.box)) out.emplace_back(id, other);
    }
  }
}

}  // namespace host::detail
