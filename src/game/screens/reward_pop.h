#pragma once

#include "host/component.h"
#include "host/math.h"

namespace Tidewell::Snake {

// Makes a reward's own picture (a medal just claimed, an item just unlocked) the news: it bursts up from
// nothing well past its size and settles, with the results' three-star fanfare. Unscaled time, so it
// plays over a paused game too; switched off mid-pop, the picture is left at its own size.
class RewardPop : public host::Component {
 public:
  void OnFrameTick() override;
  void OnDisabled() override { Settle(); }

  void Pop();
  bool Popping() const { return left_ > 0; }

  float seconds = 0.5f;
  float peak = 1.5f;
  bool fanfare = true;

 private:
  void Settle();

  host::Vec3 restScale_{1, 1, 1};
  float left_ = 0;
};

// The scale `u` of the way through a reward's pop that peaks at `peak`.
float RewardScale(float u, float peak);

}  // namespace Tidewell::Snake
