#pragma once

#include <memory>
#include <string>

#include "content/content_data.h"
#include "game/arena/hero.h"
#include "game/progress/snake_level.h"
#include "host/engine.h"
#include "host/ref.h"

namespace Tidewell::Play {

// A stand-in for the menus while they are being built: loads the main scene and the first snake level
// next to it, and a moment after the hero dies loads it all again. When the main scene shows its start
// screen and map, the window drops this and only loads "Main" (see PlayProgram).
class FirstLevelBoot {
 public:
  FirstLevelBoot(host::Engine& engine, std::shared_ptr<const Content::ContentData> data);
  ~FirstLevelBoot();
  FirstLevelBoot(const FirstLevelBoot&) = delete;
  FirstLevelBoot& operator=(const FirstLevelBoot&) = delete;

  // `levelName` empty: the first snake level of the map. False, with `error` set, for a level that is
  // not one of the data's snake levels.
  bool Start(const std::string& levelName, std::string& error);
  // Between frames: starts the level again once the hero has been dead for kRestartSeconds.
  void BeforeFrame();

  static constexpr double kRestartSeconds = 3;

 private:
  void Load();

  host::Engine* engine_;
  std::shared_ptr<const Content::ContentData> data_;
  std::shared_ptr<Snake::SnakeLevel> level_;
  host::Ref<Snake::Hero> hero_;
  double diedAt_ = -1;  // unscaled time of the hero's death; below 0 while it lives
};

}  // namespace Tidewell::Play
