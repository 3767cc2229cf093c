#pragma once

#include <vector>

#include "game/arena/trash.h"
#include "game/common/instance_slot.h"
#include "game/common/trash_type.h"
#include "host/camera.h"
#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"
#include "host/scene.h"

namespace Tidewell::Snake {

// Feeds the belt game: an item at the right-hand end of the belt every `interval` seconds of game time,
// and the registry of the live items, in which the level looks for the item under a finger.
class BonusTrashSpawner : public host::Component, public ITrashSpawner {
 public:
  static BonusTrashSpawner* Instance() { return instance_.Get(); }

  // Carries a BonusTrash: the belt and the level move and bind nothing else.
  host::TemplateOf<Trash> trashTemplate;
  // From the bottom-right corner of the view.
  host::Vec2 offset{};
  float interval = 2;  // seconds
  host::Ref<host::Camera> mainCamera;
  float lastSpawn = 0;

  void Register(Trash& trash);
  void Unregister(Trash& trash) override;
  // A wandering trail of `count` items around `pos`, each within a unit of the one before.
  void SpawnInPosition(host::Vec3 pos, int count, TrashType trashType);

  // In the order the items were made; the level takes the first of equally near items.
  const std::vector<host::Ref<Trash>>& RegisteredTrash() const { return registeredTrash; }

  void OnFirstActive() override;
  void OnDestroyed() override;
  void OnFrameTick() override;

 private:
  static constexpr float kTabletOffsetY = 2.3f;

  // Count stands for any kind of the current level.
  void Spawn(host::Vec3 pos, TrashType trashType);

  std::vector<host::Ref<Trash>> registeredTrash;

  static InstanceSlot<BonusTrashSpawner> instance_;
};

}  // namespace Tidewell::Snake
