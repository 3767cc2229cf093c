#include "game/flow/level_controller.h"

namespace Tidewell::Snake {

// Apart from the controller's code, so the arena parts that read the current level do not pull in the
// whole level flow.
std::shared_ptr<Level> LevelController::config_;

}  // namespace Tidewell::Snake
