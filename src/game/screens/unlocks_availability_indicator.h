#pragma once

#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// Marks that tell the player a visit to the recycling plant pays: something can be unlocked now, and
// (the fader) the next locked level waits only for unlock items that can be unlocked now.
class UnlocksAvailabilityIndicator : public host::Component {
 public:
  void OnEnabled() override;
  void OnFirstActive() override;

  void UpdateAvailability();

  // Authored, in declaration order.
  host::Ref<host::Object> unlocksAvailabilityIndicator;
  host::Ref<host::Object> fader;
};

}  // namespace Tidewell::Snake
