#pragma once

#include <string>
#include <vector>

#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

// One threshold of a progressive achievement, with the marks that show its state.
struct AchievementLevel {
  int value = 0;
  host::Ref<host::Object> achievedView;
  host::Ref<host::Object> claimedView;
  host::Ref<host::Text> hint;
};

// A counted value that passes a series of thresholds, each claimed on its own. Everything it shows is
// drawn when it is enabled or claimed: it does not follow the store while on screen.
class ProgressiveAchievement : public host::Component {
 public:
  void OnEnabled() override;

  int Value() const { return GetValue(); }
  bool IsAchieved(const AchievementLevel& level) const;
  // Claims go in threshold order, so a level is claimed when its place comes before the stored count.
  // A level that is not one of this achievement's own is never claimed.
  bool IsClaimed(const AchievementLevel& level) const;
  bool CanBeClaimed() const;
  bool FullyAchieved() const;

  void Claim();
  void Reset();

  std::vector<AchievementLevel> levels;
  host::Ref<host::Image> progressBarImage;
  host::Ref<host::Text> progressText;
  std::string format = "{0} / {1}";
  std::string fullFormat = "{0}";
  host::Ref<host::Object> progressBar;
  std::string prefsKey;
  std::string claimKey;

 protected:
  virtual int GetValue() const;

 private:
  int ClaimedCount() const;
  void RefreshViews();
};

// Counts every piece of trash ever collected, of all kinds together.
class TotalTrashAchievement : public ProgressiveAchievement {
 protected:
  int GetValue() const override;
};

}  // namespace Tidewell::Snake
