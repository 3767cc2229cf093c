#include "game/screens/bonus_game_over.h"

#include <cstdint>

#include "game/presentation/results_motion.h"
#include "game/progress/level.h"
#include "game/progress/saved_progress.h"
#include "game/screens/economy_view.h"
#include "host/format.h"

namespace Tidewell::Snake {

Snake::TrashCounts BonusPoints(const std::vector<std::shared_ptr<const Snake::TrashCounts>>& monsters) {
  Snake::TrashCounts counts{};
  for (std::size_t k = 0; k < counts.size(); ++k) {
    std::int64_t sum = 0;
    for (const auto& m : monsters) {
      if (m) sum += (*m)[k];
    }
    counts[k] = SaturatingSum(sum);
  }
  return counts;
}

void BonusGameOver::SetData(const std::vector<std::shared_ptr<const Snake::TrashCounts>>& monsters,
                            const std::shared_ptr<Level>& level) {
  for (const auto& star : stars) {
    if (auto* o = star.Get()) o->SetActive(false);
  }
  const Snake::TrashCounts counts = BonusPoints(monsters);
  // As the level logic records it, so the total and the best agree.
  if (auto* label = totalLabel.Get())
    label->SetText(host::Format("<sprite index=7> Total: <b>{0}</b>", RunTotal(counts)));
  if (auto* label = bestLabel.Get())
    label->SetText(host::Format("Best Score: <b>{0}</b>", level ? level->BestTrashCount() : 0));
  if (auto* label = tallyLabel.Get())
    label->SetText(host::Format("Hits: <b>{0}</b>   Misses: <b>{1}</b>   Best: <b>x{2}</b>", tally.hits,
                                tally.misses, tally.bestMultiplier));
  if (auto* view = economyView.Get()) view->SetData(counts);
  if (auto* motion = GetObject().GetComponent<ResultsMotion>()) motion->Play(0);
}

}  // namespace Tidewell::Snake
