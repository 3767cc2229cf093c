#pragma once

// Internal to the 2D physics service: where a collider is and the Box2D shapes it stands for.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>

#include <memory>
#include <vector>

#include "host/collider2d.h"
#include "host/math.h"

namespace host::detail {

struct Pose {
  Vec2 position;
  float angle;
  Vec2 scale;
};

// The collider's object's world transform as the physics sees it: position, turn about z (radians) and
// the x and y scale.
Pose PoseOf(const Collider2D& c);

// The collider's shapes in its body frame (position and turn applied by the transform), with the scale
// baked in. Pieces Box2D cannot hold are left out, so the list may be empty.
std::vector<std::unique_ptr<b2Shape>> BuildShapes(const Collider2D& c, Vec2 scale);

// A shape's world bounds, as its ComputeAABB gives them. A circle's are worked out here, with the very
// arithmetic of Box2D's own, in place of a call into the library for each: most of what moves is a
// snake's round links.
inline b2AABB BoundsOf(const b2Shape& shape, const b2Transform& xf, int child) {
  b2AABB box;
  if (shape.m_type != b2Shape::e_circle) {
    shape.ComputeAABB(&box, xf, child);
    return box;
  }
  const auto& circle = static_cast<const b2CircleShape&>(shape);
  const b2Vec2 p = xf.p + b2Mul(xf.q, circle.m_p);
  box.lowerBound.Set(p.x - circle.m_radius, p.y - circle.m_radius);
  box.upperBound.Set(p.x + circle.m_radius, p.y + circle.m_radius);
  return box;
}

}  // namespace host::detail
