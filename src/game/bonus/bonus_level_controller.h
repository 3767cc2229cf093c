#pragma once

#include <memory>

#include "game/flow/level_controller.h"
#include "game/progress/bonus_level.h"

namespace Tidewell::Snake {

// Plays the conveyor-belt bonus levels.
class BonusLevelController : public LevelController {
 public:
  // The current level when it is a bonus level, else none; tested anew on every read.
  static std::shared_ptr<BonusLevel> Config() {
    return std::dynamic_pointer_cast<BonusLevel>(LevelController::Config());
  }

  // The score multiplier of the running bonus game, shared by its monsters and items; never below 1.
  static int multiplier;
  // A swallowed item scores the multiplier as it was; the multiplier then climbs in steps that grow
  // with it (1 below 10, 5 below 100, 50 from there on).
  static int Hit();
  // An item landed or left the screen: the streak is over.
  static void Miss();
};

}  // namespace Tidewell::Snake
