#pragma once

#include "host/component.h"
#include "host/time.h"

namespace Tidewell::Snake {

// Game seconds as the spawners keep their cooldowns: in float, as their authored intervals are.
inline float GameClock(const host::Component& c) {
  return static_cast<float>(c.GetTime().GameTime());
}

}  // namespace Tidewell::Snake
