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
};

}  // namespace Tidewell::Snake
