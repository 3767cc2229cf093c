#include "game/presentation/sprite_animation.h"

#include <cmath>
#include <cstdint>

#include "host/object.h"
#include "host/time.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

void SpriteAnimation::OnCreated() {
  if (!image) image = GetObject().GetComponent<host::Image>();
}

void SpriteAnimation::OnEnabled() {
  time = 0;
  Show();
}

void SpriteAnimation::OnFrameTick() {
  time += GetTime().UnscaledDeltaTime();
  Show();
}

void SpriteAnimation::Show() {
  host::Image* target = image.Get();
  if (!target || sprites.empty()) return;
  const auto count = static_cast<std::int64_t>(sprites.size());
  const auto frame = static_cast<std::int64_t>(std::trunc(static_cast<double>(time) * fps));
  // Kept non-negative so a rate authored below zero plays backwards instead of reading before the list.
  target->sprite = sprites[static_cast<std::size_t>((frame % count + count) % count)];
}

}  // namespace Tidewell::Snake
