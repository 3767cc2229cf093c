#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class Level;

// The page over the start screen at every start. A first launch hears how to play; a returning player
// is greeted by name and told which level to play next. It belongs to the menus: a level started
// straight away (a developer's shortcut) closes it, so that level's own intro stands alone.
class WelcomePage : public host::Component {
 public:
  host::Ref<host::Text> title;
  host::Ref<host::Text> message;
  // In map order.
  std::vector<std::shared_ptr<Level>> levels;

  void OnEnabled() override { Refresh(); }
  void OnLateTick() override;

  void Refresh();
  // The first open level not yet done, if any.
  const Level* NextLevel() const;
  // "Level 1: Sandy Beach" is the map's caption; the player knows the place by "Sandy Beach".
  static std::string PlaceName(const Level& level);
};

}  // namespace Tidewell::Snake
