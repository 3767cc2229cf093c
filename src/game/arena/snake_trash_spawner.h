#pragma once

#include <vector>

#include "game/arena/trash.h"
#include "game/common/instance_slot.h"
#include "game/common/trash_type.h"
#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"
#include "host/scene.h"

namespace Tidewell::Snake {

class Snake;

// The registry and producer of the trash of a snake level. It scatters trash over the usable cells when
// the level starts, keeps the field stocked while the player's snake moves, and makes the trash a dying
// monster drops. Regular spawns land only in cells that hold no item, which it tracks in freeCells.
class SnakeTrashSpawner : public host::Component, public ITrashSpawner {
 public:
  static SnakeTrashSpawner* Instance() { return instance_.Get(); }

  // Only whether it moves is read: spawning pauses while it waits for its first input or lies dead.
  host::Ref<Snake> snake;
  host::TemplateOf<Trash> trashTemplate;

  void Register(Trash& trash);
  void Unregister(Trash& trash) override;
  // A random trail of up to `count` items starting at `pos`; points outside the area are skipped. The
  // items may share cells, with each other and with trash already there.
  void SpawnInPosition(host::Vec3 pos, float range, int count, TrashType trashType);

  // Indexed by cell key, every cell of the play area, usable or not.
  const std::vector<std::vector<host::Ref<Trash>>>& RegisteredTrash() const { return registeredTrash; }
  const std::vector<int>& FreeCells() const { return freeCells; }
  int TrashCount() const { return trashCount; }

  void OnFirstActive() override;
  void OnDestroyed() override;
  void OnFrameTick() override;

 private:
  // Count stands for a kind drawn for the current level.
  void Spawn(host::Vec3 pos, TrashType trashType);
  host::Vec3 RandomPosition() const;
  // The key of the item's cell when it indexes this registry; -1 without a play area or off the grid.
  int CellOf(const Trash& trash) const;

  float lastSpawn = 0;
  std::vector<std::vector<host::Ref<Trash>>> registeredTrash;
  std::vector<int> freeCells;
  int trashCount = 0;

  static InstanceSlot<SnakeTrashSpawner> instance_;
};

}  // namespace Tidewell::Snake
