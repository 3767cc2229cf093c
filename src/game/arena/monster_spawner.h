#pragma once

#include <vector>

#include "game/arena/hero.h"
#include "game/common/instance_slot.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// Brings monsters into a snake level from the edge of the play area out of the camera's view: the
// level's starting number at once, then one at a time up to its maximum, a cooldown apart, while the
// hero moves.
class MonsterSpawner : public host::Component {
 public:
  static MonsterSpawner* Instance() { return instance_.Get(); }

  // Without a hero to wait for, the arena is kept stocked regardless.
  host::Ref<Hero> snake;
  float lastSpawn = 0;
  // The living monsters spawned here, in spawn order.
  std::vector<host::Ref<host::Object>> monsters;

  void OnFirstActive() override;
  void OnDestroyed() override;
  void OnFrameTick() override;

  void RemoveMonster(const host::Object& monster);

 private:
  void Spawn();

  static InstanceSlot<MonsterSpawner> instance_;
};

}  // namespace Tidewell::Snake
