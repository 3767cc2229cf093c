#include "game/bonus/bonus_trash_spawner.h"

#include <algorithm>
#include <string>

#include "game/behaviours/utility_extensions.h"
#include "game/common/game_clock.h"
#include "game/flow/level_controller.h"
#include "game/progress/economy.h"
#include "game/shell/ui.h"
#include "host/engine.h"
#include "host/random.h"
#include "host/time.h"

namespace Tidewell::Snake {

InstanceSlot<BonusTrashSpawner> BonusTrashSpawner::instance_;

void BonusTrashSpawner::OnFirstActive() {
  instance_.Claim(*this);
  mainCamera = UtilityExtensions::MainCamera();
  // One interval back, so the first item comes as soon as the game clock moves at all.
  lastSpawn = GameClock(*this) - interval;
  if (const UI* ui = UI::Instance(); ui && ui->IsiPad()) offset.y = kTabletOffsetY;
}

void BonusTrashSpawner::OnDestroyed() {
  instance_.Release(*this);
}

void BonusTrashSpawner::OnFrameTick() {
  if (!LevelController::Config()) return;
  const host::Camera* camera = mainCamera.Get();
  if (!camera) return;
  // Measured from this frame whatever it cost, so a long frame brings one item, not a burst.
  if (GameClock(*this) - lastSpawn > interval) {
    const host::Vec3 at{UtilityExtensions::ViewWidth(*camera) / 2 + offset.x,
                        offset.y - UtilityExtensions::ViewHeight(*camera) / 2, GetObject().Position().z};
    Spawn(at, TrashType::Count);
  }
}

void BonusTrashSpawner::SpawnInPosition(host::Vec3 pos, int count, TrashType trashType) {
  host::Random& random = GetRandom();
  for (int i = 0; i < count; ++i) {
    pos.x = random.Range(pos.x - 1, pos.x + 1);
    pos.y = random.Range(pos.y - 1, pos.y + 1);
    Spawn(pos, trashType);
  }
}

void BonusTrashSpawner::Spawn(host::Vec3 pos, TrashType trashType) {
  lastSpawn = GameClock(*this);
  // The copy keeps the scale its template gives it under the spawner.
  if (Trash* trash = MakeTrash(trashTemplate, GetObject(), pos, trashType)) Register(*trash);
}

void BonusTrashSpawner::Register(Trash& trash) {
  if (std::find(registeredTrash.begin(), registeredTrash.end(), &trash) != registeredTrash.end()) return;
  registeredTrash.emplace_back(&trash);
  trash.OnRegistered(*this);
}

// Entries whose item has gone without a word go too, so the registry never hands out a dead item.
void BonusTrashSpawner::Unregister(Trash& trash) {
  std::erase_if(registeredTrash, [&trash](const host::Ref<Trash>& r) { return !r || r == &trash; });
}

}  // namespace Tidewell::Snake
