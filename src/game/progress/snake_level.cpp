#include "game/progress/snake_level.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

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
    if (total >= minStarTrash[i]) stars = static_cast<int>(i) + 1;
  }
  return stars;
}

void SnakeLevel::RecordStars(const std::array<int, kTrashKinds>& heroTrash) {
  // Summed wide: counts are ints and a run's total must not wrap into a low rating.
  const std::int64_t total = std::accumulate(heroTrash.begin(), heroTrash.end(), std::int64_t{0});
  const int stars = StarsFor(total);
  currentStars_ = stars;
  WriteProgress(StarsKey(), std::max(Stars(), stars));
  UpdateState.Invoke();
}

}  // namespace Tidewell::Snake
