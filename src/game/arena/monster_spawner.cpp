/*
 * Keeps a list of live monsters and tops it up over time. OnFirstActive asks for the level's
 * starting number; after that OnFrameTick drops references that have gone empty, compares the
 * count with the maximum and calls Spawn once the cooldown has passed. Both share lastSpawn as the
 * clock of that cooldown.
 */
#include "game/arena/monster_spawner.h"

#include <algorithm>

#include "game/arena/play_area.h"
#include "game/arena/snake_monster.h"
#include "game/flow/current_level.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "host/engine.h"
#include "host/time.h"

namespace Tidewell::Snake {

InstanceSlot<MonsterSpawner> MonsterSpawner::instance_;

namespace {

// New monsters appear on a strip this far inside the edge and this wide.
constexpr float kSpawnInset = 1;
constexpr float kSpawnSkin = 1;

}  // namespace

void MonsterSpawner::OnFirstActive() {
  instance_.Claim(*this);
  if (const auto level = CurrentLevel::As<SnakeLevel>()) {
    for (int i = 0; i < level->startMonsterCount; ++i)
      Spawn();
  }
}

void MonsterSpawner::OnDestroyed() {
  instance_.Release(*this);
}

void MonsterSpawner::OnFrameTick() {
  const Hero* hero = snake.Get();
  // lastSpawn is left alone here, so game time that passes while the hero stands still counts
  // toward the cooldown.
  if (hero && !hero->IsMoving()) return;
  const auto level = CurrentLevel::As<SnakeLevel>();
  if (!level) return;

  // A monster taken away by anything but a death in view (its scene going, say) is no longer living.
  std::erase_if(monsters, [](const host::Ref<host::Object>& m) { return !m; });
  const int count = static_cast<int>(monsters.size());
  const float now = static_cast<float>(GetTime().GameTime());
  if (count >= level->maxMonsterCount) {
    // While the arena is full the clock is held at now, so a freed place waits a whole cooldown:
    // at 5 s, a monster lost after a minute at the maximum is replaced just over 5 s later, not at
    // once.
    lastSpawn = now;
  } else if (now - lastSpawn > level->monsterSpawnCooldown) {
    Spawn();
  }
}

void MonsterSpawner::RemoveMonster(const host::Object& monster) {
  auto it = std::find_if(monsters.begin(), monsters.end(),
                         [&](const host::Ref<host::Object>& m) { return m.Get() == &monster; });
  // Only the list entry goes, not the object; a monster that is not listed changes nothing.
  if (it != monsters.end()) monsters.erase(it);
}

void MonsterSpawner::Spawn() {
  Economy* economy = Economy::Instance();
  const auto level = CurrentLevel::As<SnakeLevel>();
  if (!economy || !level) return;
  const SnakeMonsterTemplate* tmpl = economy->GetGarbageMonster(*level);
  if (!tmpl) return;

  // Stamped only once a template is found: a return above leaves the clock as it was, so the next
  // frame may try again.
  lastSpawn = static_cast<float>(GetTime().GameTime());
  host::Object& self = GetObject();
  SnakeMonster* monster = tmpl->Instantiate(GetEngine(), &self);
  if (!monster) return;
  host::Object& placed = monster->GetObject();
  if (const PlayArea* area = PlayArea::Instance()) {
    const host::Vec3 p = area->RandomPositionOnBoundaryOutsideCameraFrame(kSpawnInset, kSpawnSkin);
    placed.SetPosition({p.x, p.y, self.Position().z});
  }
  monsters.emplace_back(placed);
}

}  // namespace Tidewell::Snake
