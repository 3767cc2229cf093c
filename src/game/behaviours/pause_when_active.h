#pragma once

#include "host/component.h"

namespace Tidewell::Snake {

// Stops game time while its object is shown (a pause panel). Deliberately without counting: the first
// such panel to close resumes the game, whatever else is still open.
class PauseWhenActive : public host::Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace Tidewell::Snake
