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
  const std::string sprite = character->GetFrame(animation, angle, time);
  if (host::Image* target = image.Get()) target->sprite = sprite;
  if (host::SpriteRenderer* target = spriteRenderer.Get()) target->SetSprite(sprite);
}

}  // namespace Tidewell::Snake
