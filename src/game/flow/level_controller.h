#pragma once

#include <memory>

#include "game/progress/level.h"
#include "host/component.h"

namespace Tidewell::Snake {

// Runs one level next to the menu. Whichever controller plays it, the level being played is held here
// for every part of it to read: from the moment a level is started (before its scenes load, so what
// they create sees it) until the player leaves it; none outside a level.
class LevelController : public host::Component {
 public:
  static const std::shared_ptr<Level>& Config() { return config_; }

 protected:
  LevelController() = default;
  static void SetConfig(std::shared_ptr<Level> level) { config_ = std::move(level); }

 private:
  static std::shared_ptr<Level> config_;
};

}  // namespace Tidewell::Snake
