/*
 * Ties 3D colliders' membership of the physics world to their enabled state, and sizes spheres by
 * absolute scale: (1, -3, 2) turns radius 0.5 into 1.5.
 */
#include "host/collider3d.h"

#include <algorithm>
#include <cmath>

#include "host/engine.h"
#include "host/physics3d.h"

namespace host {

void Collider3D::OnEnabled() {
  GetEngine().GetPhysics3D().Join(*this);
}

void Collider3D::OnDisabled() {
  GetEngine().GetPhysics3D().Leave(*this);
}

float SphereCollider3D::WorldRadius() const {
  const Vec3 s = GetObject().LossyScale();
  return radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace host
