#pragma once

#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"

namespace host {
class Animator;
}

namespace Tidewell::Snake {

// Turns a wheel of a character model at a rate scaled by the "Speed" its animator receives, so the wheels
// of a moving character turn and those of a standing one stop. The angle is the integral of the speed
// over real time, set absolutely every frame, so it never drifts from that integral.
class WheelSpinner : public host::Component {
 public:
  static constexpr const char* SpeedParameter = "Speed";

  void OnCreated() override;
  void OnFrameTick() override;

  // Authored, in declaration order.
  host::Vec3 localEulerAnglePerSecond{400, 0, 0};  // degrees per second at speed 1
  host::Ref<host::Animator> animator;              // when not set, the nearest on its object or above
  float time = 0;                                  // speed-weighted seconds
};

}  // namespace Tidewell::Snake
