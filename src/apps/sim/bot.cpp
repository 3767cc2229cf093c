#include "apps/sim/bot.h"

#include <cmath>

#include "content/scenes/arena_templates.h"
#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_monster.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/arena/utility_extensions.h"
#include "host/camera.h"
#include "host/prefs.h"

namespace Tidewell::Sim {

namespace {

constexpr float kHeadReach = Content::kHeroSolidRadius + Content::kMonsterHeadRadius + Bot::kHeadMargin;
constexpr float kLinkReach = Content::kHeroSolidRadius + Content::kSegmentRadius + Bot::kStillMargin;
constexpr float kToxicReach = Content::kHeroTriggerRadius + Content::kTrashRadius + Bot::kStillMargin;

}  // namespace

BotView Bot::Look(host::Engine& engine, const Snake::Hero& hero) const {
  BotView view;
  view.head = hero.GetObject().Position().xy();
  view.heading = hero.angle;
  view.speed = hero.MaxMoveSpeed;
  view.boostedSpeed = hero.MaxMoveSpeed * hero.boostedSpeedMultiplier;
  view.boostAvailable = hero.BoostIsAvailable();
  view.moving = hero.IsMoving();
  // Only what lies within reach of the look-ahead can change this frame's choice.
  const float range = steering_.LookAhead(view) + 2;
  auto near = [&](host::Vec2 p) { return (p - view.head).SqrLength() <= range * range; };

  // The neck never kills, so only the links beyond it are in the way.
  int index = 0;
  for (const Snake::SnakeSegment* s = hero.NextSegment(); s; s = s->NextSegment()) {
    if (++index < hero.ignoredSegments) continue;
    const host::Vec2 p = s->GetObject().Position().xy();
    if (near(p)) view.hazards.push_back({p, kLinkReach});
  }

  if (const Snake::MonsterSpawner* spawner = Snake::MonsterSpawner::Instance()) {
    for (const host::Ref<host::Object>& m : spawner->monsters) {
      const auto* monster = m ? m->GetComponent<Snake::SnakeMonster>() : nullptr;
      if (!monster || !Snake::UtilityExtensions::IsInCameraFrame(m->Position())) continue;
      view.hazards.push_back({m->Position().xy(), kHeadReach});
      for (const Snake::SnakeSegment* s = monster->NextSegment(); s; s = s->NextSegment()) {
        const host::Vec2 p = s->GetObject().Position().xy();
        if (near(p)) view.hazards.push_back({p, kLinkReach});
      }
    }
  }

  // Trash by the cells under the view, rather than every item of the field.
  const Snake::PlayArea* area = Snake::PlayArea::Instance();
  const Snake::SnakeTrashSpawner* spawner = Snake::SnakeTrashSpawner::Instance();
  const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
  if (area && spawner && camera) {
    const bool toxicIsFood = engine.GetPrefs().GetInt("Toxic.Unlocked", 0) == 1;
    const host::Vec2 centre = camera->GetObject().Position().xy();
    const float halfW = camera->ViewWidth() / 2, halfH = camera->ViewHeight() / 2;
    const auto& cells = spawner->RegisteredTrash();
    int lastKey = -1;
    for (float y = centre.y - halfH + 0.5f; y < centre.y + halfH; y += 1) {
      for (float x = centre.x - halfW + 0.5f; x < centre.x + halfW; x += 1) {
        const host::Vec3 p{x, y, 0};
        if (!area->Contains(p)) continue;
        const int key = area->GetCellKey(p);
        if (key == lastKey || key < 0 || key >= static_cast<int>(cells.size())) continue;
        lastKey = key;
        for (const host::Ref<Snake::Trash>& item : cells[static_cast<std::size_t>(key)]) {
          const Snake::Trash* trash = item.Get();
          if (!trash || trash->IsPendingDestroy() || trash->GetObject().IsPendingDestroy()) continue;
          const host::Vec2 at = trash->GetObject().Position().xy();
          if (trash->Type() == TrashType::Toxic && !toxicIsFood) {
            if (near(at)) view.hazards.push_back({at, kToxicReach});
          } else {
            view.food.push_back(at);
          }
        }
      }
    }
  }
  return view;
}

host::FrameInput Bot::NextInput(host::Engine& engine, const Snake::Hero& hero) {
  const host::Vec2 screen{static_cast<float>(engine.GetScreen().Width()),
                          static_cast<float>(engine.GetScreen().Height())};
  const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
  const Snake::PlayArea* area = Snake::PlayArea::Instance();
  if (!camera || !area) return fingers_.Next(screen * 0.5f, decision_.direction, false, screen);
  decision_ = steering_.Decide(*area, Look(engine, hero));
  const host::Vec2 heroPixel = camera->WorldToScreen(hero.GetObject().Position()).xy();
  return fingers_.Next(heroPixel, decision_.direction, decision_.boost, screen);
}

}  // namespace Tidewell::Sim
