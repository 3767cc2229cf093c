// A level controller that refuses every level and remembers what it was asked.
#pragma once

#include <memory>
#include <vector>

#include "game/flow/level_controller.h"
#include "host/sequence.h"

namespace flow_testing {

// Says no to every level, remembering what it was asked: the shell's hand-off to the controllers is
// what a menu can be seen to reach.
class AskedController : public Tidewell::Snake::LevelController {
 public:
  bool CanPlay(const std::shared_ptr<Tidewell::Snake::Level>& level) const override {
    asked.push_back(level);
    return false;
  }
  mutable std::vector<std::shared_ptr<Tidewell::Snake::Level>> asked;

 protected:
  host::Object* BaseGameOver() const override { return nullptr; }
  host::Sequence LevelLogic() override { co_return; }
};

}  // namespace flow_testing
