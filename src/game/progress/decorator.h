#pragma once

#include <string>
#include <vector>

#include "game/common/trash_type.h"
#include "game/progress/unlockable.h"

namespace host {
class Prefs;
}  // namespace host

namespace Tidewell::Snake {

// The plant's item whose unlock makes toxic trash food. The game finds it by this name alone, so the
// content loader refuses data without it.
inline constexpr const char* kToxicWasteContainer = "Toxic";

// Whether toxic trash is food: the container's unlock as the plant stores it.
bool ToxicTrashIsFood(const host::Prefs& prefs);

// An item of the recycling plant: a map decoration, the toxic waste container or a character's
// unlocker. Its cost is a threshold on the wallet, not a price: unlocking spends nothing.
class Decorator : public Unlockable {
 public:
  using Unlockable::Unlockable;

  bool HiddenWhileDependencyIsLocked = false;
  std::string RecycleTitle;
  std::string RecycleIcon;
  // Indexed by trash kind; 0 requires nothing of that kind.
  std::vector<int> Cost = std::vector<int>(kTrashKinds, 0);

  bool CanBeUnlocked() const override;
  virtual bool Visible() const;
  virtual bool Affordable() const;
};

}  // namespace Tidewell::Snake
