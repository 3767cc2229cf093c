/*
 * Asks each referenced achievement in turn whether it can be claimed, stopping at the first that
 * can, and the indicator shows or hides its mark by the answer. Empty references are skipped.
 */
#include "game/achievements/achievements_controller.h"

namespace Tidewell::Snake {

bool AchievementsController::HasAchievementsToClaim() const {
  for (const auto& achievement : allStars) {
    if (auto* a = achievement.Get(); a && a->CanBeClaimed()) return true;
  }
  if (auto* a = totalTrash.Get(); a && a->CanBeClaimed()) return true;
  for (const auto& achievement : byTrashType) {
    if (auto* a = achievement.Get(); a && a->CanBeClaimed()) return true;
  }
  return false;
}

// Clears stored claims without redrawing the achievements.
void AchievementsController::Reset() {
  for (const auto& achievement : allStars) {
    if (auto* a = achievement.Get()) a->Reset();
  }
  if (auto* a = totalTrash.Get()) a->Reset();
  for (const auto& achievement : byTrashType) {
    if (auto* a = achievement.Get()) a->Reset();
  }
}

void AchievementsAvailabilityIndicator::OnEnabled() {
  Refresh();
}

void AchievementsAvailabilityIndicator::OnFirstActive() {
  Refresh();
}

// With either reference empty, the mark keeps its present state instead of being hidden.
void AchievementsAvailabilityIndicator::Refresh() {
  auto* mark = achievementsAvailabilityIndicator.Get();
  const auto* c = controller.Get();
  if (mark && c) mark->SetActive(c->HasAchievementsToClaim());
}

}  // namespace Tidewell::Snake
