// A play area with the economy's trash pictures and a trash spawner, built as the level scene builds them.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/arena/play_area.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/arena/trash.h"
#include "game/flow/level_controller.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "host/collider2d.h"
#include "host/engine.h"
#include "host/render.h"
#include "support/world.h"

namespace arena_testing {

// Stands in for the level controllers, the only ones allowed to set the current level.
class LevelStarter : public Tidewell::Snake::LevelController {
 public:
  using LevelController::SetConfig;
};

// An arena item as the level templates make it: a sprite and a trigger circle, nothing solid.
inline host::TemplateOf<Tidewell::Snake::Trash> TrashTemplate() {
  return {"Trash", [](host::Object& root) {
            auto& trash = root.AddComponent<Tidewell::Snake::Trash>();
            trash.spriteRenderer = root.AddComponent<host::SpriteRenderer>();
            root.AddComponent<host::CircleCollider2D>(0.3f).SetTrigger(true);
          }};
}

// A loose item in the world, as if something had made it without a spawner.
inline Tidewell::Snake::Trash& MakeTrash(host::Engine& engine, host::Vec3 at, const std::string& sprite) {
  host::Object& o = engine.CreateObject(sprite);
  o.SetPosition(at);
  auto& trash = o.AddComponent<Tidewell::Snake::Trash>();
  trash.spriteRenderer = o.AddComponent<host::SpriteRenderer>();
  o.AddComponent<host::CircleCollider2D>(0.3f).SetTrigger(true);
  trash.SetSprite(sprite);
  return trash;
}

// A play area centred on the origin with the economy's trash pictures and a trash spawner, built as the
// shared level scene builds them. The current level is set first, as a level start does.
class TrashWorld : public testing_support::World {
 protected:
  using Obstacles = std::function<void(host::Object& ground)>;

  void TearDown() override {
    LevelStarter::SetConfig(nullptr);
    World::TearDown();
  }

  std::shared_ptr<Tidewell::Snake::SnakeLevel> StartLevel(int preSpawned, int maxTrash, float cooldown = 1) {
    auto level = std::make_shared<Tidewell::Snake::SnakeLevel>("Beach");
    level->preSpawnedTrash = preSpawned;
    level->maxTrash = maxTrash;
    level->trashSpawnCooldown = cooldown;
    level->TrashTypes = {Tidewell::Snake::TrashType::Organic, Tidewell::Snake::TrashType::Paper,
                         Tidewell::Snake::TrashType::Plastic, Tidewell::Snake::TrashType::Glass};
    LevelStarter::SetConfig(level);
    return level;
  }

  // `extra` runs inside the same build, for what the test places beside the arena (a hero, say).
  void MakeArena(host::Vec2 size, const Obstacles& obstacles = {}, const std::function<void()>& extra = {}) {
    engine().Build([&] {
      host::Object& o = engine().CreateObject("PlayArea");
      area = &o.AddComponent<Tidewell::Snake::PlayArea>();
      area->size = size;
      host::Object& ground = o.CreateChild("Background");
      area->background = ground.AddComponent<host::SpriteRenderer>();
      if (obstacles) obstacles(ground);

      auto& economy = engine().CreateObject("Economy").AddComponent<Tidewell::Snake::Economy>();
      economy.trashSprites = {"0peel", "1paper", "2bottle", "3jar", "4can", "5phone", "6battery"};

      spawner = &engine().CreateObject("TrashSpawner").AddComponent<Tidewell::Snake::SnakeTrashSpawner>();
      spawner->trashTemplate = TrashTemplate();
      if (extra) extra();
    });
  }

  // Every item the spawner holds, in key order.
  std::vector<Tidewell::Snake::Trash*> Items() const {
    std::vector<Tidewell::Snake::Trash*> items;
    for (const auto& cell : spawner->RegisteredTrash()) {
      for (const auto& item : cell) {
        if (item) items.push_back(item.Get());
      }
    }
    return items;
  }
  int Count(int key) const {
    const std::vector<int>& free = spawner->FreeCells();
    return static_cast<int>(std::count(free.begin(), free.end(), key));
  }

  // The spawner's books against the world: a key is free exactly once when its cell is usable and
  // empty and never otherwise, the count is the sum of the cells, and each item is filed under the cell
  // it lies in.
  ::testing::AssertionResult BooksBalance() const {
    const auto& cells = spawner->RegisteredTrash();
    if (cells.size() != area->AllCells().size())
      return ::testing::AssertionFailure()
             << cells.size() << " cell sets for " << area->AllCells().size() << " cells";
    int total = 0;
    for (int key = 0; key < static_cast<int>(cells.size()); ++key) {
      const auto& cell = cells[static_cast<std::size_t>(key)];
      total += static_cast<int>(cell.size());
      const int want = area->IsCellFree(key) && cell.empty() ? 1 : 0;
      if (Count(key) != want)
        return ::testing::AssertionFailure()
               << "key " << key << " is free " << Count(key) << " times, not " << want;
      for (const auto& item : cell) {
        if (!item) return ::testing::AssertionFailure() << "a dead item is filed under key " << key;
        if (area->GetCellKey(item->GetObject()) != key)
          return ::testing::AssertionFailure() << "an item filed under " << key << " lies elsewhere";
      }
    }
    if (total != spawner->TrashCount())
      return ::testing::AssertionFailure() << "count " << spawner->TrashCount() << ", cells hold " << total;
    return ::testing::AssertionSuccess();
  }

  Tidewell::Snake::PlayArea* area = nullptr;
  Tidewell::Snake::SnakeTrashSpawner* spawner = nullptr;
};

}  // namespace arena_testing
