/*
 * Polls the input for lost focus each frame and shows the panel; the time scale is only read here,
 * never set.
 */
#include "game/behaviours/pause_on_focus_loss.h"

#include "host/engine.h"
#include "host/input.h"
#include "host/time.h"

namespace Tidewell::Snake {

void PauseOnFocusLoss::OnFrameTick() {
  if (!GetEngine().GetInput().FocusLost()) return;
  host::Object* panel = pausePanel.Get();
  if (!panel || panel->ActiveSelf() || GetTime().TimeScale() <= 0) return;
  panel->SetActive(true);
}

}  // namespace Tidewell::Snake
