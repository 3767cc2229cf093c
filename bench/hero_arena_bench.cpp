#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/arena/hero.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/arena/trash.h"
#include "game/flow/level_controller.h"
#include "game/input/input_manager.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "host/collider2d.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/render.h"

namespace {

using namespace Tidewell::Snake;

constexpr int kHeroBody = 1;

class Starter : public LevelController {
 public:
  using LevelController::SetConfig;
};

struct Arena {
  std::unique_ptr<host::Engine> engine;
  Hero* hero = nullptr;
  SnakeTrashSpawner* spawner = nullptr;
};

// A 60 x 40 field stocked with trash, and the hero steered by a finger that circles its starting point,
// with its whole body laid out in a long loop behind it, every link a solid circle.
Arena MakeArena(int segments) {
  Arena a;
  host::EngineConfig config;
  config.dataFolder = std::filesystem::temp_directory_path() / "tidewell-bench";
  config.echoLog = false;
  a.engine = std::make_unique<host::Engine>(config);
  host::Engine& e = *a.engine;

  auto level = std::make_shared<SnakeLevel>("Bench");
  level->preSpawnedTrash = 30;
  level->maxTrash = 50;
  level->TrashTypes = {TrashType::Organic, TrashType::Paper, TrashType::Plastic, TrashType::Glass};
  Starter::SetConfig(level);

  e.Build([&] {
    host::Object& field = e.CreateObject("PlayArea");
    auto& area = field.AddComponent<PlayArea>();
    area.size = {60, 40};
    host::Object& ground = field.CreateChild("Background");
    area.background = ground.AddComponent<host::SpriteRenderer>();
    for (int i = 0; i < 12; ++i) {
      host::Object& rock = ground.CreateChild("Rock");
      rock.SetPosition({-27.0f + 5.0f * static_cast<float>(i), 15, 0});
      rock.AddComponent<host::BoxCollider2D>(host::Vec2{2, 2});
    }
    e.CreateObject("Economy").AddComponent<Economy>().trashSprites = {"0peel", "1paper", "2bottle", "3jar"};
    e.CreateObject("Input").AddComponent<InputManager>();

    host::Object& head = e.CreateObject("Hero");
    a.hero = &head.AddComponent<Hero>();
    a.hero->tailTemplate = {"Segment", [](host::Object& root) {
                              root.AddComponent<SnakeSegment>();
                              // The links share a group so they never test each other; the head is
                              // outside it and still meets its body.
                              root.AddComponent<host::CircleCollider2D>(0.25f).SetGroup(kHeroBody);
                            }};
    a.hero->ignoredSegments = 1 << 30;  // a benchmark run must not end in a death
    head.AddComponent<host::CircleCollider2D>(0.3f);
    head.AddComponent<host::CircleCollider2D>(0.4f).SetTrigger(true);

    a.spawner = &e.CreateObject("TrashSpawner").AddComponent<SnakeTrashSpawner>();
    a.spawner->snake = *a.hero;
    a.spawner->trashTemplate = {"Trash", [](host::Object& root) {
                                  auto& trash = root.AddComponent<Trash>();
                                  trash.spriteRenderer = root.AddComponent<host::SpriteRenderer>();
                                  root.AddComponent<host::CircleCollider2D>(0.3f).SetTrigger(true);
                                }};
  });
  for (int i = 0; i < segments; ++i)
    a.hero->Grow(a.hero, a.hero->tailTemplate);
  // A loop of radius 8 around the field's lower half, half a unit between links, wound as often as
  // the length needs.
  int i = 0;
  for (SnakeSegment* s = a.hero->NextSegment(); s; s = s->NextSegment(), ++i) {
    const float turn = 0.5f * static_cast<float>(i) / 8.0f;
    const float r = 8.0f + 0.6f * static_cast<float>(i / 100);
    s->GetObject().SetPosition({r * std::sin(turn), -5 + r * std::cos(turn) - r, 0});
  }

  const host::Vec2 origin{540, 960};
  std::vector<host::Vec2> path{origin};
  for (int f = 1; f < 200'000; ++f) {
    const float a2 = 0.8f * static_cast<float>(f) / 60.0f;
    path.push_back(origin + host::Vec2{std::cos(a2), std::sin(a2)} * 100);
  }
  host::InputScript script;
  script.FingerPath(1, path);
  e.GetInput().SetScript(script);
  e.Step(120);  // stocked, moving at top speed
  return a;
}

// One whole engine frame: input, contacts of the hero's head and every link, the hero and its chain, the
// spawner keeping the field stocked.
void BM_HeroArenaFrame(benchmark::State& state) {
  Arena a = MakeArena(static_cast<int>(state.range(0)));
  for (auto _ : state)
    a.engine->Step();
  state.counters["trash"] = a.spawner->TrashCount();
  state.counters["moving"] = a.hero->IsMoving() ? 1 : 0;
  Starter::SetConfig(nullptr);
}
BENCHMARK(BM_HeroArenaFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
