#include "game/flow/level_controller.h"

namespace Tidewell::Snake {

std::shared_ptr<Level> LevelController::config_;

}  // namespace Tidewell::Snake
