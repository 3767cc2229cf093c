#pragma once

#include <memory>
#include <string>

#include "host/component.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class Unlockable;

// The popup that announces an unlock by the item's title.
class UnlockDescription : public host::Component {
 public:
  void SetData(const std::shared_ptr<Unlockable>& item);

  // Authored, in declaration order.
  host::Ref<host::Text> message;
  std::string format = "You have unlocked {0}!";
};

}  // namespace Tidewell::Snake
