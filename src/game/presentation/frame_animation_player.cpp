#include "game/presentation/frame_animation_player.h"

#include "host/object.h"
#include "host/time.h"

namespace Tidewell::Snake {

void FrameAnimationPlayer::OnCreated() {
  if (!image) image = GetObject().GetComponent<host::Image>();
  if (!spriteRenderer) spriteRenderer = GetObject().GetComponent<host::SpriteRenderer>();
}

const std::string& FrameAnimationPlayer::NameOf(const FrameAnimationSet::FrameKey& key) {
  for (const auto& [k, name] : built)
    if (k == key) return name;
  built.emplace_back(key, drawnFrom->SpriteOf(key));
  return built.back().second;
}

void FrameAnimationPlayer::OnFrameTick() {
  // Game time, so a paused game holds every figure on its frame.
  if (playing) time += GetTime().DeltaTime();
  if (!character) return;
  const std::optional<FrameAnimationSet::FrameKey> key = character->Locate(animation, angle, time);
  if (drawnFrom != character) {
    built.clear();
    drawnFrom = character;
    drawnKey.reset();
    drawn.clear();
  }
  if (drawnKey != key) {
    drawnKey = key;
    drawn = key ? NameOf(*key) : std::string();
  }
  // Written only when different: someone else may have set the targets, and the copy is the cost.
  if (host::Image* target = image.Get(); target && target->sprite != drawn) target->sprite = drawn;
  if (host::SpriteRenderer* target = spriteRenderer.Get(); target && target->Sprite() != drawn)
    target->SetSprite(drawn);
}

}  // namespace Tidewell::Snake
