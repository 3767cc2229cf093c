#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/content_data.h"
#include "game/progress/level.h"
#include "host/ads_config.h"
#include "host/engine.h"
#include "host/log.h"

namespace Tidewell::Boot {

// The shipped records, checked against the pictures in `assets`. On a fault the log holds one line
// saying what is wrong and `data` is not to be played.
bool LoadShippedContent(Content::ContentData& data, const std::filesystem::path& assets, host::Log& log);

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

// How a program wants the game started. Every program starts it through BootGame, so the window, its
// replays and the runner cannot come to differ in how the engine, the ads settings and the scenes are
// set up.
struct BootSettings {
  host::EngineConfig engine;
  bool devControls = false;
  // The level the boot starts through the menu once it is up; empty: the start screen.
  std::string level;
  // On the new engine, before the ads settings are read and any scene is built: where the screen's size
  // is set (the game sizes its view from it when it starts) and the store is made ready. False, with
  // `error` set, stops the boot.
  std::function<bool(host::Engine&, std::string& error)> prepare;
  // A program's own outcomes for the simulated ads service, on top of the shipped settings.
  std::function<void(host::AdsConfig&)> ads;
};

// The preparation of a program that only sets the screen's size, such as a replay's recorded one.
std::function<bool(host::Engine&, std::string& error)> ScreenOf(int width, int height);

struct BootedGame {
  std::unique_ptr<host::Engine> engine;
  std::unique_ptr<GameBoot> boot;
};

// An engine of `settings.engine` with the shipped ads settings (`ads.json` beside the records), the
// content's scenes and the main scene loaded, its boot on the way to the start screen or the level. None,
// with `error` set, when `prepare` refuses or the level is not in the data.
std::optional<BootedGame> BootGame(const BootSettings& settings,
                                   std::shared_ptr<const Content::ContentData> data, std::string& error);

}  // namespace Tidewell::Boot
