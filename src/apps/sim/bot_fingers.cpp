#include "apps/sim/bot_fingers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tidewell::Sim {

host::Vec2 BotFingers::Aim(host::Vec2 heroPixel, host::Vec2 direction, host::Vec2 screen) const {
  const float diagonal = std::sqrt(screen.x * screen.x + screen.y * screen.y);
  float reach = kReach * diagonal;
  // Shorten the reach, not the angle: the finger stays on the line from the hero, so the hero still
  // turns exactly where it was asked to.
  const float inset = 1;
  auto limit = [&](float from, float d, float lo, float hi) {
    if (d > 0) reach = std::min(reach, (hi - from) / d);
    if (d < 0) reach = std::min(reach, (lo - from) / d);
  };
  limit(heroPixel.x, direction.x, inset, screen.x - inset);
  limit(heroPixel.y, direction.y, inset, screen.y - inset);
  reach = std::max(reach, 0.0f);
  host::Vec2 p = heroPixel + direction * reach;
  p.x = host::mathf::Clamp(p.x, 0.0f, screen.x);
  p.y = host::mathf::Clamp(p.y, 0.0f, screen.y);
  return p;
}

host::FrameInput BotFingers::Next(host::Vec2 heroPixel, host::Vec2 direction, bool boost, host::Vec2 screen) {
  host::FrameInput frame;
  const host::Vec2 aim = Aim(heroPixel, direction, screen);
  host::Touch steer{kSteeringFinger, host::TouchPhase::Began, aim, {}};
  if (down_) {
    steer.deltaPosition = aim - last_;
    steer.phase =
        steer.deltaPosition == host::Vec2{} ? host::TouchPhase::Stationary : host::TouchPhase::Moved;
  }
  down_ = true;
  last_ = aim;
  // The steering finger comes first: the input manager follows the first finger down it sees.
  frame.touches.push_back(steer);

  if (tapFrame_ < 0 && boost) tapFrame_ = 0;
  if (tapFrame_ >= 0) {
    // The taps land in a corner, away from where the steering finger roams.
    const host::Vec2 corner{screen.x * 0.9f, screen.y * 0.1f};
    const int step = tapFrame_ / kTapGap;
    if (tapFrame_ % kTapGap == 0) {
      const bool press = step % 2 == 0;
      frame.touches.push_back(
          {kTapFinger, press ? host::TouchPhase::Began : host::TouchPhase::Ended, corner, {}});
    } else if (step % 2 == 0) {
      frame.touches.push_back({kTapFinger, host::TouchPhase::Stationary, corner, {}});
    }
    ++tapFrame_;
    if (tapFrame_ > 3 * kTapGap) tapFrame_ = -1;
  }
  return frame;
}

}  // namespace Tidewell::Sim
