#pragma once

#include <cstdint>

#include "host/input.h"
#include "host/math.h"

namespace Tidewell::Sim {

// The bot's two fingers on the glass. The steering finger goes down once and stays, sliding to wherever
// the hero should head, as a player of the target style does; a second finger taps twice for a boost.
// Everything is a pure function of what it is asked for, so a run replays frame for frame.
class BotFingers {
 public:
  static constexpr int kSteeringFinger = 0;
  static constexpr int kTapFinger = 1;
  // How far ahead of the hero the steering finger rests, as a fraction of the screen diagonal: well
  // past the dead zone around the hero, so a small slip never drops the steering.
  static constexpr float kReach = 0.15f;
  // Frames of the double tap: down, up, down again, up, each this many frames apart.
  static constexpr int kTapGap = 2;

  // The touches of the next frame: the steering finger `reach` pixels from `heroPixel` along
  // `direction`, pulled in along the same line when that would leave the screen; and, when `boost` is
  // asked for and no double tap is under way, the first press of one.
  host::FrameInput Next(host::Vec2 heroPixel, host::Vec2 direction, bool boost, host::Vec2 screen);

  bool Tapping() const { return tapFrame_ >= 0; }

 private:
  host::Vec2 Aim(host::Vec2 heroPixel, host::Vec2 direction, host::Vec2 screen) const;

  bool down_ = false;
  host::Vec2 last_;
  int tapFrame_ = -1;  // frames since the double tap began; -1 when none is under way
};

}  // namespace Tidewell::Sim
