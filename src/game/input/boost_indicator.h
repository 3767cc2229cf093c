#pragma once

#include "host/color.h"
#include "host/component.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class BoostGauge;

// A fill bar for the hero's boost: full when ready, draining while boosted, charging otherwise.
class BoostIndicator : public host::Component {
 public:
  host::Color inactiveColor{0, 1, 0, 1};
  host::Color activeColor{0, 1, 0, 1};
  host::Ref<host::Image> fillImage;

  // Called every frame with the hero, or none when there is no hero to show.
  void SetTarget(const BoostGauge* hero);
};

}  // namespace Tidewell::Snake
