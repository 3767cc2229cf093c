/*
 * Keeps a level's best score in saved progress and works out its unlock state on demand.
 */
#include "game/progress/level.h"

#include "game/progress/saved_progress.h"

namespace Tidewell::Snake {

bool Level::Unlocked() const {
  return AlwaysUnlocked || Independent();
}

void Level::Reset() {
  WriteProgress(BestTrashCountKey(), 0);
}

int Level::BestTrashCount() const {
  return ReadProgress(BestTrashCountKey());
}

bool Level::RecordTotalTrash(int totalTrash) {
  const int best = BestTrashCount();
  bool beatenEarlierBest = false;
  if (best < totalTrash) {
    beatenEarlierBest = best > 0;
    WriteProgress(BestTrashCountKey(), totalTrash);
  }
  // Invoked even without a new best, because BonusLevel::RecordCompletion leaves the notice to
  // this call.
  UpdateState.Invoke();
  return beatenEarlierBest;
}

}  // namespace Tidewell::Snake
