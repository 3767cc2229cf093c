#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class SnakeLevel;

// Three stars on every level of a list, claimed once. Like every achievement it draws itself when
// enabled or claimed, and does not follow the store while on screen.
class AllStarsAchievement : public host::Component {
 public:
  void OnEnabled() override;

  // How many listed levels have exactly three stars.
  int Completed() const;
  // Share of the listed levels with three stars; an empty list counts as all done.
  float Progress() const;
  bool IsAchieved() const;
  bool IsClaimed() const;
  bool CanBeClaimed() const;

  // Only a reached achievement can be claimed.
  void Claim();
  void Reset();

  host::Ref<host::Image> progressBarImage;
  host::Ref<host::Object> progressBar;
  host::Ref<host::Text> progressText;
  std::string format = "{0} of {1}";
  host::Ref<host::Object> achievedView;
  host::Ref<host::Object> claimedView;
  std::vector<std::shared_ptr<SnakeLevel>> levels;
  std::string claimKey;

 private:
  void RefreshViews();
};

}  // namespace Tidewell::Snake
