#pragma once

#include <memory>

#include "game/flow/level_controller.h"
#include "game/progress/snake_level.h"

namespace Tidewell::Snake {

// Plays snake levels.
class SnakeLevelController : public LevelController {
 public:
  // The current level when it is a snake level, else none; tested anew on every read.
  static std::shared_ptr<SnakeLevel> Config() {
    return std::dynamic_pointer_cast<SnakeLevel>(LevelController::Config());
  }
};

}  // namespace Tidewell::Snake
