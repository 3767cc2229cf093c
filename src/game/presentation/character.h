#pragma once

#include <memory>

#include "host/component.h"

namespace Tidewell::Snake {

class Decorator;

// The root of a figure that shows a snake: a sprite figure with a frame player somewhere below, or a 3D
// model turned about the up axis and driven by its animation state machine.
class Character : public host::Component {
 public:
  // `speed` is the owner's current move speed, boost included.
  void SetState(float speed);
  // `angle` is the owner's heading in degrees, clockwise from up the screen.
  void SetAngle(float angle);

  float SpeedMultiplier = 1;
  // The recycling plant item that makes this character available; none: always available.
  std::shared_ptr<Decorator> UnlockedBy;

  bool Unlocked() const;
};

}  // namespace Tidewell::Snake
