/*
 * Rates a run by its trash total and keeps the best rating in saved progress, where one star is
 * enough for completion.
 */
#include "game/progress/snake_level.h"

#include <algorithm>
#include <cstdint>

#include "game/progress/saved_progress.h"

namespace Tidewell::Snake {

int SnakeLevel::Stars() const {
  return ReadProgress(StarsKey());
}

bool SnakeLevel::Completed() const {
  return Stars() > 0;
}

void SnakeLevel::Reset() {
  Level::Reset();
  WriteProgress(StarsKey(), 0);
}

int SnakeLevel::StarsFor(std::int64_t total) const {
  // Every threshold is looked at, so unordered thresholds rate by the last one reached.
  int stars = 0;
  for (std::size_t i = 0; i < minStarTrash.size(); ++i) {
    // With thresholds 10, 20 and 30, a total of 25 gives 2 stars.
    if (total >= minStarTrash[i]) stars = static_cast<int>(i) + 1;
  }
  return stars;
}

void SnakeLevel::RecordStars(const std::array<int, kTrashKinds>& heroTrash) {
  const int stars = StarsFor(RunTotal(heroTrash));
  currentStars_ = stars;
  // A worse run leaves the stored stars as they are, while currentStars_ holds this run's own
  // rating.
  WriteProgress(StarsKey(), std::max(Stars(), stars));
  UpdateState.Invoke();
}

}  // namespace Tidewell::Snake
