#pragma once

#include "game/progress/unlockable.h"

namespace Tidewell::Snake {

// A playable level. It is unlocked exactly when its conditions hold, computed anew each time, so a
// level's ".Unlocked" entry is never read or written.
class Level : public Unlockable {
 public:
  using Unlockable::Unlockable;

  bool Unlocked() const override;
  // Whether the level counts as done for whatever waits on its completion.
  virtual bool Completed() const = 0;
};

}  // namespace Tidewell::Snake
