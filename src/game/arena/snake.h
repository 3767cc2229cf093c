#pragma once

#include <array>
#include <cstdint>

#include "game/arena/snake_segment.h"
#include "game/common/trash_type.h"
#include "game/input/boost_gauge.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

class Character;
class CharacterType;

// The head of every snake: steers toward the wish of its subclass, accelerates to its top speed, moves,
// drags its chain and can be boosted for a while. Headings are radians clockwise from +y.
class Snake : public SnakeSegment, public BoostGauge {
 public:
  using TrashCounts = std::array<int, kTrashKinds>;

  const TrashCounts& Trash() const { return trash; }
  void SetTrash(const TrashCounts& counts) { trash = counts; }

  float boostDuration = 1;
  float boostCooldown = 10;
  float boostedSpeedMultiplier = 2;
  host::Ref<host::Object> characterContainer;
  host::Ref<Character> character;
  float segmentsDistance = 0.5f;
  float turnSpeedMultiplier = 3;
  float MaxMoveSpeed = 0;
  float angle = host::kPi;  // never wrapped: a snake that circles keeps counting
  float moveSpeed = 0;
  float lastBoostActivation = 0;
  float remainingBoostTime = 0;

  float MovingTime() const { return movingTime; }

  bool IsBoosted() const override { return remainingBoostTime > 0; }
  // The cooldown runs from the activation, not from the end of the boost.
  bool BoostIsAvailable() const override;
  float NormalizedBoostPreparation() const override;
  float NormalizedRemainingBoost() const override;
  bool IsMoving() const { return moveSpeed > 0; }
  // Has moved and has been stopped by someone else; nothing here ever slows a snake down.
  bool IsStuck() const { return movingTime > 0 && moveSpeed <= 0; }

  // Replaces the figure with the one the group builds; a missing group, or one with nothing available,
  // leaves the snake without a figure.
  void SetCharacter(const CharacterType* type);
  void ActivateBoost();
  void CancelBoost() { remainingBoostTime = 0; }
  // Back to waiting for a first wish to move; body, heading and counts stay.
  virtual void ContinueByAds() { movingTime = 0; }

  // A subclass that overrides this runs the snake's tick first.
  void OnFrameTick() override;

 protected:
  // Where the snake wants to go. Zero: no wish to move. Longer than 0.5: turn toward it.
  virtual host::Vec3 GetInputDirection() = 0;

  float TurnSpeed() const { return MaxMoveSpeed * turnSpeedMultiplier; }
  float Acceleration() const { return MaxMoveSpeed * 0.5f; }

 private:
  float EffectiveMoveSpeed() const { return IsBoosted() ? moveSpeed * boostedSpeedMultiplier : moveSpeed; }
  double SinceBoostActivation() const;

  // The unit heading of `angle`, worked out again only when the angle has changed since the last time:
  // most frames a snake starts on the heading it ended the last one with.
  host::Vec3 Heading();

  TrashCounts trash{};
  float movingTime = 0;
  bool headingKnown = false;
  std::uint32_t headingAngleBits = 0;
  host::Vec3 knownHeading;
};

}  // namespace Tidewell::Snake
