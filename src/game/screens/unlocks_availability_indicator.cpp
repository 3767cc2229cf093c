/*
 * Recomputes two marks from the economy's records each time it is enabled, first active or asked
 * to. The first mark needs one item that can be unlocked now; the second looks only at the first
 * locked level in the list and what that level depends on. Nothing is cached, so the marks are as
 * fresh as the last update.
 */
#include "game/screens/unlocks_availability_indicator.h"

#include <algorithm>

#include "game/common/show.h"
#include "game/progress/decorator.h"
#include "game/progress/economy.h"
#include "game/progress/level.h"

namespace Tidewell::Snake {

namespace {

// The first locked level can be opened by unlocks alone: the levels it needs are done, and each of its
// dependencies is unlocked or can be unlocked now.
bool NextLevelWaitsOnlyForUnlocks(const Economy& economy) {
  const auto next = std::find_if(economy.Levels.begin(), economy.Levels.end(),
                                 [](const auto& level) { return level && !level->Unlocked(); });
  // With no locked level left there is nothing to wait for, so the fader is hidden.
  if (next == economy.Levels.end()) return false;
  const Level& level = **next;
  // An empty list passes, while a null entry fails the test.
  const bool done = std::all_of(level.CompletionDependencies.begin(), level.CompletionDependencies.end(),
                                [](const auto& l) { return l && l->Completed(); });
  const bool openable = std::all_of(level.Dependencies.begin(), level.Dependencies.end(),
                                    [](const auto& d) { return d && (d->Unlocked() || d->CanBeUnlocked()); });
  return done && openable;
}

}  // namespace

void UnlocksAvailabilityIndicator::OnEnabled() {
  if (Economy::Instance()) UpdateAvailability();
}

void UnlocksAvailabilityIndicator::OnFirstActive() {
  UpdateAvailability();
}

void UnlocksAvailabilityIndicator::UpdateAvailability() {
  const Economy* economy = Economy::Instance();
  // Without an economy both marks keep their last state.
  if (!economy) return;
  const bool any = std::any_of(economy->UnlockItems.begin(), economy->UnlockItems.end(),
                               [](const auto& item) { return item && item->CanBeUnlocked(); });
  Show(unlocksAvailabilityIndicator, any);
  Show(fader, NextLevelWaitsOnlyForUnlocks(*economy));
}

}  // namespace Tidewell::Snake
