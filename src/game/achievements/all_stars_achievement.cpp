#include "game/achievements/all_stars_achievement.h"

#include "game/common/show.h"
#include "game/progress/snake_level.h"
#include "host/format.h"
#include "host/prefs.h"

namespace Tidewell::Snake {

namespace {
// Three is the most a level gives, whatever its thresholds; a stored count above it does not count.
constexpr int kAllStars = 3;

}  // namespace

void AllStarsAchievement::OnEnabled() {
  RefreshViews();
}

int AllStarsAchievement::Completed() const {
  int count = 0;
  for (const auto& level : levels) {
    if (level && level->Stars() == kAllStars) ++count;
  }
  return count;
}

float AllStarsAchievement::Progress() const {
  // An empty list is achieved, so its bar is full rather than a division by zero.
  if (levels.empty()) return 1;
  return static_cast<float>(Completed()) / static_cast<float>(levels.size());
}

bool AllStarsAchievement::IsAchieved() const {
  return Completed() == static_cast<int>(levels.size());
}

bool AllStarsAchievement::IsClaimed() const {
  return GetPrefs().GetInt(claimKey, 0) != 0;
}

bool AllStarsAchievement::CanBeClaimed() const {
  return IsAchieved() && !IsClaimed();
}

void AllStarsAchievement::Claim() {
  if (!IsAchieved()) return;
  GetPrefs().SetInt(claimKey, 1);
  RefreshViews();
}

void AllStarsAchievement::Reset() {
  GetPrefs().SetInt(claimKey, 0);
}

void AllStarsAchievement::RefreshViews() {
  const int completed = Completed();
  const bool achieved = IsAchieved();
  const bool claimed = IsClaimed();
  if (auto* bar = progressBarImage.Get()) bar->SetFillAmount(Progress());
  if (auto* text = progressText.Get())
    text->SetText(host::Format(format, completed, static_cast<int>(levels.size())));
  Show(progressBar, !achieved);
  Show(achievedView, achieved && !claimed);
  Show(claimedView, achieved && claimed);
}

}  // namespace Tidewell::Snake
