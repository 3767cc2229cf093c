/*
 * Keeps the 2D physics world informed about its colliders. Enabling joins the world and disabling
 * leaves it; in between, setters store the new value first and then notify the world, which they
 * do only while the collider holds a slot there. Setters for single values return early when
 * nothing changes, sparing a rebuild.
 */
#include "host/collider2d.h"

#include <algorithm>
#include <cmath>

#include "host/engine.h"
#include "host/physics2d.h"

namespace host {

void Collider2D::OnEnabled() {
  GetEngine().GetPhysics2D().Join(*this);
}

void Collider2D::OnDisabled() {
  GetEngine().GetPhysics2D().Leave(*this);
}

void Collider2D::ShapeChanged() {
  // Out of the world there is nothing to rebuild: a collider joining gets its shapes made afresh.
  if (slot_ >= 0) GetEngine().GetPhysics2D().Reshaped(*this);
}

void Collider2D::SetGroup(int group) {
  if (group_ == group) return;
  group_ = group;
  // A group affects which pairs may report, not the geometry, so the shape is not rebuilt.
  if (slot_ >= 0) GetEngine().GetPhysics2D().FiltersChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  ShapeChanged();
}

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset) : Collider2D(Kind::Circle), radius_(radius) {
  // Usable in a constructor because the slot is still -1: ShapeChanged then never asks for the
  // engine, which needs an owning object.
  SetOffset(offset);
}

void CircleCollider2D::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

float CircleCollider2D::WorldRadius() const {
  const Vec3 s = GetObject().LossyScale();
  // Absolute values keep a mirrored object's radius from going negative: scale (-2, 1) turns 0.5
  // into 1.
  return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset) : Collider2D(Kind::Box), size_(size) {
  SetOffset(offset);
}

void BoxCollider2D::SetSize(Vec2 size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points)
    : Collider2D(Kind::Polygon), points_(std::move(points)) {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

EdgeCollider2D::EdgeCollider2D(std::vector<Vec2> points, bool loop)
    : Collider2D(Kind::Chain), points_(std::move(points)), loop_(loop) {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points, bool loop) {
  points_ = std::move(points);
  loop_ = loop;
  ShapeChanged();
}

}  // namespace host
