/*
 * Compares a stored value and a stored count of claims with the thresholds in levels, matching
 * claims to thresholds by position. Both numbers are read afresh on each call, so a claim only has
 * to raise the count and redraw. The list has to run in ascending order, because the last
 * threshold alone decides whether everything is achieved.
 */
#include "game/achievements/progressive_achievement.h"

#include <cmath>

#include "game/common/show.h"
#include "game/common/trash_type.h"
#include "game/progress/economy.h"
#include "game/progress/saved_progress.h"
#include "host/format.h"
#include "host/math.h"
#include "host/prefs.h"

namespace Tidewell::Snake {

void ProgressiveAchievement::OnEnabled() {
  RefreshViews();
}

int ProgressiveAchievement::GetValue() const {
  return GetPrefs().GetInt(prefsKey, 0);
}

int ProgressiveAchievement::ClaimedCount() const {
  return GetPrefs().GetInt(claimKey, 0);
}

bool ProgressiveAchievement::IsAchieved(const AchievementLevel& level) const {
  return Value() >= level.value;
}

bool ProgressiveAchievement::IsClaimed(const AchievementLevel& level) const {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Matched by address, so a copy of a level counts as unclaimed even when its original is
    // claimed.
    if (&levels[i] == &level) return static_cast<int>(i) < ClaimedCount();
  }
  return false;
}

bool ProgressiveAchievement::CanBeClaimed() const {
  const int value = Value();
  const int claimed = ClaimedCount();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (value >= levels[i].value && static_cast<int>(i) >= claimed) return true;
  }
  return false;
}

bool ProgressiveAchievement::FullyAchieved() const {
  // An achievement without thresholds has nothing left to reach.
  return levels.empty() || Value() >= levels.back().value;
}

void ProgressiveAchievement::Claim() {
  GetPrefs().SetInt(claimKey, ClaimedCount() + 1);
  RefreshViews();
}

void ProgressiveAchievement::Reset() {
  GetPrefs().SetInt(claimKey, 0);
}

void ProgressiveAchievement::RefreshViews() {
  // Both marks go off first, because the pass below only switches them on.
  for (const AchievementLevel& level : levels) {
    if (auto* hint = level.hint.Get()) hint->SetText(host::Format("{0}", level.value));
    Show(level.achievedView, false);
    Show(level.claimedView, false);
  }

  const int v = Value();
  const int claimed = ClaimedCount();
  int prev = 0;
  int next = 0;
  float fill = 1;
  bool marked = false;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const AchievementLevel& level = levels[i];
    const bool isClaimed = static_cast<int>(i) < claimed;
    if (isClaimed) Show(level.claimedView, true);
    // Only the first threshold waiting for its claim offers it, even when several are reached.
    if (!marked && v >= level.value && !isClaimed) {
      Show(level.achievedView, true);
      marked = true;
    }
    // The first unreached threshold sets the bar, and fill below 1 then keeps later ones out. With
    // thresholds 10 and 50 and a value of 20, prev is 10 and fill is 10 / 40 = 0.25.
    if (fill >= 1 && v < level.value) {
      next = level.value;
      const float span = static_cast<float>(level.value - prev);
      fill = span == 0 ? 0 : host::mathf::Clamp01(static_cast<float>(v - prev) / span);
    }
    prev = level.value;
  }

  const bool full = std::fabs(fill - 1.0f) <= 1e-6f;
  if (auto* bar = progressBarImage.Get()) bar->SetFillAmount(fill);
  if (auto* text = progressText.Get()) text->SetText(host::Format(full ? fullFormat : format, v, next));
  Show(progressBar, !full);
}

int TotalTrashAchievement::GetValue() const {
  // Summed in 64 bits so that adding up the kinds cannot overflow an int before SaturatingSum.
  std::int64_t total = 0;
  for (int i = 0; i < kTrashKinds; ++i)
    total += Economy::GetTotalTrash(TrashFromIndex(i));
  return SaturatingSum(total);
}

}  // namespace Tidewell::Snake
