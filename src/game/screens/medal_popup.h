#pragma once

#include <string>
#include <vector>

#include "game/common/trash_type.h"
#include "host/component.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

// Announces one new gold medal.
class MedalPopup : public host::Component {
 public:
  void SetData(TrashType type);

  host::Ref<host::Text> message;
  std::string format = "You have won a gold medal from the {0} monster!";
  std::vector<std::string> trashNames;  // by TrashType
  host::Ref<host::Image> monster;
  std::vector<std::string> monsters;  // sprite names by TrashType
};

}  // namespace Tidewell::Snake
