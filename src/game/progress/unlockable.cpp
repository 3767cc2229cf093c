#include "game/progress/unlockable.h"

#include "game/progress/level.h"
#include "game/progress/saved_progress.h"

namespace Tidewell::Snake {

// An empty entry cannot be shown to be met, so it keeps the record locked rather than crashing.
bool Unlockable::Independent() const {
  for (const auto& dependency : Dependencies) {
    if (!dependency || !dependency->Unlocked()) return false;
  }
  for (const auto& level : CompletionDependencies) {
    if (!level || !level->Completed()) return false;
  }
  return true;
}

bool Unlockable::CanBeUnlocked() const {
  return !Unlocked() && Independent();
}

bool Unlockable::Unlocked() const {
  return AlwaysUnlocked || ReadProgress(UnlockedKey()) != 0;
}

void Unlockable::Reset() {
  WriteProgress(UnlockedKey(), 0);
}

void Unlockable::Unlock() {
  WriteProgress(UnlockedKey(), 1);
  UpdateState.Invoke();
}

}  // namespace Tidewell::Snake
