/*
 * Counts game time from each activation and deactivates the object once the count reaches its
 * duration.
 */
#include "game/behaviours/auto_hide.h"

#include "host/object.h"
#include "host/time.h"

namespace Tidewell::Snake {

void AutoHide::OnEnabled() {
  // An object shown again gets the full wait, not the rest of the last one.
  lifeTime = 0;
}

void AutoHide::OnFrameTick() {
  lifeTime += GetTime().DeltaTime();
  if (duration <= lifeTime) GetObject().SetActive(false);
}

}  // namespace Tidewell::Snake
