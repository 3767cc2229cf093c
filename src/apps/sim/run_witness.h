#pragma once

#include <vector>

#include "apps/sim/bot_monster_lookup.h"
#include "apps/sim/run_summary.h"
#include "game/arena/hero.h"
#include "game/arena/snake_monster.h"
#include "host/component.h"
#include "host/ref.h"

namespace Tidewell::Sim {

// Rides on the hero's object, after the hero, and notes what the run needs to report that the game keeps
// to itself: what the hero died on, and how many monsters died. Contacts reach the components of an
// object in order, so by the time one reaches the witness the hero has already answered it; the contact
// that turned a moving hero into a stopped one is the one that killed it.
class RunWitness : public host::Component {
 public:
  host::Ref<Snake::Hero> hero;

  // Timeout until the hero dies.
  Death Cause() const { return cause; }
  int MonstersKilled() const { return monstersKilled; }

  // A new attempt of the same hero, after a continue: nothing seen yet.
  void Restart();

  void OnCreated() override;
  void OnTriggerContact(host::Collider2D& other) override;
  void OnCollisionContact(host::Collider2D& other) override;
  void OnLateTick() override;

 private:
  void Witness(const host::Collider2D& other);
  Death Classify(const host::Object& other) const;

  bool wasMoving = false;
  Death cause = Death::Timeout;
  int monstersKilled = 0;
  // Monsters die in contacts and go at the frame end, so each is watched from the frame it is first
  // seen in the spawner's list, and counted once, when its death flag shows.
  std::vector<host::Ref<Snake::SnakeMonster>> watched;
  MonsterLookup monsterLookup;
};

}  // namespace Tidewell::Sim
