#pragma once

#include <memory>
#include <string>

#include "content/content_data.h"
#include "game/progress/level.h"
#include "host/engine.h"

namespace Tidewell::Play {

// Brings the game up from its main scene, as a player meets it: the start screen, then the map. With a
// level named (a developer's shortcut, `--level`), that level is started through the shell as soon as the
// menu has come up, as if its play control had been pressed.
class GameBoot {
 public:
  GameBoot(host::Engine& engine, std::shared_ptr<const Content::ContentData> data);

  // False, with `error` set, for a level name that is not in the data.
  bool Start(const std::string& levelName, std::string& error);
  // Between frames.
  void BeforeFrame();

 private:
  host::Engine* engine_;
  std::shared_ptr<const Content::ContentData> data_;
  std::shared_ptr<Snake::Level> pending_;
};

}  // namespace Tidewell::Play
