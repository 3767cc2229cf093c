#pragma once

#include <memory>
#include <optional>

#include "game/arena/monster.h"
#include "game/common/trash_type.h"
#include "game/presentation/frame_animation_player.h"
#include "host/collider3d.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/render.h"
#include "host/sequence.h"

namespace Tidewell::Snake {

class BonusTrash;

// A recycling monster of the belt game, one per kind as a rule. It swallows every item of its kind that
// touches it, scoring the multiplier for that kind; it glows while the player holds an item of its kind,
// and between meals it rocks, breathes and plays a random idle now and then. It stands facing the
// player and, given a top speed, walks straight down the screen.
class BonusMonster : public Monster {
 public:
  static constexpr float RandomAnimationMinInterval = 0.5f;
  static constexpr float RandomAnimationMaxInterval = 2;

  TrashType trashType = TrashType::Organic;
  host::Ref<FrameAnimationPlayer> eatAnimation;
  // The mouth; without one an item is pulled to the monster's own origin.
  host::Ref<host::Object> trashDestination;
  host::Ref<host::ParticleEffect> selectionEffect;
  float randomAnimationCooldown = 0;
  float period = 0;  // radians per second
  float offset = 0;  // radians

  BonusMonster() { speed = 3; }

  TrashType Type() const { return trashType; }
  host::Vec3 MouthPosition() const;
  // Once "Eat" has run its length the monster is idle again (see OnFrameTick).
  bool IsEating() const;
  bool IsSelected() const { return selected; }
  void SetIsSelected(bool value) { selected = value; }
  void Select(bool value) { SetIsSelected(value); }

  // The per-kind points, kept apart from the monster: the game reads them after every monster has died
  // and gone at a frame end. A holder of this sees each later hit too.
  std::shared_ptr<const TrashCounts> Counts() const { return counts; }

  void OnFirstActive() override;
  void OnFrameTick() override;
  void OnTriggerContact3D(host::Collider3D& other) override;

  // Scores the hit at once, then pulls the item into the mouth and lets it go.
  host::Sequence EatTrash(host::Ref<BonusTrash> trash);

 protected:
  host::Vec3 GetInputDirection() override { return {0, -1, 0}; }
  void UpdateTarget() override {}

 private:
  static constexpr float kSwallowDuration = 0.3f;
  // Shares of the swallow: the item reaches the mouth by the first and starts shrinking at the second.
  static constexpr float kReachShare = 0.7f;
  static constexpr float kShrinkFrom = 0.5f;
  static constexpr float kInFrontOfMouth = 0.05f;

  // The length of "Eat" in the player's set, or none when the set does not say.
  std::optional<float> EatLength() const;

  bool selected = false;
  std::shared_ptr<TrashCounts> counts = std::make_shared<TrashCounts>();
};

}  // namespace Tidewell::Snake
