#include "game/progress/decorator.h"

#include <cstddef>

#include "game/progress/economy.h"
#include "host/prefs.h"

namespace Tidewell::Snake {

bool ToxicTrashIsFood(const host::Prefs& prefs) {
  // Exactly 1, as an unlock writes it: any other stored value leaves toxic trash deadly.
  return prefs.GetInt(Unlockable::UnlockedKeyOf(kToxicWasteContainer), 0) == 1;
}

bool Decorator::CanBeUnlocked() const {
  return Unlockable::CanBeUnlocked() && Affordable();
}

bool Decorator::Visible() const {
  return !HiddenWhileDependencyIsLocked || Independent();
}

// Entries past the last kind read wallet keys that nothing fills, so any cost there above 0 can never
// be met; that is the authored data's fault and is left visible rather than ignored.
bool Decorator::Affordable() const {
  for (std::size_t i = 0; i < Cost.size(); ++i) {
    if (Economy::GetTrash(TrashFromIndex(static_cast<int>(i))) < Cost[i]) return false;
  }
  return true;
}

}  // namespace Tidewell::Snake
