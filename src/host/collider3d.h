#pragma once

#include "host/component.h"
#include "host/math.h"

namespace host {

// A 3D volume for the bonus level's trigger zones and the items dropped into them. A pair reports a
// contact (OnTriggerContact3D, to both objects) when it begins touching and at least one side is a
// trigger; solid items never report each other. Nothing is ever pushed. Colliders on the same object
// never report each other.
class Collider3D : public Component {
 public:
  enum class Kind { Sphere, Box };

  Kind GetKind() const { return kind_; }
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger) { trigger_ = trigger; }
  // The shape's middle relative to the object's origin, in local units (rotated and scaled with it).
  Vec3 Center() const { return center_; }
  bool InWorld() const { return slot_ >= 0; }

  // Joining and leaving the world follows the enabled state, so these are not for overriding.
  bool IsEnginePart() const final { return true; }
  void OnEnabled() final;
  void OnDisabled() final;

 protected:
  Collider3D(Kind kind, Vec3 center) : kind_(kind), center_(center) {}

 private:
  friend class Physics3D;

  Kind kind_;
  bool trigger_ = false;
  Vec3 center_;
  int slot_ = -1;
};

class SphereCollider3D final : public Collider3D {
 public:
  explicit SphereCollider3D(float radius = 0.5f, Vec3 center = {})
      : Collider3D(Kind::Sphere, center), radius_(radius) {}
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  // The local radius times the object's largest scale axis.
  float WorldRadius() const;

 private:
  float radius_;
};

// Tested axis-aligned in the world: its centre follows the object's rotation, its extents do not (the
// bonus level never turns its boxes).
class BoxCollider3D final : public Collider3D {
 public:
  explicit BoxCollider3D(Vec3 size = {1, 1, 1}, Vec3 center = {})
      : Collider3D(Kind::Box, center), size_(size) {}
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size) { size_ = size; }

 private:
  Vec3 size_;
};

}  // namespace host
