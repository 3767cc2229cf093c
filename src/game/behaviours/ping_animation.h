#pragma once

#include "host/component.h"

namespace Tidewell::Snake {

// Pulses its object's scale between 0.8 and 1.2 to draw the eye (the level to play next). It follows game
// time, so it rests while the game is paused.
class PingAnimation : public host::Component {
 public:
  void OnFrameTick() override;
};

}  // namespace Tidewell::Snake
