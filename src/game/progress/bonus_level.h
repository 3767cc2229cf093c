#pragma once

#include <string>

#include "game/progress/level.h"

namespace Tidewell::Snake {

// The conveyor-belt sorting level: done once any game of it has run to its time limit.
class BonusLevel : public Level {
 public:
  using Level::Level;

  // The place named in the level's opening message.
  std::string monsterManiaLocation;
  // Seconds of one game.
  int timeLimit = 60;

  const std::string& MonsterManiaLocation() const { return monsterManiaLocation; }
  bool Completed() const override;
  void Reset() override;
  // Raises nothing: the best-score record that follows it at the end of a game does.
  void RecordCompletion();

  std::string CompletedKey() const { return Name() + ".Completed"; }
};

}  // namespace Tidewell::Snake
