#include "apps/sim/run_witness.h"

#include <algorithm>

#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/trash.h"
#include "host/collider2d.h"
#include "host/object.h"

namespace Tidewell::Sim {

void RunWitness::OnCreated() {
  if (const Snake::Hero* h = hero.Get()) wasMoving = h->IsMoving();
}

void RunWitness::Restart() {
  cause = Death::Timeout;
  monstersKilled = 0;
  OnCreated();
}

void RunWitness::OnTriggerContact(host::Collider2D& other) {
  Witness(other);
}

void RunWitness::OnCollisionContact(host::Collider2D& other) {
  Witness(other);
}

void RunWitness::Witness(const host::Collider2D& other) {
  const Snake::Hero* h = hero.Get();
  if (!h) return;
  if (wasMoving && !h->IsMoving() && cause == Death::Timeout) cause = Classify(other.GetObject());
  wasMoving = h->IsMoving();
}

Death RunWitness::Classify(const host::Object& other) const {
  const Snake::Hero& h = *hero.Get();
  if (h.KilledByToxic()) return Death::Toxic;
  if (other.GetComponent<Snake::PlayAreaBoundary>()) return Death::Wall;
  if (const auto* segment = other.GetComponentInParent<Snake::SnakeSegment>()) {
    // The hero's own chain, walked link by link: its distance count cannot tell its tail from a
    // stranger.
    for (const Snake::SnakeSegment* s = h.NextSegment(); s; s = s->NextSegment()) {
      if (s == segment) return Death::Self;
    }
    return Death::Snake;
  }
  // Anything else solid that the hero may not touch is ground it cannot cross.
  return Death::Obstacle;
}

void RunWitness::OnLateTick() {
  if (const Snake::Hero* h = hero.Get()) wasMoving = h->IsMoving();
  if (const Snake::MonsterSpawner* spawner = Snake::MonsterSpawner::Instance()) {
    for (const host::Ref<host::Object>& m : spawner->monsters) {
      const host::Object* object = m.Get();
      if (!object) continue;
      // The components of an object being destroyed are still found, whatever their own marks say.
      Snake::SnakeMonster* monster = object->IsPendingDestroy() ? object->GetComponent<Snake::SnakeMonster>()
                                                                : monsterLookup.On(*object);
      if (!monster) continue;
      if (std::none_of(watched.begin(), watched.end(), [&](const auto& w) { return w.Get() == monster; }))
        watched.emplace_back(monster);
    }
  }
  std::erase_if(watched, [&](const host::Ref<Snake::SnakeMonster>& w) {
    const Snake::SnakeMonster* monster = w.Get();
    if (!monster) return true;
    if (!monster->dead) return false;
    ++monstersKilled;
    return true;
  });
}

}  // namespace Tidewell::Sim
