#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/common/trash_type.h"
#include "game/progress/level.h"

namespace Tidewell::Snake {

class CharacterType;

// A level of the snake arena, rated with stars against its trash thresholds.
class SnakeLevel : public Level {
 public:
  using Level::Level;

  // The stars of the run that ended last; kept in memory only, until the next rating.
  int CurrentStars() const { return currentStars_; }

  int startMonsterCount = 5;
  int maxMonsterCount = 15;
  float monsterSpawnCooldown = 3.0f;
  int monsterTrash = 4;
  std::shared_ptr<CharacterType> characterType;
  float heroSpeed = 1.0f;
  // Trash totals for one, two and three stars, in that order.
  std::vector<int> minStarTrash = std::vector<int>(3, 0);

  const std::vector<int>& MinStarTrash() const { return minStarTrash; }
  int Stars() const;
  bool Completed() const override;
  void Reset() override;

  // The stars a trash total earns, without recording anything.
  int StarsFor(std::int64_t total) const;
  // Rates the run from the hero's per-kind counts and keeps the better of the stored and new stars.
  void RecordStars(const std::array<int, kTrashKinds>& heroTrash);

  std::string StarsKey() const { return Name() + ".Stars"; }

 private:
  int currentStars_ = 0;
};

}  // namespace Tidewell::Snake
