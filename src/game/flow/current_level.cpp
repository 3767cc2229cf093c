/*
 * Defines the one shared slot for the current level, which starts out empty.
 */
#include "game/flow/current_level.h"

namespace Tidewell::Snake {

std::shared_ptr<Level> CurrentLevel::level_;

}  // namespace Tidewell::Snake
