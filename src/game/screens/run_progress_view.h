#pragma once

#include <string>
#include <vector>

#include "game/arena/hero.h"
#include "host/component.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

// The counter over a running snake level: the trash eaten this run against the next star's threshold
// ("12 / 25"), with the stars already earned filled in, so a player knows how far the next star is.
class RunProgressView : public host::Component {
 public:
  // Authored.
  host::Ref<host::Text> label;
  // One per star, in order; each shows `earnedSprite` once its threshold is reached, else `openSprite`.
  std::vector<host::Ref<host::Image>> stars;
  std::string earnedSprite;
  std::string openSprite;

  void OnLateTick() override;

  // The counter's words for a total on a level with these thresholds: the total and the next threshold
  // above it, or the total alone once every star is earned.
  static std::string Text(int total, const std::vector<int>& thresholds);

 private:
  // The hero of the level being played, found again when a replay or a new level brings another.
  host::Ref<Hero> hero_;
  int shownTotal_ = -1;
};

}  // namespace Tidewell::Snake
