#pragma once

#include <string>

#include "host/component.h"

namespace Tidewell::Snake {

// Clicks the button on its object the first time that object is ever shown on this device (a tutorial
// page that opens itself once). The flag is written before the click, so a click that leaves the screen
// or restarts the level can never make it fire twice.
class AutoClickOnFirstEncounter : public host::Component {
 public:
  void OnEnabled() override;

  // Authored: the preference key of the flag; empty never clicks.
  std::string key;
};

}  // namespace Tidewell::Snake
