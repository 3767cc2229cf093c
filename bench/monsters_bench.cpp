#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_monster.h"
#include "game/flow/level_controller.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "host/camera.h"
#include "host/collider2d.h"
#include "host/engine.h"

namespace {

using Tidewell::Snake::SnakeMonster;
using Tidewell::Snake::SnakeSegment;

class Starter : public Tidewell::Snake::LevelController {
 public:
  using LevelController::SetConfig;
};

struct Arena {
  std::unique_ptr<host::Engine> engine;
  Tidewell::Snake::MonsterSpawner* spawner = nullptr;
};

// The large layout, 60 x 40, with a full arena of 15 monsters of 10 solid links each. The camera looks
// away from the field, so no monster dies and the field stays the same from frame to frame.
Arena MakeArena() {
  Arena a;
  host::EngineConfig config;
  config.dataFolder = std::filesystem::temp_directory_path() / "tidewell-bench";
  config.echoLog = false;
  a.engine = std::make_unique<host::Engine>(config);
  auto level = std::make_shared<Tidewell::Snake::SnakeLevel>("Large");
  level->TrashTypes = {TrashType::Organic, TrashType::Plastic};
  level->startMonsterCount = 15;
  level->maxMonsterCount = 15;
  Starter::SetConfig(level);

  host::TemplateOf<SnakeSegment> link("link", [](host::Object& root) {
    root.AddComponent<host::CircleCollider2D>(0.4f);
    root.AddComponent<SnakeSegment>();
  });
  host::TemplateOf<SnakeMonster> monster("monster", [link](host::Object& root) {
    root.AddComponent<host::CircleCollider2D>(0.5f);
    root.AddComponent<SnakeMonster>().tailTemplate = link;
  });
  host::Engine& e = *a.engine;
  e.Build([&] {
    host::Object& cam = e.CreateObject("camera");
    cam.SetPosition({500, 500, -10});
    cam.AddComponent<host::Camera>().SetOrthographicSize(8);
    e.CreateObject("PlayArea").AddComponent<Tidewell::Snake::PlayArea>().size = {60, 40};
    host::Object& edge = e.CreateObject("Boundary");
    edge.AddComponent<host::EdgeCollider2D>();
    edge.AddComponent<Tidewell::Snake::PlayAreaBoundary>();
    auto& economy = e.CreateObject("Economy").AddComponent<Tidewell::Snake::Economy>();
    economy.monsterTemplates = {{TrashType::Organic, monster}, {TrashType::Plastic, monster}};
    a.spawner = &e.CreateObject("MonsterSpawner").AddComponent<Tidewell::Snake::MonsterSpawner>();
  });
  e.Step(120);  // spawned, grown and unfolded
  return a;
}

void BM_MonstersArenaFrame(benchmark::State& state) {
  Arena a = MakeArena();
  for (auto _ : state)
    a.engine->Step();
  if (a.spawner->monsters.size() != 15) state.SkipWithError("the arena lost monsters");
  Starter::SetConfig(nullptr);
}
BENCHMARK(BM_MonstersArenaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
