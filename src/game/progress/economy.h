#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/common/instance_slot.h"
#include "game/common/trash_type.h"
#include "game/progress/cleared_with_progress.h"
#include "game/progress/snake_monster_template.h"
#include "host/component.h"
#include "host/ref.h"

namespace Tidewell::Snake {

class Decorator;
class Level;

// The menu's scene. It holds the economy, so a progress reset loads it again.
inline constexpr const char* kMainScene = "Main";

// The registry of the game's progression content, and the trash wallet. The wallet lives in the
// preferences store, so its static operations work whether or not an Economy is loaded.
class Economy : public host::Component {
 public:
  static Economy* Instance() { return instance_.Get(); }

  void OnCreated() override;
  void OnDestroyed() override;

  // One of the sprites of the kind, picked at random; empty when no sprite stands for it.
  std::string GetTrashSprite(TrashType type);
  // A sprite of a kind drawn for the level.
  std::string GetTrashSprite(const Level& level);
  // Each listed kind has weight 1, except toxic trash listed last, which has weight 0.2: a level that
  // ends its list with toxic trash brings it in rarely. Count for a level that lists no kind.
  TrashType DrawTrashType(const Level& level);
  // The first monster template of a kind drawn anew for the level; none when no template has that kind.
  const SnakeMonsterTemplate* GetGarbageMonster(const Level& level);

  // The last unlocked level, unless it is the final one and already done; none when nothing is unlocked.
  std::shared_ptr<Level> GetSuggestedLevel() const;

  // Back to a first launch: every unlock, level record, wallet entry and achievement claim goes to 0,
  // then the main scene is loaded again. Settings and first-encounter flags stay.
  void ResetProgress();

  // "Trash[{0}].Current": what unlock costs are compared with.
  static int GetTrash(TrashType type);
  // "Trash[{0}].Total": everything of that kind ever added.
  static int GetTotalTrash(TrashType type);
  // Adds newCount to both the current and the total count of the kind.
  static void AddTrash(TrashType type, int newCount);

  static std::string CurrentKey(TrashType type);
  static std::string TotalKey(TrashType type);

  // In the recycling plant's display order.
  std::vector<std::shared_ptr<Decorator>> UnlockItems;
  // In map order; the last one is the final level.
  std::vector<std::shared_ptr<Level>> Levels;
  // Named by their kind's digit first: "2bottle" is plastic. Several may share a kind.
  std::vector<std::string> trashSprites;
  // One per kind the levels use; the first of a kind is the one spawned.
  std::vector<SnakeMonsterTemplate> monsterTemplates;
  // The achievements, whose claims a progress reset clears.
  host::Ref<ClearedWithProgress> achievementsController;

 protected:
  static InstanceSlot<Economy> instance_;
};

}  // namespace Tidewell::Snake
