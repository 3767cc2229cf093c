// The current level: typed views of its record, kept through the unload and reload of its scenes.
#include <memory>

#include "game/bonus/bonus_level_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/snake_level_controller.h"
#include "host/object.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::BonusLevel;
using Tidewell::Snake::BonusLevelController;
using Tidewell::Snake::Level;
using Tidewell::Snake::LevelController;
using Tidewell::Snake::SnakeLevel;
using Tidewell::Snake::SnakeLevelController;

// Stands in for the controllers that start and leave levels: only they may set the current level.
class Starter : public LevelController {
 public:
  using LevelController::SetConfig;
};

// Reads the current level the way the hero and the spawners do: once, when its scene creates it.
class ReadsWhenCreated : public host::Component {
 public:
  void OnCreated() override { seen = SnakeLevelController::Config(); }
  std::shared_ptr<SnakeLevel> seen;
};

class CurrentLevel : public testing_support::World {
 protected:
  void TearDown() override {
    Starter::SetConfig(nullptr);
    World::TearDown();
  }
};

TEST_F(CurrentLevel, TheTypedViewsShowTheCurrentRecordOnlyWhenItIsOfTheirKind) {
  auto snake = std::make_shared<SnakeLevel>("Beach");
  auto bonus = std::make_shared<BonusLevel>("Belt");
  const struct {
    const char* name;
    std::shared_ptr<Level> current;
    std::shared_ptr<SnakeLevel> snakeView;
    std::shared_ptr<BonusLevel> bonusView;
  } cases[] = {
      {"none", nullptr, nullptr, nullptr},          {"a snake level", snake, snake, nullptr},
      {"a bonus level", bonus, nullptr, bonus},     {"back to the snake level", snake, snake, nullptr},
      {"after leaving", nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Starter::SetConfig(c.current);
    EXPECT_EQ(LevelController::Config(), c.current);
    EXPECT_EQ(SnakeLevelController::Config(), c.snakeView);
    EXPECT_EQ(BonusLevelController::Config(), c.bonusView);
  }
}

TEST_F(CurrentLevel, TheRecordStaysCurrentThroughTheUnloadAndReloadOfItsScenes) {
  auto beach = std::make_shared<SnakeLevel>("Beach");
  ReadsWhenCreated* reader = nullptr;
  engine().RegisterScene("BeachScene", [&](host::Scene& scene) {
    reader = &scene.CreateObject("Hero").AddComponent<ReadsWhenCreated>();
  });

  Starter::SetConfig(beach);  // set before the load, as a start does
  engine().LoadSceneAsync("BeachScene");
  Step(2);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->seen, beach) << "what the level's scene creates sees its record";

  engine().UnloadSceneAsync("BeachScene");
  Step(2);
  ASSERT_EQ(engine().FindScene("BeachScene"), nullptr);
  EXPECT_EQ(LevelController::Config(), beach);
  reader = nullptr;
  engine().LoadSceneAsync("BeachScene");
  Step(2);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->seen, beach);
  EXPECT_EQ(SnakeLevelController::Config(), beach);
}

}  // namespace
