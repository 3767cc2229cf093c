/*
 * Sets the time scale to 0 when enabled and to 1 when disabled, whatever it was before.
 */
#include "game/behaviours/pause_when_active.h"

#include "host/time.h"

namespace Tidewell::Snake {

void PauseWhenActive::OnEnabled() {
  GetTime().SetTimeScale(0);
}

void PauseWhenActive::OnDisabled() {
  GetTime().SetTimeScale(1);
}

}  // namespace Tidewell::Snake
