#pragma once

#include <string>
#include <vector>

#include "game/common/trash_type.h"
#include "game/progress/unlockable.h"

namespace Tidewell::Snake {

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
