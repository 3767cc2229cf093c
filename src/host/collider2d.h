#pragma once

#include <cstdint>
#include <vector>

#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"

namespace host {

class Physics2D;

// A 2D shape that reports contacts. Colliders never push each other: a solid one differs from a trigger
// only in which hook its contacts arrive at (OnCollisionContact when both are solid, OnTriggerContact
// otherwise). The shape follows its object's world transform, read before every physics step and query;
// its numbers are in the object's local units, so the object's scale applies.
//
// Colliders on the same object never report each other, nor do two colliders of the same non-zero group
// (a creature's head and its body segments, say), nor a pair set apart with Physics2D::IgnorePair.
class Collider2D : public Component {
 public:
  enum class Kind { Circle, Box, Polygon, Chain };

  Kind GetKind() const { return kind_; }
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger) { trigger_ = trigger; }
  int Group() const { return group_; }
  void SetGroup(int group);
  // Where the shape sits relative to the object's origin, in local units.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // In the physics world: enabled on an active object.
  bool InWorld() const { return slot_ >= 0; }

  // Joining and leaving the world follows the enabled state, so these are not for overriding.
  bool IsEnginePart() const final { return true; }
  void OnEnabled() final;
  void OnDisabled() final;

 protected:
  explicit Collider2D(Kind kind) : kind_(kind) {}
  // The shape's numbers changed: the world rebuilds it before the next step or query.
  void ShapeChanged();

 private:
  friend class Physics2D;

  Kind kind_;
  bool trigger_ = false;
  int group_ = 0;
  Vec2 offset_{};
  int slot_ = -1;
  // Partners set apart by IgnorePair; each side lists the other, so either may go first.
  std::vector<Ref<Collider2D>> ignored_;
};

class CircleCollider2D final : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {});
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  // The radius in world units: the local radius times the larger of the object's x and y scale, so a
  // stretched object's circle covers its longer axis.
  float WorldRadius() const;

 private:
  float radius_;
};

class BoxCollider2D final : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1, 1}, Vec2 offset = {});
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 private:
  Vec2 size_;
};

// A closed polygon; concave outlines are fine (they are split into triangles).
class PolygonCollider2D final : public Collider2D {
 public:
  explicit PolygonCollider2D(std::vector<Vec2> points = {});
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 private:
  std::vector<Vec2> points_;
};

// A line through its points, closed into a loop if asked. Being only a line, it touches what crosses or
// lies on it, not what sits inside a loop.
class EdgeCollider2D final : public Collider2D {
 public:
  explicit EdgeCollider2D(std::vector<Vec2> points = {}, bool loop = false);
  const std::vector<Vec2>& Points() const { return points_; }
  bool IsLoop() const { return loop_; }
  void SetPoints(std::vector<Vec2> points, bool loop = false);

 private:
  std::vector<Vec2> points_;
  bool loop_;
};

}  // namespace host
