#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/arena/hero.h"
#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_monster.h"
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
#include "support/input_script.h"

namespace {

using namespace Tidewell::Snake;

constexpr int kHeroBody = 1;
// Links have no contact handling of their own, so all monster links share a group and never test each
// other; the heads stay outside it and still meet every link.
constexpr int kMonsterBodies = 2;
constexpr int kMonsters = 15;

class Starter : public LevelController {
 public:
  using LevelController::SetConfig;
};

struct Arena {
  std::unique_ptr<host::Engine> engine;
  Hero* hero = nullptr;
  MonsterSpawner* monsters = nullptr;
};

host::TemplateOf<SnakeMonster> MonsterTemplate() {
  host::TemplateOf<SnakeSegment> link("link", [](host::Object& root) {
    root.AddComponent<host::CircleCollider2D>(0.4f).SetGroup(kMonsterBodies);
    root.AddComponent<SnakeSegment>();
  });
  return {"monster", [link](host::Object& root) {
            root.AddComponent<host::CircleCollider2D>(0.5f);
            root.AddComponent<SnakeMonster>().tailTemplate = link;
          }};
}

// The large layout, 60 x 40 with a row of rocks, stocked with trash, a full arena of 15 monsters of 10
// solid links, and (with `heroLinks` above 0) the hero circling with its body laid out in a loop behind
// it. There is no camera, so every monster is out of view: none dies and the field stays the same from
// frame to frame, while every contact still runs its handling.
Arena MakeArena(int heroLinks) {
  Arena a;
  host::EngineConfig config;
  config.dataFolder = std::filesystem::temp_directory_path() / "tidewell-bench";
  config.echoLog = false;
  a.engine = std::make_unique<host::Engine>(config);
  host::Engine& e = *a.engine;

  auto level = std::make_shared<SnakeLevel>("Large");
  level->preSpawnedTrash = 30;
  level->maxTrash = 50;
  level->TrashTypes = {Tidewell::Snake::TrashType::Organic, Tidewell::Snake::TrashType::Paper,
                       Tidewell::Snake::TrashType::Plastic, Tidewell::Snake::TrashType::Glass};
  level->startMonsterCount = kMonsters;
  level->maxMonsterCount = kMonsters;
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
    host::Object& edge = e.CreateObject("Boundary");
    edge.AddComponent<host::EdgeCollider2D>();
    edge.AddComponent<PlayAreaBoundary>();
    auto& economy = e.CreateObject("Economy").AddComponent<Economy>();
    economy.trashSprites = {"0peel", "1paper", "2bottle", "3jar"};
    for (Tidewell::Snake::TrashType kind : level->TrashTypes)
      economy.monsterTemplates.push_back({kind, MonsterTemplate()});
    e.CreateObject("Input").AddComponent<InputManager>();

    if (heroLinks > 0) {
      host::Object& head = e.CreateObject("Hero");
      a.hero = &head.AddComponent<Hero>();
      a.hero->tailTemplate = {"Segment", [](host::Object& root) {
                                root.AddComponent<SnakeSegment>();
                                root.AddComponent<host::CircleCollider2D>(0.25f).SetGroup(kHeroBody);
                              }};
      a.hero->ignoredSegments = 1 << 30;  // a benchmark run must not end in a death on a monster
      head.AddComponent<host::CircleCollider2D>(0.3f);
      head.AddComponent<host::CircleCollider2D>(0.4f).SetTrigger(true);
    }

    auto& trash = e.CreateObject("TrashSpawner").AddComponent<SnakeTrashSpawner>();
    trash.snake = a.hero;
    trash.trashTemplate = {"Trash", [](host::Object& root) {
                             auto& item = root.AddComponent<Trash>();
                             item.spriteRenderer = root.AddComponent<host::SpriteRenderer>();
                             root.AddComponent<host::CircleCollider2D>(0.3f).SetTrigger(true);
                           }};
    a.monsters = &e.CreateObject("MonsterSpawner").AddComponent<MonsterSpawner>();
    a.monsters->snake = a.hero;
  });

  if (a.hero) {
    for (int i = 0; i < heroLinks; ++i)
      a.hero->Grow(a.hero, a.hero->tailTemplate);
    int i = 0;
    for (SnakeSegment* s = a.hero->NextSegment(); s; s = s->NextSegment(), ++i) {
      const float turn = 0.5f * static_cast<float>(i) / 8.0f;
      const float r = 8.0f + 0.6f * static_cast<float>(i / 100);
      s->GetObject().SetPosition({r * std::sin(turn), -5 + r * std::cos(turn) - r, 0});
    }
    const host::Vec2 origin{540, 960};
    std::vector<host::Vec2> path{origin};
    for (int f = 1; f < 200'000; ++f) {
      const float turn = 0.8f * static_cast<float>(f) / 60.0f;
      path.push_back(origin + host::Vec2{std::cos(turn), std::sin(turn)} * 100);
    }
    testing_support::InputScript script;
    script.FingerPath(1, path);
    e.GetInput().SetScript(script);
  }
  e.Step(120);  // stocked, the monsters grown and unfolded, the hero at top speed
  return a;
}

// One whole engine frame. Argument 0 is the monsters alone; otherwise the hero's length in links.
void BM_MonstersArenaFrame(benchmark::State& state) {
  Arena a = MakeArena(static_cast<int>(state.range(0)));
  for (auto _ : state)
    a.engine->Step();
  state.counters["monsters"] = static_cast<double>(a.monsters->monsters.size());
  state.counters["moving"] = a.hero && a.hero->IsMoving() ? 1 : 0;
  Starter::SetConfig(nullptr);
}
BENCHMARK(BM_MonstersArenaFrame)->Arg(0)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
