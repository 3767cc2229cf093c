/*
 * Reads and writes saved counters through the current engine's preferences, and sums counters
 * without overflow.
 */
#include "game/progress/saved_progress.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "host/engine.h"

namespace Tidewell::Snake {

int ReadProgress(const std::string& key, int absent) {
  host::Engine* engine = host::Engine::Current();
  return engine ? engine->GetPrefs().GetInt(key, absent) : absent;
}

void WriteProgress(const std::string& key, int value) {
  if (host::Engine* engine = host::Engine::Current()) engine->GetPrefs().SetInt(key, value);
}

int SaturatingSum(std::int64_t sum) {
  // Clamped before the cast, so a sum of 2147483648 becomes 2147483647 rather than a negative
  // count.
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int RunTotal(const std::array<int, kTrashKinds>& counts) {
  // The 64-bit start value makes accumulate add in 64 bits; a plain 0 could overflow before the
  // clamp.
  return SaturatingSum(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}));
}

}  // namespace Tidewell::Snake
