#include "game/presentation/ease_in.h"

#include "game/presentation/results_motion.h"
#include "host/object.h"
#include "host/render.h"
#include "host/time.h"

namespace Tidewell::Snake {

void EaseIn::OnCreated() {
  if (auto* renderer = GetObject().GetComponent<host::SpriteRenderer>()) renderer->SetDrawScale(from);
}

void EaseIn::OnFrameTick() {
  auto* renderer = GetObject().GetComponent<host::SpriteRenderer>();
  elapsed_ += GetTime().DeltaTime();
  const float u = seconds > 0 ? elapsed_ / seconds : 1;
  if (!renderer || u >= 1) {
    if (renderer) renderer->SetDrawScale(1);
    SetEnabled(false);
    return;
  }
  renderer->SetDrawScale(from + (1 - from) * PopScale(u));
}

}  // namespace Tidewell::Snake
