// A belt-game world for tests: a portrait view, a belt, the sounds and a bonus level of still monsters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_monster.h"
#include "game/bonus/bonus_trash.h"
#include "game/flow/level_controller.h"
#include "game/progress/bonus_level.h"
#include "game/sound/one_shot_source.h"
#include "game/sound/sounds_system.h"
#include "host/audio.h"
#include "host/camera.h"
#include "host/collider3d.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/render.h"
#include "support/world.h"

namespace bonus_testing {

// Stands in for the level controllers, the only ones allowed to set the current level.
class LevelStarter : public Tidewell::Snake::LevelController {
 public:
  using LevelController::SetConfig;
};

constexpr float kFrame = 1.0f / 60.0f;

// The belt game as seen by its items and monsters: a screen of 1024 x 2048 pixels under a camera at the
// origin whose view is 8 x 16 world units (128 pixels a unit, so whole-pixel touches land on exact world
// points; the enlarged frame reaches 4.2 and 8.4), a belt to ride, the sound system with its clips and
// a bonus level whose monsters stand still. The multiplier starts every test at 1.
class BonusWorld : public testing_support::World {
 protected:
  BonusWorld() {
    level->monstersSpeed = 0;
    LevelStarter::SetConfig(level);
    Tidewell::Snake::BonusLevelController::Miss();
    engine().GetScreen().SetSize(1024, 2048);
    engine().Build([&] {
      camera = &engine().CreateObject("camera").AddComponent<host::Camera>();
      camera->SetOrthographicSize(8);
      belt = &engine().CreateObject("Belt");
      host::Object& s = engine().CreateObject("Sounds");
      sounds = &s.AddComponent<Tidewell::Snake::SoundsSystem>();
      sounds->sourceTemplate = Tidewell::Snake::OneShotSourceTemplate();
      sounds->swipe = swipe;
      sounds->trashCollect = collect;
      sounds->eatingSounds = {eating};
    });
  }
  void TearDown() override {
    LevelStarter::SetConfig(nullptr);
    Tidewell::Snake::BonusLevelController::Miss();
    World::TearDown();
  }

  // An item on the belt as the item template makes it: a sprite, a small solid sphere for the monsters'
  // volumes to touch and a shadow beside it.
  Tidewell::Snake::BonusTrash& MakeItem(host::Vec3 at, const std::string& sprite = "2bottle",
                                        bool withShadow = true) {
    Tidewell::Snake::BonusTrash* made = nullptr;
    engine().Build([&] {
      host::Object& o = engine().CreateObject(sprite, belt);
      o.SetPosition(at);
      made = &o.AddComponent<Tidewell::Snake::BonusTrash>();
      made->spriteRenderer = o.AddComponent<host::SpriteRenderer>();
      o.AddComponent<host::SphereCollider3D>(0.3f);
      if (withShadow) made->shadow = engine().CreateObject("Shadow");
      made->SetSprite(sprite);
    });
    return *made;
  }

  // A monster with a trigger box of `size` around its origin and a mouth `mouth` above it; a frame
  // player for its animations unless told otherwise.
  Tidewell::Snake::BonusMonster& MakeMonster(host::Vec3 at, Tidewell::Snake::TrashType kind,
                                             host::Vec3 size = {2, 2, 2}, bool withPlayer = true) {
    Tidewell::Snake::BonusMonster* made = nullptr;
    engine().Build([&] {
      host::Object& o = engine().CreateObject("Monster");
      o.SetPosition(at);
      made = &o.AddComponent<Tidewell::Snake::BonusMonster>();
      made->trashType = kind;
      o.AddComponent<host::BoxCollider3D>(size).SetTrigger(true);
      host::Object& mouth = o.CreateChild("Mouth");
      mouth.SetLocalPosition(kMouth);
      made->trashDestination = mouth;
      if (withPlayer) {
        host::Object& figure = o.CreateChild("Figure");
        made->eatAnimation = figure.AddComponent<Tidewell::Snake::FrameAnimationPlayer>();
      }
    });
    return *made;
  }

  // Whole-pixel screen points for world points of the view (the camera stays at the origin).
  static host::Vec2 Pixels(host::Vec3 world) { return {512 + world.x * 128, 1024 + world.y * 128}; }

  static host::Touch Finger(int id, host::TouchPhase phase, host::Vec3 world) {
    return {id, phase, Pixels(world), {}};
  }
  // One frame in which the platform reports exactly these touches and, if given, the pointer.
  void StepWith(std::vector<host::Touch> touches, const host::FrameInput& pointer = {}) {
    host::FrameInput frame = pointer;
    frame.touches = std::move(touches);
    engine().GetInput().Queue(frame);
    Step();
  }
  static host::FrameInput Pointer(host::Vec3 world, bool down = false, bool up = false) {
    host::FrameInput f;
    f.pointerPosition = Pixels(world);
    f.pointerDown = down;
    f.pointerUp = up;
    return f;
  }

  // Finger 0 goes down at `from`, grabs `item` and moves in `steps` equal steps to `to` on the frames
  // after, then lifts there.
  void Flick(Tidewell::Snake::BonusTrash& item, host::Vec3 from, host::Vec3 to, int steps) {
    StepWith({Finger(0, host::TouchPhase::Began, from)});
    item.BindToFinger(0, nullptr);
    for (int i = 1; i <= steps; ++i)
      StepWith({Finger(0, host::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps))});
    StepWith({Finger(0, host::TouchPhase::Ended, to)});
  }

  // One-shot sources under the sound system that play `clip`; they last longer than any test here.
  int Played(const host::ClipRef& clip) const {
    int n = 0;
    for (const host::Object* child : sounds->GetObject().Children()) {
      const auto* source = child->GetComponent<host::AudioSource>();
      if (source && source->Clip() == clip) ++n;
    }
    return n;
  }

  static constexpr host::Vec3 kMouth{0, 0.5f, 0};

  std::shared_ptr<Tidewell::Snake::BonusLevel> level = std::make_shared<Tidewell::Snake::BonusLevel>("Belt");
  host::Camera* camera = nullptr;
  host::Object* belt = nullptr;
  Tidewell::Snake::SoundsSystem* sounds = nullptr;
  host::AudioClips clips;
  host::ClipRef swipe = clips.Register({"swipe", 60, ""});
  host::ClipRef collect = clips.Register({"collect", 60, ""});
  host::ClipRef eating = clips.Register({"eating", 60, ""});
};

}  // namespace bonus_testing
