#include "game/presentation/frame_animation_player.h"

#include "host/object.h"
#include "host/time.h"

namespace Tidewell::Snake {

void FrameAnimationPlayer::OnCreated() {
  if (!image) image = GetObject().GetComponent<host::Image>();
  if (!spriteRenderer) spriteRenderer = GetObject().GetComponent<host::SpriteRenderer>();
}

void FrameAnimationPlayer::OnFrameTick() {
  // Game time, so a paused game holds every figure on its frame.
  if (playing) time += GetTime().DeltaTime();
  if (!character) return;
  const std::optional<FrameAnimationSet::FrameKey> key = character->Locate(animation, angle, time);
  if (drawnFrom != character || drawnKey != key) {
    drawn = key ? character->SpriteOf(*key) : std::string();
    drawnFrom = character;
    drawnKey = key;
  }
  // Written only when different: someone else may have set the targets, and the copy is the cost.
  if (host::Image* target = image.Get(); target && target->sprite != drawn) target->sprite = drawn;
  if (host::SpriteRenderer* target = spriteRenderer.Get(); target && target->Sprite() != drawn)
    target->SetSprite(drawn);
}

}  // namespace Tidewell::Snake
