#include "game/arena/snake_monster.h"

#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/behaviours/utility_extensions.h"
#include "game/flow/current_level.h"
#include "game/progress/snake_level.h"
#include "host/collider2d.h"
#include "host/engine.h"
#include "host/physics2d.h"
#include "host/random.h"

namespace Tidewell::Snake {
namespace {

// How far inside every edge of the area a wander target lies.
constexpr float kTargetInset = 5;
// The drop starts this far beyond the head, away from what it hit, and spreads by as much per item.
constexpr float kDropOffset = 1.5f;
constexpr float kDropRange = 1.5f;
// Far enough that the monster keeps heading away until its next regular target.
constexpr float kTurnAwayDistance = 100;

}  // namespace

SnakeMonster* SnakeMonsterTemplate::Instantiate(host::Engine& engine, host::Object* parent) const {
  SnakeMonster* copy = engine.Instantiate(monster, parent);
  if (copy) copy->trashType = trashType;
  return copy;
}

void SnakeMonster::OnFirstActive() {
  StartSequence(Wander());
}

host::Sequence SnakeMonster::Wander() {
  if (tailTemplate) {
    for (int i = 0; i < kBodyLength; ++i)
      GrowUnseenLink();
  }
  for (;;) {
    UpdateTarget();
    co_await host::WaitSeconds(static_cast<float>(GetRandom().Range(1, 3)));
  }
}

void SnakeMonster::GrowUnseenLink() {
  Grow(nullptr, tailTemplate);
  SnakeSegment* tail = this;
  while (SnakeSegment* next = tail->NextSegment())
    tail = next;
  if (tail == this) return;
  host::Physics2D& physics = GetEngine().GetPhysics2D();
  for (host::Collider2D* head : GetObject().GetComponents<host::Collider2D>()) {
    for (host::Collider2D* link : tail->GetObject().GetComponentsInChildren<host::Collider2D>(true))
      physics.IgnorePair(*head, *link);
  }
}

// Targets stay in the world frame, the frame steering measures in: converting them into the parent's
// frame would send monsters astray whenever the spawner's object is moved, turned or scaled.
void SnakeMonster::UpdateTarget() {
  if (const PlayArea* area = PlayArea::Instance()) target = area->RandomPosition(kTargetInset);
}

void SnakeMonster::OnCollisionContact(host::Collider2D& other) {
  host::Object& self = GetObject();
  const host::Object& hit = other.GetObject();
  const host::Vec3 here = self.Position();

  // Monsters come in from outside the area, so the edge stops them only from within. With the area gone
  // there is no inside to tell.
  if (hit.GetComponent<PlayAreaBoundary>()) {
    const PlayArea* area = PlayArea::Instance();
    if (!area || !area->Contains(here)) return;
  }

  const host::Vec3 from = hit.Position();
  const host::Vec3 away = host::Vec3{here.x - from.x, here.y - from.y, 0}.Normalized();

  if (UtilityExtensions::IsInCameraFrame(here)) {
    // Off the count before it dies, so the spawner sees it gone at once.
    if (MonsterSpawner* spawner = MonsterSpawner::Instance()) spawner->RemoveMonster(self);
    if (!Die()) return;
    const auto level = CurrentLevel::As<SnakeLevel>();
    const int count = (level ? level->monsterTrash : 0) + extraTrashCount;
    if (SnakeTrashSpawner* trash = SnakeTrashSpawner::Instance())
      trash->SpawnInPosition(here + away * kDropOffset, kDropRange, count, trashType);
    return;
  }

  // Two heads out of view both survive and both keep their course.
  if (!hit.GetComponent<SnakeMonster>()) target = here + away * kTurnAwayDistance;
}

}  // namespace Tidewell::Snake
