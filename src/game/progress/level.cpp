#include "game/progress/level.h"

namespace Tidewell::Snake {

bool Level::Unlocked() const {
  return AlwaysUnlocked || Independent();
}

}  // namespace Tidewell::Snake
