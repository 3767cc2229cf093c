#include "game/bonus/bonus_level_controller.h"

namespace Tidewell::Snake {

int BonusLevelController::multiplier = 1;

int BonusLevelController::Hit() {
  const int scored = multiplier;
  multiplier += scored < 10 ? 1 : scored < 100 ? 5 : 50;
  return scored;
}

void BonusLevelController::Miss() {
  multiplier = 1;
}

}  // namespace Tidewell::Snake
