#pragma once

#include <string>

#include "host/component.h"
#include "host/ref.h"

namespace host {
class Text;
}

namespace Tidewell::Snake {

// Shows a stored string (the player name) wherever it is placed. It reads the store each time it is
// enabled and does not follow changes in between.
class StringPrefTextView : public host::Component {
 public:
  void OnEnabled() override;

  // Authored, in declaration order.
  std::string prefsKey;
  host::Ref<host::Text> label;
};

}  // namespace Tidewell::Snake
