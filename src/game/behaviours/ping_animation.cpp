/*
 * Overwrites the local scale with a sine of game time; one pulse lasts 2π / 4, about 1.57 seconds.
 */
#include "game/behaviours/ping_animation.h"

#include <cmath>

#include "host/object.h"
#include "host/time.h"

namespace Tidewell::Snake {

void PingAnimation::OnFrameTick() {
  const float s = 1 + 0.2f * static_cast<float>(host::mathf::Sin(4 * GetTime().GameTime()));
  GetObject().SetLocalScale({s, s, s});
}

}  // namespace Tidewell::Snake
