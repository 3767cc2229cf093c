#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/common/trash_type.h"

namespace Tidewell::Sim {

// One bonus game, from the intro closing to the monsters' end (or to the run's time limit).
struct BonusAttempt {
  // Items swallowed by the monster of their kind; items that landed or left the screen.
  int hits = 0;
  int misses = 0;
  // Flicks the bot made.
  int throws = 0;
  // The highest the multiplier climbed, as its label showed it; 1 in a game without a hit.
  int bestMultiplier = 1;
  // The points per kind, multiplier included: what the results pay into the wallet.
  std::array<int, Snake::kTrashKinds> trash{};
  int total = 0;
  // Game seconds the game ran.
  double seconds = 0;
};

// The whole session; the fields beside the lists describe its last game.
struct BonusSummary {
  std::string level;
  std::uint64_t seed = 1;
  BonusAttempt last;
  // The level's best total after the run.
  int best = 0;
  // The wallet in the store after the run.
  std::array<int, Snake::kTrashKinds> wallet{};
  std::vector<BonusAttempt> attempts;
  // The ads flow's log lines, in order.
  std::vector<std::string> log;
  // Every write of the run reached the store on disk.
  bool saved = true;
};

// One JSON object on one line, keys in a fixed order, as the snake summary's.
std::string BonusSummaryJson(const BonusSummary& summary);
// A short table for a person at a terminal.
std::string BonusSummaryTable(const BonusSummary& summary);

}  // namespace Tidewell::Sim
