#pragma once

#include <string>

#include "game/common/trash_type.h"
#include "host/component.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// The registry of the game's progression content. This file holds the trash wallet: it lives in the
// preferences store, so its static operations work whether or not an Economy is loaded.
class Economy : public host::Component {
 public:
  static Economy* Instance() { return instance_.Get(); }

  // "Trash[{0}].Current": what unlock costs are compared with.
  static int GetTrash(TrashType type);
  // "Trash[{0}].Total": everything of that kind ever added.
  static int GetTotalTrash(TrashType type);
  // Adds newCount to both the current and the total count of the kind.
  static void AddTrash(TrashType type, int newCount);

  static std::string CurrentKey(TrashType type);
  static std::string TotalKey(TrashType type);

 protected:
  static host::Ref<Economy> instance_;
};

}  // namespace Tidewell::Snake
