#pragma once

#include "host/component.h"
#include "host/ref.h"
#include "host/ui_rect.h"

namespace Tidewell::Snake {

// The steering arrow drawn over the hero in the arrow style.
class ArrowIndicator : public host::Component {
 public:
  // Carries the arrow; moved to the hero's screen position.
  host::Ref<host::UIRect> positionPivot;
  // Turned to the steering angle; the arrow art points up.
  host::Ref<host::UIRect> rotationPivot;

  void OnFrameTick() override;
};

}  // namespace Tidewell::Snake
