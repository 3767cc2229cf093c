/*
 * Pops a sprite in by driving its draw scale each frame from a starting value past full size and
 * back, then disables itself.
 */
#include "game/presentation/ease_in.h"

#include "host/object.h"
#include "host/render.h"
#include "host/time.h"

namespace Tidewell::Snake {

namespace {

float EaseOut(float u) {
  const float v = 1 - u;
  return 1 - v * v * v;
}

}  // namespace

float PopScale(float u) {
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  // Grows to a quarter past its size in the first 60 %, settles back in the rest.
  constexpr float kPeak = 1.25f, kRise = 0.6f;
  // Both branches meet at 1.25 when u is 0.6; at 0.8 the settling is half done, giving 1.125.
  return u < kRise ? kPeak * EaseOut(u / kRise) : kPeak - (kPeak - 1) * ((u - kRise) / (1 - kRise));
}

void EaseIn::OnCreated() {
  if (auto* renderer = GetObject().GetComponent<host::SpriteRenderer>()) renderer->SetDrawScale(from);
}

void EaseIn::OnFrameTick() {
  auto* renderer = GetObject().GetComponent<host::SpriteRenderer>();
  elapsed_ += GetTime().DeltaTime();
  // A zero or negative duration finishes on the first tick instead of dividing by it.
  const float u = seconds > 0 ? elapsed_ / seconds : 1;
  if (!renderer || u >= 1) {
    if (renderer) renderer->SetDrawScale(1);
    SetEnabled(false);
    return;
  }
  renderer->SetDrawScale(from + (1 - from) * PopScale(u));
}

}  // namespace Tidewell::Snake
