/*
 * Fills the results screen of a bonus game. SetData adds the monsters' counts up per kind, hands
 * the sums to the inherited ShowScore, then writes the tally line and starts the entrance motion.
 */
#include "game/screens/bonus_game_over.h"

#include <cstdint>

#include "game/progress/level.h"
#include "game/progress/saved_progress.h"
#include "game/screens/economy_view.h"
#include "game/screens/results_motion.h"
#include "host/format.h"

namespace Tidewell::Snake {

Snake::TrashCounts BonusPoints(const std::vector<std::shared_ptr<const Snake::TrashCounts>>& monsters) {
  Snake::TrashCounts counts{};
  for (std::size_t k = 0; k < counts.size(); ++k) {
    // Added up in 64 bits and narrowed once by SaturatingSum, after the last monster.
    std::int64_t sum = 0;
    for (const auto& m : monsters) {
      // A null handle adds nothing to the sum.
      if (m) sum += (*m)[k];
    }
    counts[k] = SaturatingSum(sum);
  }
  return counts;
}

void BonusGameOver::SetData(const std::vector<std::shared_ptr<const Snake::TrashCounts>>& monsters,
                            const std::shared_ptr<Level>& level) {
  HideStars();
  // As the level logic records it, so the total and the best agree.
  ShowScore(BonusPoints(monsters), level);
  if (auto* label = tallyLabel.Get())
    label->SetText(host::Format("Hits: <b>{0}</b>   Misses: <b>{1}</b>   Best: <b>x{2}</b>", tally.hits,
                                tally.misses, tally.bestMultiplier));
  // Without a ResultsMotion on this object the screen is filled in but not animated.
  if (auto* motion = GetObject().GetComponent<ResultsMotion>()) motion->Play(0);
}

}  // namespace Tidewell::Snake
