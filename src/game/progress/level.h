#pragma once

#include <string>
#include <vector>

#include "game/common/trash_type.h"
#include "game/progress/unlockable.h"
#include "host/audio.h"

namespace Tidewell::Snake {

// A playable level: what the arena, the spawners, the controllers and the ads read while it is the
// current level, plus its records in the store. It is unlocked exactly when its conditions hold,
// computed anew each time, so a level's ".Unlocked" entry is never read or written.
class Level : public Unlockable {
 public:
  using Unlockable::Unlockable;

  host::ClipRef music;
  bool ShowAds = true;
  // Each ": " is shown on the map as a colon and a line break.
  std::string Title;
  std::string SceneName;
  std::string Icon;
  // When the last entry is Toxic, that kind is drawn less often than the others.
  std::vector<TrashType> TrashTypes;
  // Percentages of the play area's usable cells.
  int preSpawnedTrash = 30;
  int maxTrash = 50;
  float trashSpawnCooldown = 3.0f;
  float monstersSpeed = 1.0f;

  bool Unlocked() const override;
  // Whether the level counts as done for whatever waits on its completion.
  virtual bool Completed() const = 0;
  // Clears the level's records; the ".Unlocked" entry of the base is left alone.
  void Reset() override;

  int BestTrashCount() const;
  // Called once when a run ends. True only for a new best over an earlier best above zero, so the
  // first scoring run of a level shows no best-score popup.
  bool RecordTotalTrash(int totalTrash);

  std::string BestTrashCountKey() const { return Name() + ".BestTrashCount"; }
};

}  // namespace Tidewell::Snake
