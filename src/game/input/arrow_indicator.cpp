/*
 * Shows, places and turns the steering arrow each frame from the input manager's state, and leaves
 * it untouched without a manager.
 */
#include "game/input/arrow_indicator.h"

#include "game/input/input_manager.h"
#include "host/object.h"

namespace Tidewell::Snake {

void ArrowIndicator::OnFrameTick() {
  const InputManager* manager = InputManager::Instance();
  if (!manager) return;
  if (host::UIRect* pivot = positionPivot.Get()) {
    pivot->GetObject().SetActive(manager->Direction().Length() > 0);
    // Both anchors get the same point, which pins the rect there instead of stretching it.
    pivot->anchorMin = manager->NormalizedTarget();
    pivot->anchorMax = manager->NormalizedTarget();
  }
  if (host::UIRect* pivot = rotationPivot.Get())
    pivot->GetObject().SetLocalRotation(host::Quat::Euler(0, 0, manager->Angle()));
}

}  // namespace Tidewell::Snake
