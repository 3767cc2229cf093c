#pragma once

#include <string>

#include "host/component.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class BonusLevel;

// The popup that opens a bonus game, naming the place the monsters have come to.
class MonsterMania : public host::Component {
 public:
  void SetData(const BonusLevel& level);

  host::Ref<host::Text> message;
  std::string format =
      "Monsters have come to roam the {0}! Tap and hold each waste item to see where it belongs.";
};

}  // namespace Tidewell::Snake
