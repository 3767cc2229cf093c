#pragma once

// Internal to the 2D physics service: where a collider is and the Box2D shapes it stands for.

#include <memory>
#include <vector>

#include "host/collider2d.h"
#include "host/math.h"

class b2Shape;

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

}  // namespace host::detail
