#pragma once

#include "host/component.h"

namespace Tidewell::Snake {

// Hides its object a while after each activation: hints and notices that should not need a tap to go.
// The wait runs on game time, so a paused game keeps the notice up.
class AutoHide : public host::Component {
 public:
  void OnEnabled() override;
  void OnFrameTick() override;

  // Authored, in declaration order.
  float duration = 3;
  // Seconds since the last activation. A double, so that the sum of the frame steps reaches `duration` on
  // the frame whose game time does: a float sum of 1/60 s steps falls short of 3 s by one frame.
  double lifeTime = 0;
};

}  // namespace Tidewell::Snake
