#pragma once

#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// On a level's interface: a focus lost while the game runs opens the pause panel, the same one the pause
// control opens, so a player coming back finds the game waiting and resumes when ready. A game already
// standing still (an intro, another pause) is left as it is.
class PauseOnFocusLoss : public host::Component {
 public:
  host::Ref<host::Object> pausePanel;

  void OnFrameTick() override;
};

}  // namespace Tidewell::Snake
