#include "game/bonus/belt_animation.h"

#include <cmath>

#include "game/bonus/bonus_trash.h"
#include "host/time.h"

namespace Tidewell::Snake {

float BeltAnimation::Wrap(float x, float interval) {
  // A strip sent off to infinity starts over rather than sit at a position no remainder has.
  if (!std::isfinite(x)) return 0;
  // A remainder, so a frame of any length wraps in one step. Exact, and where adding or subtracting the
  // interval one time after another would land: in [-interval, 0) from the left, (0, interval] from the
  // right, so a belt keeps the very positions it had when it wrapped by repeated steps.
  if (x < -interval) {
    const float r = std::fmod(x, interval);
    return r == 0 ? -interval : r;
  }
  if (x > interval) {
    const float r = std::fmod(x, interval);
    return r == 0 ? interval : r;
  }
  return x;
}

void BeltAnimation::OnFrameTick() {
  const float step = speed * GetTime().DeltaTime();
  if (host::Object* strip = movingPart.Get()) {
    host::Vec3 p = strip->LocalPosition();
    p.x = interval > 0 ? Wrap(p.x - step, interval) : p.x - step;
    strip->SetLocalPosition(p);
  }
  // Searched anew each frame: items come and go, and an item put back rides on from where it lies.
  const host::Object& self = GetObject();
  for (BonusTrash* item : self.GetComponentsInChildren<BonusTrash>()) {
    const host::Object& o = item->GetObject();
    if (&o == &self || &o == movingPart.Get() || &o == staticPart.Get()) continue;
    if (!item->IsEnabled() || !o.ActiveInScene()) continue;
    host::Vec3 p = o.LocalPosition();
    p.x -= step;
    item->GetObject().SetLocalPosition(p);
  }
}

}  // namespace Tidewell::Snake
