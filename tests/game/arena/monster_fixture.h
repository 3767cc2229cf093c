// A snake level with a view, a play area and monster templates, for the monster tests.
#pragma once

#include <memory>
#include <vector>

#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_monster.h"
#include "game/flow/level_controller.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "host/camera.h"
#include "host/collider2d.h"
#include "host/engine.h"
#include "support/world.h"
#include "trash_fixture.h"

namespace arena_testing {

inline host::TemplateOf<Tidewell::Snake::SnakeSegment> MonsterLinkTemplate() {
  return {"monster segment", [](host::Object& root) {
            root.AddComponent<host::CircleCollider2D>(0.4f);
            root.AddComponent<Tidewell::Snake::SnakeSegment>();
          }};
}

// A monster head with a solid circle and, unless told otherwise, a body of solid links.
inline host::TemplateOf<Tidewell::Snake::SnakeMonster> MonsterTemplate(bool withBody = true,
                                                                       int extraTrash = 0) {
  return {"monster", [=](host::Object& root) {
            root.AddComponent<host::CircleCollider2D>(0.5f);
            auto& m = root.AddComponent<Tidewell::Snake::SnakeMonster>();
            if (withBody) m.tailTemplate = MonsterLinkTemplate();
            m.extraTrashCount = extraTrash;
          }};
}

// A portrait view of 9 x 16 around the origin (its enlarged frame reaches 4.725 and 8.4), a play area
// of 40 x 40 with its edge, and a snake level of plastic trash with the monsters at 0.8 of their speed.
class MonsterWorld : public testing_support::World {
 protected:
  MonsterWorld() {
    level->TrashTypes = {Tidewell::Snake::TrashType::Plastic};
    level->monstersSpeed = 0.8f;
    LevelStarter::SetConfig(level);
    engine().Build([&] {
      camera = &engine().CreateObject("camera").AddComponent<host::Camera>();
      camera->SetOrthographicSize(8);
      host::Object& field = engine().CreateObject("PlayArea");
      area = &field.AddComponent<Tidewell::Snake::PlayArea>();
      area->size = {40, 40};
      host::Object& edge = engine().CreateObject("Boundary");
      edge.AddComponent<host::EdgeCollider2D>();
      edge.AddComponent<Tidewell::Snake::PlayAreaBoundary>();
    });
  }
  void TearDown() override {
    LevelStarter::SetConfig(nullptr);
    World::TearDown();
  }

  Tidewell::Snake::SnakeMonster& MakeMonster(host::Vec3 at, host::Object* parent = nullptr,
                                             bool withBody = true) {
    Tidewell::Snake::SnakeMonster* made = nullptr;
    engine().Build([&] {
      made = engine().Instantiate(MonsterTemplate(withBody), parent ? parent : &arena);
      made->GetObject().SetPosition(at);
    });
    return *made;
  }
  void MoveCamera(host::Vec3 to) { camera->GetObject().SetPosition(to); }

  std::shared_ptr<Tidewell::Snake::SnakeLevel> level = std::make_shared<Tidewell::Snake::SnakeLevel>("Beach");
  host::Camera* camera = nullptr;
  Tidewell::Snake::PlayArea* area = nullptr;
  host::Object& arena = engine().CreateObject("arena");
};

}  // namespace arena_testing
