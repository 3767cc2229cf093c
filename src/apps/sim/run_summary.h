#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/common/trash_type.h"

namespace Tidewell::Sim {

// How a run ended: what the hero ran into, or the time limit.
enum class Death { Wall, Obstacle, Snake, Self, Toxic, Timeout };

// "wall", "obstacle", "snake", "self", "toxic" or "timeout".
const char* DeathName(Death death);

// One life of the hero: from the level's start, a replay or a continue after a video, to its end.
struct AttemptSummary {
  std::array<int, Snake::kTrashKinds> trash{};
  int total = 0;
  // Game seconds from the attempt's first frame to its end.
  double seconds = 0;
  int stars = 0;
  Death death = Death::Timeout;
};

// The whole session; the fields beside the lists describe its last attempt.
struct RunSummary {
  std::string level;
  std::uint64_t seed = 1;
  std::int64_t frames = 0;
  // Game seconds the run took.
  double seconds = 0;
  std::array<int, Snake::kTrashKinds> trash{};
  int total = 0;
  int stars = 0;
  // The level's best total after the run.
  int best = 0;
  Death death = Death::Timeout;
  int monstersKilled = 0;
  // The wallet in the store after the run.
  std::array<int, Snake::kTrashKinds> wallet{};
  std::vector<AttemptSummary> attempts;
  // The ads flow's log lines, in order.
  std::vector<std::string> log;
  // Whether the store holds the run's progress on disk at the end.
  bool saved = true;
};

// One JSON object on one line, keys in a fixed order and numbers printed the same way on every
// machine, so two runs of one seed compare byte for byte.
std::string SummaryJson(const RunSummary& summary);

// The pieces every summary's JSON is made of. Seconds with fixed decimals rather than the shortest
// round trip: the text must not depend on how a library happens to print a double.
std::string SecondsText(double seconds);
// {"Organic": n, ...} in kind order.
std::string ByKindJson(const std::array<int, Snake::kTrashKinds>& counts);
// A JSON list of strings, each escaped by the JSON library.
std::string StringsJson(const std::vector<std::string>& lines);
// The table's rows per kind: what the run brought beside the wallet, under the heading `brought`.
std::string ByKindTable(const char* brought, const std::array<int, Snake::kTrashKinds>& counts,
                        const std::array<int, Snake::kTrashKinds>& wallet);
// The level's name, escaped, as a JSON string: it comes from the data files.
std::string NameJson(const std::string& name);
// One attempt of a snake run.
std::string AttemptJson(const AttemptSummary& attempt);
// How every summary's JSON ends: its attempts, each already written, the log and whether it was saved,
// closing the object and the line.
std::string SummaryTailJson(const std::vector<std::string>& attempts, const std::vector<std::string>& log,
                            bool saved);
// One "label  value" row of a summary's table.
void TableRow(std::string& out, const char* label, const std::string& value);
// A short table for a person at a terminal.
std::string SummaryTable(const RunSummary& summary);

}  // namespace Tidewell::Sim
