#include "apps/sim/bot.h"

#include <cmath>

#include "game/arena/arena_rules.h"
#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_monster.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/behaviours/utility_extensions.h"
#include "game/progress/decorator.h"
#include "host/camera.h"
#include "host/prefs.h"

namespace Tidewell::Sim {

namespace {

constexpr float kHeadTouch = Snake::kHeroSolidRadius + Snake::kMonsterHeadRadius;
constexpr float kHeadReach = kHeadTouch + Bot::kHeadMargin;
constexpr float kLinkTouch = Snake::kHeroSolidRadius + Snake::kSegmentRadius;
constexpr float kLinkReach = kLinkTouch + Bot::kStillMargin;
// Seconds ahead a monster's head is expected to come.
constexpr float kHeadLead = 0.5f;
constexpr float kToxicTouch = Snake::kHeroTriggerRadius + Snake::kTrashRadius;
constexpr float kToxicReach = kToxicTouch + Bot::kStillMargin;

// A frame's placing of local points in the world plane. A frame neither turned nor scaled only offsets
// them: turning by the unit rotation and scaling by one change no bit of a finite point but the sign of a
// zero, which the offset added to it wipes out.
class Placing {
 public:
  explicit Placing(const host::WorldFrame& frame)
      : frame_(frame), plain_(frame.rotation == host::Quat{} && frame.scale == host::Vec3{1, 1, 1}) {}

  host::Vec2 operator()(host::Vec3 local) const {
    if (plain_) return {frame_.position.x + local.x, frame_.position.y + local.y};
    return frame_.TransformPoint(local).xy();
  }

 private:
  host::WorldFrame frame_;
  bool plain_;
};

}  // namespace

void Bot::Look(host::Engine& engine, const Snake::Hero& hero, BotView& view) const {
  view.hazards.clear();
  view.food.clear();
  view.length = 0;
  view.head = hero.GetObject().Position().xy();
  view.heading = hero.angle;
  view.speed = hero.MaxMoveSpeed;
  view.boostedSpeed = hero.MaxMoveSpeed * hero.boostedSpeedMultiplier;
  view.turnRate = hero.MaxMoveSpeed * hero.turnSpeedMultiplier;
  view.boostAvailable = hero.BoostIsAvailable();
  view.moving = hero.IsMoving();
  view.shielded = hero.Protected();
  // Only what lies within reach of the look-ahead can change this frame's choice.
  const float range = steering_.LookAhead(view) + 2;
  auto near = [&](host::Vec2 p) { return (p - view.head).SqrLength() <= range * range; };

  // What the screen shows: the camera frame, enlarged by the margin the game itself uses for "in view".
  const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
  if (!camera) return;
  const host::Vec2 centre = camera->GetObject().Position().xy();
  const float halfW = camera->ViewWidth() / 2, halfH = camera->ViewHeight() / 2;
  auto inView = [&](host::Vec2 p) {
    return std::abs(p.x - centre.x) < halfW * 1.05f && std::abs(p.y - centre.y) < halfH * 1.05f;
  };

  // The neck never kills, so only the links beyond it are in the way. The links all hang under one
  // parent, so one snapshot of its frame places them all.
  const host::Object* linkParent = hero.GetObject().Parent();
  const Placing links(linkParent ? linkParent->GetWorldFrame() : host::WorldFrame{});
  int index = 0;
  for (const Snake::SnakeSegment* s = hero.NextSegment(); s; s = s->NextSegment()) {
    view.length = ++index;
    if (index < hero.ignoredSegments) continue;
    const host::Vec2 p = links(s->GetObject().LocalPosition());
    if (near(p)) view.hazards.push_back({p, kLinkReach, kLinkTouch});
  }

  // Every snake under the monster spawner: the living monsters and the bodies the dead ones left
  // behind, which still kill a hero that runs into them.
  if (const Snake::MonsterSpawner* spawner = Snake::MonsterSpawner::Instance()) {
    const Placing place(spawner->GetObject().GetWorldFrame());
    for (const host::Object* child : spawner->GetObject().Children()) {
      // Most of them are far off: the position alone rules them out, without a look at their state,
      // which usually lies on another cache line of the object.
      const host::Vec2 p = place(child->LocalPosition());
      if (!inView(p) || !near(p) || child->IsPendingDestroy()) continue;
      if (const auto* monster = monsters_.On(*child)) {
        if (monster->dead) continue;
        // A head comes on: where it will be half a second on is as dangerous as where it is.
        view.hazards.push_back({p, kHeadReach, kHeadTouch});
        const host::Vec2 ahead{host::mathf::Sin(monster->angle), host::mathf::Cos(monster->angle)};
        view.hazards.push_back({p + ahead * (monster->moveSpeed * kHeadLead), kHeadReach, kHeadTouch});
      } else {
        view.hazards.push_back({p, kLinkReach, kLinkTouch});
      }
    }
  }

  // Trash by the cells under the view, rather than every item of the field.
  const Snake::PlayArea* area = Snake::PlayArea::Instance();
  const Snake::SnakeTrashSpawner* spawner = Snake::SnakeTrashSpawner::Instance();
  if (area && spawner) {
    const bool toxicIsFood = Snake::ToxicTrashIsFood(engine.GetPrefs());
    const auto& cells = spawner->RegisteredTrash();
    const Placing items(spawner->GetObject().GetWorldFrame());
    const Snake::PlayArea::Snapshot field = area->TakeSnapshot();
    for (float y = centre.y - halfH + 0.5f; y < centre.y + halfH; y += 1) {
      for (float x = centre.x - halfW + 0.5f; x < centre.x + halfW; x += 1) {
        const host::Vec3 p{x, y, 0};
        const int key = field.CellKeyInside(p);
        if (key < 0 || key >= static_cast<int>(cells.size())) continue;
        for (const host::Ref<Snake::Trash>& item : cells[static_cast<std::size_t>(key)]) {
          const Snake::Trash* trash = item.Get();
          if (!trash || trash->GetObject().IsPendingDestroy()) continue;
          const host::Object& o = trash->GetObject();
          const host::Vec2 at =
              o.Parent() == &spawner->GetObject() ? items(o.LocalPosition()) : o.Position().xy();
          if (trash->Type() == Snake::TrashType::Toxic && !toxicIsFood) {
            if (near(at)) view.hazards.push_back({at, kToxicReach, kToxicTouch});
          } else {
            view.food.push_back(at);
          }
        }
      }
    }
  }
}

host::FrameInput Bot::NextInput(host::Engine& engine, const Snake::Hero& hero) {
  const host::Vec2 screen{static_cast<float>(engine.GetScreen().Width()),
                          static_cast<float>(engine.GetScreen().Height())};
  const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
  const Snake::PlayArea* area = Snake::PlayArea::Instance();
  if (!camera || !area) return fingers_.Next(screen * 0.5f, decision_.direction, false, screen);
  Look(engine, hero, view_);
  decision_ = steering_.Decide(*area, view_);
  const host::Vec2 heroPixel = camera->WorldToScreen(hero.GetObject().Position()).xy();
  return fingers_.Next(heroPixel, decision_.direction, decision_.boost, screen);
}

}  // namespace Tidewell::Sim
