#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/sim/run_summary.h"
#include "game/arena/hero.h"
#include "game/progress/level.h"
#include "host/engine.h"
#include "host/ref.h"

namespace Tidewell::Sim {

class RunWitness;

// How an attempt of a replayed run came to its end.
enum class AttemptEnd {
  Finished,  // the hero died, or the bonus game's time ran out
  Left,      // the level was left (or played again) before that
  Running,   // the recording stopped first
};
const char* AttemptEndName(AttemptEnd end);

// One bonus game: the points per kind the monsters swallowed, and the highest multiplier reached.
struct BonusGameSummary {
  std::array<int, Snake::kTrashKinds> points{};
  int total = 0;
  double seconds = 0;
  int bestMultiplier = 1;
  AttemptEnd end = AttemptEnd::Running;
};

// One level played, for as long as the player stayed on it: its attempts in order.
struct LevelPlaySummary {
  std::string level;
  bool bonus = false;
  std::vector<AttemptSummary> attempts;
  std::vector<AttemptEnd> ends;
  std::vector<BonusGameSummary> games;
};

// What a replayed run did, read from the game as it plays, with no bot of its own: the levels played
// (each time one is started from the menus or the map, with or without an attempt) and their attempts (a
// snake attempt runs from the hero's first frame, or its continue, to its death; a bonus game from the end of
// its intro to its results), the wallet stored at the end, and a digest of every frame's world (each object's
// name, activity and place) that two runs share only when they agree frame for frame.
struct ReplaySummary {
  std::uint64_t seed = 0;
  std::int64_t frames = 0;
  // Real (unscaled) seconds the run took.
  double seconds = 0;
  std::vector<LevelPlaySummary> levels;
  std::array<int, Snake::kTrashKinds> wallet{};
  std::uint64_t world = 0;
};

// One JSON object on one line, keys in a fixed order: "seed", "frames", "seconds", "levels" (each with
// "level", "kind" ("snake" or "bonus") and "attempts": a snake attempt as the runner reports it plus
// "end"; a bonus game with "points" by kind, "total", "seconds", "best_multiplier" and "end"),
// "wallet" and "world" (16 hex digits).
std::string ReplaySummaryJson(const ReplaySummary& summary);

// Watches an engine's frames and sums them up. Call AfterFrame after every frame and Finish at the end.
// It rides along without changing the run: it only reads, and the witness it puts on each hero only
// listens.
class ReplayWatch {
 public:
  explicit ReplayWatch(host::Engine& engine);
  void AfterFrame();
  ReplaySummary Finish();

 private:
  void WatchHero();
  void WatchBonus();
  void HashWorld();
  LevelPlaySummary& LevelEntry(bool bonus);
  void EndSnakeAttempt(AttemptEnd end);
  void EndBonusGame(AttemptEnd end);

  host::Engine* engine_;
  ReplaySummary summary_;
  host::Ref<Snake::Hero> hero_;
  host::Ref<RunWitness> witness_;
  bool attemptOpen_ = false;
  double attemptStart_ = 0;
  bool gameOpen_ = false;
  double gameStart_ = 0;
  int bestMultiplier_ = 1;
  std::vector<std::shared_ptr<const std::array<int, Snake::kTrashKinds>>> counts_;
  double startUnscaled_ = 0;
  std::shared_ptr<Snake::Level> level_;
};

}  // namespace Tidewell::Sim
