#pragma once

#include <memory>

#include "game/flow/level_controller.h"
#include "game/progress/snake_level.h"

namespace Tidewell::Snake {

class BoostHintController;
class SnakeGameOver;

// Plays snake levels: waits for the hero to die, plays the death beat, records the run and fills the
// results screen.
class SnakeLevelController : public LevelController {
 public:
  // The current level when it is a snake level, else none; tested anew on every read.
  static std::shared_ptr<SnakeLevel> Config() {
    return std::dynamic_pointer_cast<SnakeLevel>(LevelController::Config());
  }

  bool CanPlay(const std::shared_ptr<Level>& level) const override;

  // Authored.
  host::Ref<SnakeGameOver> gameOver;
  host::Ref<host::Object> killedByToxic;
  host::Ref<BoostHintController> hintController;

 protected:
  host::Object* BaseGameOver() const override;
  host::Sequence LevelLogic() override;
};

}  // namespace Tidewell::Snake
