#pragma once

#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// The conveyor belt: scrolls its strip to the left and carries along every item that still lies on it.
// Held and thrown items have left the belt's part of the hierarchy, so it moves only those riding it.
class BeltAnimation : public host::Component {
 public:
  host::Ref<host::Object> staticPart;
  host::Ref<host::Object> movingPart;
  // The repeat length of the strip's pattern; zero or less scrolls without wrapping.
  float interval = 1;
  float speed = 1;  // world units per second, to the left

  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }

  void OnFrameTick() override;

  // Where the strip sits after moving to `x`, kept within one interval (above 0) either side of its rest.
  static float Wrap(float x, float interval);
};

}  // namespace Tidewell::Snake
