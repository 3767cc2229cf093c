/*
 * Keeps the level's completion as 0 or 1 in saved progress, beside the best score its base class
 * records.
 */
#include "game/progress/bonus_level.h"

#include "game/progress/saved_progress.h"

namespace Tidewell::Snake {

bool BonusLevel::Completed() const {
  return ReadProgress(CompletedKey()) != 0;
}

void BonusLevel::Reset() {
  Level::Reset();
  WriteProgress(CompletedKey(), 0);
}

void BonusLevel::RecordCompletion() {
  WriteProgress(CompletedKey(), 1);
}

}  // namespace Tidewell::Snake
