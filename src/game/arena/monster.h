#pragma once

#include "game/arena/snake.h"
#include "host/math.h"
#include "host/scene.h"

namespace Tidewell::Snake {

// A computer-steered snake: takes its top speed from the level, heads for a target point with a
// smoothed wish heading, and can die once with a sound and an effect. Subclasses choose the targets.
class Monster : public Snake {
 public:
  // Draws of a new target within one frame before the farthest of them is taken as it is: an area too
  // small to hold a point a unit away would otherwise keep the frame from ever ending.
  static constexpr int kMaxTargetDraws = 16;

  float speed = 3;
  host::Template dieEffect;
  // A world point, like the position steering measures from, wherever the monster's parent sits.
  host::Vec3 target{};
  float currentAngle = 0;  // degrees clockwise from +y
  bool dead = false;

  void OnCreated() override;

  // True only for the call that killed it, so a second contact in the same frame is harmless.
  virtual bool Die();

 protected:
  virtual void UpdateTarget() = 0;
  host::Vec3 GetInputDirection() override;
};

}  // namespace Tidewell::Snake
