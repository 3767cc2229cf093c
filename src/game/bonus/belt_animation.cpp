#include "game/bonus/belt_animation.h"

#include "game/bonus/bonus_trash.h"
#include "host/time.h"

namespace Tidewell::Snake {

void BeltAnimation::OnFrameTick() {
  const float step = speed * GetTime().DeltaTime();
  if (host::Object* strip = movingPart.Get()) {
    host::Vec3 p = strip->LocalPosition();
    float x = p.x - step;
    if (interval > 0) {
      while (x < -interval)
        x += interval;
      while (x > interval)
        x -= interval;
    }
    p.x = x;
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
