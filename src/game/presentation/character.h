#pragma once

#include "host/component.h"

namespace Tidewell::Snake {

// The root of a figure that shows a snake: a sprite figure with a frame player somewhere below, or a 3D
// model turned about the up axis and driven by its animation state machine.
class Character : public host::Component {
 public:
  // `speed` is the owner's current move speed, boost included.
  void SetState(float speed);
  // `angle` is the owner's heading in degrees, clockwise from up the screen.
  void SetAngle(float angle);

  float SpeedMultiplier = 1;
};

}  // namespace Tidewell::Snake
