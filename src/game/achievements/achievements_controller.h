#pragma once

#include <vector>

#include "game/achievements/all_stars_achievement.h"
#include "game/achievements/progressive_achievement.h"
#include "game/progress/cleared_with_progress.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// Knows every achievement of the screen: whether any waits for its claim, and how to clear the claims
// when progress is reset. The counted values belong to the economy, which clears them itself.
class AchievementsController : public ClearedWithProgress {
 public:
  bool HasAchievementsToClaim() const;
  void Reset() override;

  std::vector<host::Ref<AllStarsAchievement>> allStars;
  host::Ref<TotalTrashAchievement> totalTrash;
  std::vector<host::Ref<ProgressiveAchievement>> byTrashType;
};

// A mark shown while something can be claimed. It looks when it appears, not while it is shown.
class AchievementsAvailabilityIndicator : public host::Component {
 public:
  void OnEnabled() override;
  void OnFirstActive() override;

  host::Ref<AchievementsController> controller;
  host::Ref<host::Object> achievementsAvailabilityIndicator;

 private:
  void Refresh();
};

}  // namespace Tidewell::Snake
