#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "game/common/instance_slot.h"
#include "host/component.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/render.h"

namespace Tidewell::Snake {

// The field of a snake level as a grid of cells of about one unit, centred on its object in the
// object's own frame. It surveys its cells once when created: a cell is usable unless an obstacle
// collider under the background covers its centre. Positions in and out are world positions.
class PlayArea : public host::Component {
  struct Grid {
    int columns, rows;
    float cellWidth, cellHeight;
  };

 public:
  static constexpr float CellSize = 1;

  // The area as it stands, for code that places many points in one go (a look over every cell in view):
  // the answers of GetCellKey, EdgeDistanceFrom and Contains, which are worked out through it, with the
  // area's transform read once rather than for every point.
  class Snapshot {
   public:
    int CellKey(host::Vec3 p) const { return KeyAt(ToLocal(p)); }
    float EdgeDistanceFrom(host::Vec3 p) const { return EdgeDistanceAt(ToLocal(p)); }
    bool Contains(host::Vec3 p) const { return EdgeDistanceFrom(p) > 0; }
    // Contains(p) ? CellKey(p) : -1, placing the point once.
    int CellKeyInside(host::Vec3 p) const {
      const host::Vec3 local = ToLocal(p);
      return EdgeDistanceAt(local) > 0 ? KeyAt(local) : -1;
    }

   private:
    friend class PlayArea;
    int KeyAt(host::Vec3 local) const;
    float EdgeDistanceAt(host::Vec3 local) const;
    // The input's z plays no part: the point is taken on the area's own plane.
    host::Vec3 ToLocal(host::Vec3 world) const {
      if (unturned_) {
        // Turning by the identity and dividing by one leave a finite offset as it is, but for the sign
        // of a zero, which neither KeyAt nor EdgeDistanceAt can see. Anything not finite takes the
        // whole way, so that a NaN spreads just as it would there.
        const host::Vec3 offset{world.x - frame_.position.x, world.y - frame_.position.y, 0};
        if (std::isfinite(offset.x) && std::isfinite(offset.y)) return offset;
      }
      return frame_.InverseTransformPoint({world.x, world.y, frame_.position.z});
    }
    host::WorldFrame frame_;
    host::Vec2 size_;
    Grid grid_;
    // The area lies unturned and unscaled at a finite place, as the levels lay it out.
    bool unturned_ = false;
    // Cells of exactly one unit, by which dividing changes nothing.
    bool unitCells_ = false;
  };
  Snapshot TakeSnapshot() const;

  host::Vec2 size{1, 1};
  host::Ref<host::SpriteRenderer> background;

 private:
  std::vector<int> usableCells;
  std::vector<int> allCells;
  std::vector<bool> isCellFree;

 public:
  static PlayArea* Instance() { return instance_.Get(); }

  host::SpriteRenderer* Background() const { return background.Get(); }
  const std::vector<int>& UsableCells() const { return usableCells; }
  const std::vector<int>& AllCells() const { return allCells; }

  int GetCellKey(host::Vec3 p) const { return TakeSnapshot().CellKey(p); }
  int GetCellKey(const host::Object& t) const { return GetCellKey(t.Position()); }

  // Usable, that is free of obstacles; whether trash lies there is the spawner's business. A key outside
  // the grid, or any key before the survey, is not usable.
  bool IsCellFree(int key) const;
  bool IsCellFree(host::Vec3 p) const { return IsCellFree(GetCellKey(p)); }
  bool IsCellFree(const host::Object& t) const { return IsCellFree(GetCellKey(t)); }

  // In local units: positive inside, 0 on the edge, negative outside.
  float EdgeDistanceFrom(host::Vec3 p) const { return TakeSnapshot().EdgeDistanceFrom(p); }
  float EdgeDistanceFrom(const host::Object& t) const { return EdgeDistanceFrom(t.Position()); }
  bool Contains(host::Vec3 p) const { return EdgeDistanceFrom(p) > 0; }
  bool Contains(const host::Object& t) const { return Contains(t.Position()); }

  // (x, y) are fractions of the cell from its bottom-left corner. Keys outside the grid are clamped
  // into it, column and row apart.
  host::Vec3 PositionInCell(int key, float x, float y) const;
  host::Vec3 RandomPositionInCell(int key) const;
  host::Vec3 RandomPosition(float inset) const;
  // A point on the strip `skinWidth` wide that runs `inset` inside the area's edge.
  host::Vec3 RandomPositionOnBoundary(float inset, float skinWidth) const;
  // Redraws until the point is out of the camera frame; a camera that sees the whole strip would
  // otherwise hang the game, so after kMaxBoundaryDraws draws the last point is taken as it is.
  host::Vec3 RandomPositionOnBoundaryOutsideCameraFrame(float inset, float skinWidth) const;
  static constexpr int kMaxBoundaryDraws = 100;

  // Top-left, top-right, bottom-right, bottom-left; the area's scale does not apply.
  std::array<host::Vec2, 4> GetCorners() const;

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  // Recomputed on every use, so a size changed after the survey still gives consistent geometry.
  Grid Dimensions() const;
  int GetCellCount() const;
  void Survey();

  static InstanceSlot<PlayArea> instance_;
};

// Fits the edge collider on its own object to the play area's outline, once after each enabling, on the
// first frame a play area exists, so snakes meet a wall at the edge.
class PlayAreaBoundary : public host::Component {
 public:
  void OnEnabled() override { dirty = true; }
  void OnFrameTick() override;

 private:
  host::Vec2 WorldToLocal(host::Vec2 world) const;

  bool dirty = true;
};

}  // namespace Tidewell::Snake
