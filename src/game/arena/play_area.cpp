/*
 * Maps world points to numbered grid cells and back, and records which cells obstacles leave
 * usable. Point queries go through a Snapshot, which brings the point into the area's own frame
 * before KeyAt or EdgeDistanceAt measures it; PositionInCell goes the other way. OnCreated
 * publishes the instance and then surveys the cells, and IsCellFree reads the result.
 * PlayAreaBoundary waits for that instance and shapes its edge collider from the corners.
 */
#include "game/arena/play_area.h"

#include <algorithm>
#include <cmath>

#include "game/behaviours/utility_extensions.h"
#include "host/collider2d.h"
#include "host/engine.h"
#include "host/format.h"
#include "host/physics2d.h"

namespace Tidewell::Snake {

InstanceSlot<PlayArea> PlayArea::instance_;

namespace {

// The survey probes this far around each cell's centre: a cell counts as blocked only when an obstacle
// reaches its middle, so a cell that an obstacle's corner merely clips stays usable.
constexpr float kProbeRadius = 0.25f;
constexpr int kProbeBuffer = 10;

// clamp(truncate(u), 0, n - 1) without the undefined cast of a value outside int (or NaN).
int TruncatedIndex(float u, int n) {
  // Written as a negated test so that NaN, for which each comparison is false, lands on 0 as well.
  // With n = 10, -0.5 gives 0, 3.7 gives 3 and 10 gives 9.
  if (!(u >= 0)) return 0;
  if (u >= static_cast<float>(n)) return n - 1;
  return std::min(static_cast<int>(u), n - 1);
}

}  // namespace

PlayArea::Grid PlayArea::Dimensions() const {
  // A whole number of cells, at least one, is stretched to fill the size exactly: a width of 10.4
  // gives 10 columns 1.04 wide, and 0.3 gives a single column 0.3 wide.
  const int columns = std::max(1, host::mathf::RoundToInt(size.x));
  const int rows = std::max(1, host::mathf::RoundToInt(size.y));
  return {columns, rows, size.x / static_cast<float>(columns), size.y / static_cast<float>(rows)};
}

int PlayArea::GetCellCount() const {
  const Grid g = Dimensions();
  return g.columns * g.rows;
}

PlayArea::Snapshot PlayArea::TakeSnapshot() const {
  Snapshot s;
  s.frame_ = GetObject().GetWorldFrame();
  s.size_ = size;
  s.grid_ = Dimensions();
  const host::WorldFrame& f = s.frame_;
  // Compared exactly, with no tolerance: ToLocal skips the full transform on the strength of this
  // flag, and even a slight turn or scale would make the two ways disagree.
  s.unturned_ = f.rotation.x == 0 && f.rotation.y == 0 && f.rotation.z == 0 && f.rotation.w == 1 &&
                f.scale.x == 1 && f.scale.y == 1 && f.scale.z == 1 && std::isfinite(f.position.x) &&
                std::isfinite(f.position.y) && std::isfinite(f.position.z);
  s.unitCells_ = s.grid_.cellWidth == 1 && s.grid_.cellHeight == 1;
  return s;
}

// Moves the origin from the centre to the bottom-left corner, then numbers the cells row by row.
// In a 10 by 6 area of unit cells, local (1.5, -0.5) becomes (6.5, 2.5), so column 6, row 2 and
// key 26. A point outside gets the key of a cell on the border, so a key does not prove that the
// point is inside.
int PlayArea::Snapshot::KeyAt(host::Vec3 local) const {
  float u = local.x + size_.x / 2;
  float v = local.y + size_.y / 2;
  if (!unitCells_) {
    u /= grid_.cellWidth;
    v /= grid_.cellHeight;
  }
  return TruncatedIndex(u, grid_.columns) + grid_.columns * TruncatedIndex(v, grid_.rows);
}

bool PlayArea::IsCellFree(int key) const {
  if (key < 0 || static_cast<std::size_t>(key) >= isCellFree.size()) return false;
  return isCellFree[static_cast<std::size_t>(key)];
}

// The smaller of the gaps to the nearest vertical and horizontal sides. In a 10 by 6 area, local
// (4, 1) has gaps 1 and 2 and gives 1. Beyond a corner it is the larger overshoot, not the
// straight distance: (8, 7) gives -4.
float PlayArea::Snapshot::EdgeDistanceAt(host::Vec3 local) const {
  return std::min(size_.x / 2 - std::fabs(local.x), size_.y / 2 - std::fabs(local.y));
}

host::Vec3 PlayArea::PositionInCell(int key, float x, float y) const {
  const Grid g = Dimensions();
  // The inverse of KeyAt's numbering. In a grid of 10 columns and 6 rows, key 65 splits into
  // column 5 and row 6, which is clamped to row 5; key -1 ends in column 0, row 0.
  const int column = std::clamp(key % g.columns, 0, g.columns - 1);
  const int row = std::clamp(key / g.columns, 0, g.rows - 1);
  const host::Vec3 local{g.cellWidth * (static_cast<float>(column) + x) - size.x / 2,
                         g.cellHeight * (static_cast<float>(row) + y) - size.y / 2, 0};
  return GetObject().TransformPoint(local);
}

host::Vec3 PlayArea::RandomPositionInCell(int key) const {
  host::Random& random = GetRandom();
  // Drawn into locals because the order in which function arguments are evaluated is not fixed;
  // this way x takes the first value of the stream and y the second.
  const float x = random.Value();
  const float y = random.Value();
  return PositionInCell(key, x, y);
}

host::Vec3 PlayArea::RandomPosition(float inset) const {
  host::Random& random = GetRandom();
  const float w = size.x / 2, h = size.y / 2;
  const float x = random.Range(inset - w, w - inset);
  const float y = random.Range(inset - h, h - inset);
  return GetObject().TransformPoint({x, y, 0});
}

host::Vec3 PlayArea::RandomPositionOnBoundary(float inset, float skinWidth) const {
  host::Random& random = GetRandom();
  const float w = size.x / 2, h = size.y / 2;
  // Every value is drawn whichever strip wins, so the random stream does not depend on the choice.
  const float left = random.Range(inset - w, inset - w + skinWidth);
  // For a width of 10 with inset and skinWidth both 1, the right strip runs from 3 to 4 and the
  // left one from -4 to -3.
  const float right = random.Range(w - inset - skinWidth, w - inset);
  const float anyX = random.Range(inset - w, w - inset);
  const float bottom = random.Range(inset - h, inset - h + skinWidth);
  const float top = random.Range(h - inset - skinWidth, h - inset);
  const float anyY = random.Range(inset - h, h - inset);
  // s1 picks between the horizontal and the vertical pair of strips, s2 the side within the pair.
  // Each side is thus about equally likely whatever its length, so points lie denser along the
  // short sides.
  const float s1 = random.Value();
  const float s2 = random.Value();
  host::Vec3 local;
  if (s1 > 0.5f)
    local = {anyX, s2 > 0.5f ? bottom : top, 0};
  else
    local = {s2 > 0.5f ? left : right, anyY, 0};
  return GetObject().TransformPoint(local);
}

host::Vec3 PlayArea::RandomPositionOnBoundaryOutsideCameraFrame(float inset, float skinWidth) const {
  host::Vec3 p = RandomPositionOnBoundary(inset, skinWidth);
  for (int draws = 1; draws < kMaxBoundaryDraws && UtilityExtensions::IsInCameraFrame(p); ++draws)
    p = RandomPositionOnBoundary(inset, skinWidth);
  return p;
}

std::array<host::Vec2, 4> PlayArea::GetCorners() const {
  const host::Object& self = GetObject();
  const host::Vec2 centre = self.Position().xy();
  const host::Vec2 up = self.Up().xy() * (size.y / 2);
  const host::Vec2 right = self.Right().xy() * (size.x / 2);
  // Listed in order round the outline; PlayAreaBoundary joins them in turn, and another order
  // would make its edges cross the field.
  return {centre + up - right, centre + up + right, centre - up + right, centre - up - right};
}

void PlayArea::OnCreated() {
  instance_.Claim(*this, GetLog());
  Survey();
  GetLog().Info(host::Format("PlayArea, free cells: {0}", usableCells.size()));
}

void PlayArea::Survey() {
  // Keys are visited from 0 upward and each adds one entry, so an index into isCellFree is the
  // cell key itself. The lists are only appended to and must be empty at the start.
  const int count = GetCellCount();
  allCells.reserve(static_cast<std::size_t>(count));
  isCellFree.reserve(static_cast<std::size_t>(count));
  // Without a background no cell is probed and all of them count as usable.
  const host::Object* ground = background ? &background->GetObject() : nullptr;
  host::Physics2D& physics = GetEngine().GetPhysics2D();
  // Nothing moves during the survey, so the shapes are read and indexed once for all the cells.
  host::Physics2D::QueryBatch still(physics);
  std::array<host::Collider2D*, kProbeBuffer> found{};
  for (int key = 0; key < count; ++key) {
    bool usable = true;
    if (ground) {
      const int n = physics.OverlapCircle(PositionInCell(key, 0.5f, 0.5f).xy(), kProbeRadius, found);
      for (int i = 0; i < n && usable; ++i)
        usable = !found[static_cast<std::size_t>(i)]->GetObject().IsChildOf(*ground);
    }
    allCells.push_back(key);
    isCellFree.push_back(usable);
    if (usable) usableCells.push_back(key);
  }
}

void PlayArea::OnDestroyed() {
  // A newer area may have taken over (a level loaded before the old one went); that one stays published.
  instance_.Release(*this);
}

host::Vec2 PlayAreaBoundary::WorldToLocal(host::Vec2 world) const {
  return GetObject().InverseTransformPoint({world.x, world.y, 0}).xy();
}

void PlayAreaBoundary::OnFrameTick() {
  const PlayArea* area = PlayArea::Instance();
  // The flag stays set while no area exists, so the fit is tried again each frame until one does.
  if (!dirty || !area) return;
  const std::array<host::Vec2, 4> corners = area->GetCorners();
  std::vector<host::Vec2> outline;
  outline.reserve(corners.size() + 1);
  for (host::Vec2 c : corners)
    outline.push_back(WorldToLocal(c));
  // The first corner is repeated at the end to close the loop: four sides need five points.
  const host::Vec2 first = outline.front();
  outline.push_back(first);
  if (auto* edge = GetObject().GetComponent<host::EdgeCollider2D>()) edge->SetPoints(std::move(outline));
  // Cleared even if the object has no edge collider; one added later is fitted only after the next
  // enabling.
  dirty = false;
}

}  // namespace Tidewell::Snake
