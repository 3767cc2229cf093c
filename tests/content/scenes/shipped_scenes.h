// Loading the shipped data and a level's scenes for a test, as a level controller would.
#pragma once

// The shipped content and its scenes, for the tests of the authored scenes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/load_content.h"
#include "content/scenes/game_scenes.h"
#include "game/flow/level_controller.h"
#include "host/engine.h"
#include "host/log.h"

namespace shipped_scenes {

// A fresh copy of the shipped data: records keep a little state in memory (a level's stars of the last
// run), so a test that plays gets its own.
inline std::shared_ptr<Tidewell::Content::ContentData> LoadShipped() {
  auto data = std::make_shared<Tidewell::Content::ContentData>();
  host::Log log;
  log.SetEcho(true);
  EXPECT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, *data, log));
  return data;
}

// Sets the current level as a level controller does before it loads the level's scenes.
class Starter : public Tidewell::Snake::LevelController {
 public:
  using LevelController::SetConfig;
};

// The main scene, then the level's two scenes the way a level controller loads them, stepping until
// both are in. The level, or none when the data has no level of that name or a scene did not load.
inline std::shared_ptr<Tidewell::Snake::Level> LoadLevelScenes(host::Engine& engine,
                                                               const Tidewell::Content::ContentData& data,
                                                               const std::string& name) {
  engine.LoadScene(Tidewell::Content::kMainScene);
  auto level = data.FindLevel(name);
  if (!level) return nullptr;
  Starter::SetConfig(level);
  auto ground = engine.LoadSceneAsync(level->SceneName);
  auto shared = engine.LoadSceneAsync(Tidewell::Content::kSnakeSharedScene);
  for (int i = 0; i < 5 && !(ground.IsDone() && shared.IsDone()); ++i)
    engine.Step();
  if (!(ground.IsDone() && shared.IsDone() && ground.GetScene() && shared.GetScene())) return nullptr;
  return level;
}

}  // namespace shipped_scenes
