#pragma once

#include "game/arena/snake.h"
#include "game/arena/snake_segment.h"
#include "host/collider2d.h"
#include "host/math.h"
#include "host/scene.h"

namespace Tidewell::Snake {

// What the hero died on, so the player can be shown it; None while it lives, or after a stop that no
// contact caused.
enum class DeathCause { None, Wall, Obstacle, Monster, Self, Toxic };

// The player's snake: steered by the input manager, it eats the trash it runs over, grows a segment and
// counts a kind per bite, boosts on a double tap, and dies on anything solid except its own neck. A death
// is a stop that keeps the moving time, so the level logic sees it as stuck.
class Hero : public Snake {
 public:
  host::TemplateOf<SnakeSegment> tailTemplate;
  // Contacts with own segments nearer the head than this are ignored: they overlap it while turning.
  int ignoredSegments = 4;
  float speed = 3;
  // A continue after a video leaves the head where it died, often inside what killed it and too close to
  // the next link or wall to turn away from: after a continue nothing kills the hero until it has come as
  // far as this many seconds at full speed take it, and its figure blinks meanwhile.
  float continueGrace = 1.5f;

  bool KilledByToxic() const { return killedByToxic; }
  // The cause of the last death, and the thing hit (the item for toxic trash, the link or head for a
  // snake, the obstacle or the edge); both cleared by a continue.
  DeathCause Cause() const { return cause; }
  host::Object* KilledBy() const { return killer.Get(); }

  void CleanTrash();
  void ContinueByAds() override;
  // Within the grace after a continue.
  bool Protected() const { return graceLeft > 0; }
  // Stops the hero as a death does, but not as a toxic one.
  void GameOver();

  void OnCreated() override;
  void OnFrameTick() override;
  void OnTriggerContact(host::Collider2D& other) override;
  void OnCollisionContact(host::Collider2D& other) override;

 protected:
  host::Vec3 GetInputDirection() override;

 private:
  void SetKilledByToxic(bool killed) { killedByToxic = killed; }
  // A death on `what` is noted only by the contact that stops a moving hero: a further contact after it
  // runs the death steps again but leaves its cause alone.
  void Die(DeathCause why, host::Object* what);
  DeathCause Classify(const host::Object& other, const SnakeSegment* segment) const;
  // The figure shown faint or whole.
  void ShowFaint(bool faint);

  bool killedByToxic = false;
  DeathCause cause = DeathCause::None;
  host::Ref<host::Object> killer;
  float graceLeft = 0;
};

}  // namespace Tidewell::Snake
