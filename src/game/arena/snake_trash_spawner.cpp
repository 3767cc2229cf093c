#include "game/arena/snake_trash_spawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/arena/play_area.h"
#include "game/arena/snake.h"
#include "game/common/game_clock.h"
#include "game/flow/current_level.h"
#include "game/progress/economy.h"
#include "game/progress/level.h"
#include "host/engine.h"
#include "host/format.h"
#include "host/log.h"
#include "host/random.h"
#include "host/time.h"

namespace Tidewell::Snake {

InstanceSlot<SnakeTrashSpawner> SnakeTrashSpawner::instance_;

void SnakeTrashSpawner::OnFirstActive() {
  instance_.Claim(*this);
  const PlayArea* area = PlayArea::Instance();
  if (!area) return;
  const std::vector<int>& usable = area->UsableCells();
  GetLog().Info(host::Format("SnakeTrashSpawner, free cells: {0}", static_cast<int>(usable.size())));
  freeCells.insert(freeCells.end(), usable.begin(), usable.end());
  registeredTrash.resize(registeredTrash.size() + area->AllCells().size());

  const Level* level = CurrentLevel::Get().get();
  if (!level) return;
  const int product = static_cast<int>(usable.size()) * level->preSpawnedTrash;
  const int n = static_cast<int>(std::ceil(static_cast<float>(product) / 100.0f));
  for (int i = 0; i < n && !freeCells.empty(); ++i)
    Spawn(RandomPosition(), TrashType::Count);
}

void SnakeTrashSpawner::OnDestroyed() {
  instance_.Release(*this);
}

void SnakeTrashSpawner::OnFrameTick() {
  if (const Snake* s = snake.Get(); s && !s->IsMoving()) return;
  const PlayArea* area = PlayArea::Instance();
  const Level* level = CurrentLevel::Get().get();
  if (!area || !level) return;

  const int product = static_cast<int>(area->UsableCells().size()) * level->maxTrash;
  const float max = static_cast<float>(product) / 100.0f;
  const float now = GameClock(*this);
  if (max <= static_cast<float>(trashCount)) lastSpawn = now;
  // Above 100 percent the free cells can run out first; the field then waits for a cell to empty.
  if (max > static_cast<float>(trashCount) && now - lastSpawn > level->trashSpawnCooldown &&
      !freeCells.empty())
    Spawn(RandomPosition(), TrashType::Count);
}

host::Vec3 SnakeTrashSpawner::RandomPosition() const {
  const int index = GetRandom().Range(0, static_cast<int>(freeCells.size()));
  host::Vec3 p = PlayArea::Instance()->RandomPositionInCell(freeCells[static_cast<std::size_t>(index)]);
  p.z = GetObject().Position().z;
  return p;
}

void SnakeTrashSpawner::Spawn(host::Vec3 pos, TrashType trashType) {
  const PlayArea* area = PlayArea::Instance();
  if (freeCells.empty() || !area || !area->IsCellFree(pos)) return;
  lastSpawn = GameClock(*this);

  // One that never registers would break the count of the field, so a copy made is always filed.
  if (Trash* trash = MakeTrash(trashTemplate, GetObject(), pos, trashType)) Register(*trash);
}

int SnakeTrashSpawner::CellOf(const Trash& trash) const {
  const PlayArea* area = PlayArea::Instance();
  if (!area) return -1;
  const int key = area->GetCellKey(trash.GetObject());
  return key >= 0 && key < static_cast<int>(registeredTrash.size()) ? key : -1;
}

// Filing an item twice, or taking out one that is not there, leaves the books as they were: a count or
// a free cell off by one would let regular spawns stack items or overfill the field for the rest of
// the level.
void SnakeTrashSpawner::Register(Trash& trash) {
  const int key = CellOf(trash);
  if (key < 0) return;
  std::vector<host::Ref<Trash>>& cell = registeredTrash[static_cast<std::size_t>(key)];
  if (std::find(cell.begin(), cell.end(), &trash) != cell.end()) return;
  if (cell.empty()) {
    auto it = std::find(freeCells.begin(), freeCells.end(), key);
    if (it != freeCells.end()) freeCells.erase(it);
  }
  cell.emplace_back(&trash);
  ++trashCount;
  trash.OnRegistered(*this);
}

void SnakeTrashSpawner::Unregister(Trash& trash) {
  const int key = CellOf(trash);
  if (key < 0) return;
  std::vector<host::Ref<Trash>>& cell = registeredTrash[static_cast<std::size_t>(key)];
  auto it = std::find(cell.begin(), cell.end(), &trash);
  if (it == cell.end()) return;
  --trashCount;
  cell.erase(it);
  if (cell.empty()) freeCells.push_back(key);
}

void SnakeTrashSpawner::SpawnInPosition(host::Vec3 pos, float range, int count, TrashType trashType) {
  const PlayArea* area = PlayArea::Instance();
  float x = pos.x, y = pos.y;
  for (int i = 0; i < count; ++i) {
    x = GetRandom().Range(x - range, x + range);
    y = GetRandom().Range(y - range, y + range);
    if (area && area->Contains(host::Vec3{x, y, pos.z})) Spawn({x, y, pos.z}, trashType);
  }
}

}  // namespace Tidewell::Snake
