#pragma once

#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// Pins its object to a point of the main camera's view given as a fraction of the half view: (1, 0) is
// the middle of the right edge, (−1, −1) the lower left corner. The view is taken as centred on the world
// origin, so the object stays put when the camera moves; z is left alone.
class EdgeAnchor : public host::Component {
 public:
  void OnFrameTick() override;

  // Authored, in declaration order.
  host::Vec2 anchor{0, 0};
  host::Vec2 offset{0, 0};  // world units
};

// Marks a place that another object follows.
class AnchorPoint : public host::Component {};

// Follows an anchor point in x and y after every frame tick has moved it, keeping its own z.
class AnchorFollower : public host::Component {
 public:
  void OnLateTick() override;

  // Authored.
  host::Ref<AnchorPoint> anchorPoint;
};

}  // namespace Tidewell::Snake
