#pragma once

#include <array>
#include <limits>
#include <optional>

#include "game/arena/trash.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

class BonusMonster;

// An item of the belt game. It rides the belt until a finger grabs it, follows that finger, and is
// flicked into depth when the finger lifts or drags it far enough: it then flies away from the camera,
// shrinks with depth, falls and casts a shadow on an imaginary floor. It ends swallowed by the monster
// of its kind (a hit), on the floor, or carried off screen at rest; the last two are misses.
// z is depth here: away from the camera, which looks along +z.
class BonusTrash : public Trash {
 public:
  static constexpr float BaseScale = 1.5f;
  static constexpr float ShadowOffset = 0.2f;
  static constexpr float ShadowElevationPerDepth = 0.2f;
  static constexpr float ShadowDepth = 15;
  static constexpr float ScaleDecayPerDepth = 0.2f;
  static constexpr float Gravity = 15;
  static constexpr float MinDetachRange = 0.3f;
  static constexpr float MaxDetachRange = 8;
  static constexpr float MinDragSpeed = 1;
  static constexpr float MaxDragSpeed = 20;
  static constexpr float MinSpeed = 0.5f;
  static constexpr float MaxSpeed = 12;

  // Touch ids are the platform's finger ids, or -1 for the mouse pointer.
  std::optional<int> fingerId;
  // While held the finger's last velocity, in flight the flight's, zero on the belt.
  host::Vec3 velocity{};
  host::Vec3 touchStartPosition{};
  host::Vec3 startPosition{};
  host::Vec3 touchPosition{};
  // Caps the flight's speed across the screen, not into depth.
  float maxSpeed = 6;
  bool appeared = false;
  std::array<host::Vec3, 4> lastDetectedVelocities{};
  int lastDetectedVelocityIndex = 0;
  float draggedDistance = 0;
  float draggedTime = 0;
  host::Ref<host::Object> shadow;
  // Where a put-back returns the item: the parent it had when first grabbed.
  host::Ref<host::Object> belt;
  host::Ref<BonusMonster> targetMonster;
  // The belt line; the largest float until the first tick takes it.
  float originalY = std::numeric_limits<float>::max();

  bool IsTouched() const { return fingerId.has_value(); }

  static bool IsTouchStarted(int id);
  // A finger missing from the touch list has not finished: its lift was never seen.
  static bool IsTouchFinished(int id);
  // At depth 0 in front of the camera. A finger no longer in the list reads as the pointer.
  static host::Vec3 GetTouchPosition(int id);

  // An item that is flying, or held by a finger that moved in its last tick, is not grabbed again.
  void BindToFinger(int id, BonusMonster* target);
  void Stop() { velocity = {}; }
  host::Vec3 AverageVelocity() const;

  void OnFrameTick() override;

 private:
  void FollowFinger(float frameTime);
  void PutBack();
  void Throw(float releaseDistance);
  // The floor line under the item at its depth; the shadow sits on it.
  float FloorY(float depth) const { return originalY + ShadowElevationPerDepth * depth - ShadowOffset; }
};

}  // namespace Tidewell::Snake
