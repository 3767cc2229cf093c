#pragma once

#include "host/math.h"

namespace Tidewell::Snake {

class MathEx {
 public:
  MathEx() = delete;

  // The foot of the perpendicular from `point` onto the line through `origin` along `direction`. A zero
  // direction has no line to project on, and the answer is `origin`.
  static host::Vec2 FindNearestPointOnLine(host::Vec2 origin, host::Vec2 direction, host::Vec2 point) {
    const host::Vec2 d = direction.Normalized();
    return origin + d * host::Vec2::Dot(point - origin, d);
  }
};

}  // namespace Tidewell::Snake
