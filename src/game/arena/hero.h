#pragma once

#include "game/arena/snake.h"
#include "game/arena/snake_segment.h"
#include "host/collider2d.h"
#include "host/math.h"
#include "host/scene.h"

namespace Tidewell::Snake {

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
  void Die();
  // The figure shown faint or whole.
  void ShowFaint(bool faint);

  bool killedByToxic = false;
  float graceLeft = 0;
};

}  // namespace Tidewell::Snake
