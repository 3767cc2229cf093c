#include "game/screens/pinch_zoom.h"

#include <algorithm>
#include <cmath>

#include "game/screens/map_scale.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/ui.h"
#include "host/ui_controls.h"
#include "host/ui_scroll.h"

namespace Tidewell::Snake {

void PinchZoom::TouchMap::Set(int fingerId, host::Vec2 position) {
  for (auto& [id, at] : entries_) {
    if (id == fingerId) {
      // Updated in place, so that moving a finger does not change its rank in the list.
      at = position;
      return;
    }
  }
  entries_.emplace_back(fingerId, position);
}

void PinchZoom::TouchMap::Remove(int fingerId) {
  std::erase_if(entries_, [fingerId](const auto& e) { return e.first == fingerId; });
}

const host::Vec2* PinchZoom::TouchMap::Find(int fingerId) const {
  for (const auto& [id, at] : entries_) {
    if (id == fingerId) return &at;
  }
  return nullptr;
}

void PinchZoom::TouchBegan(int fingerId, host::Vec2 position) {
  touches.Set(fingerId, position);
}

void PinchZoom::TouchMoved(int fingerId, host::Vec2 position) {
  touches.Set(fingerId, position);
}

void PinchZoom::TouchEnded(int fingerId) {
  touches.Remove(fingerId);
}

float PinchZoom::PinchDistance() const {
  const host::Vec2* a = touches.Find(scalingTouches[0]);
  const host::Vec2* b = touches.Find(scalingTouches[1]);
  return a && b ? (*a - *b).Length() : 0.0f;
}

void PinchZoom::SetScrolling(bool on) {
  if (host::ScrollView* scroll = scrollRect.Get()) scroll->SetEnabled(on);
  if (host::Image* image = blocker.Get()) image->SetEnabled(!on);
}

void PinchZoom::WheelZoom() {
  const host::Input& in = GetEngine().GetInput();
  const float notches = in.Wheel();
  MapScale* m = map.Get();
  const host::ScrollView* scroll = scrollRect.Get();
  if (notches == 0 || scaling || !m || !scroll) return;
  // Over a control or a panel above the map the wheel is not meant for the map.
  const host::Vec2 at = in.PointerPosition();
  const host::Graphic* hit = GetEngine().GetInterface().Raycast(at);
  if (!hit || !hit->GetObject().IsChildOf(scroll->GetObject())) return;
  // A fast spin is a few notches at most, so one frame never jumps from one end of the zoom to the other.
  const float n = std::clamp(notches, -3.0f, 3.0f);
  const float factor = 1 + (kWheelStep - 1) * std::fabs(n);
  m->SetScale(n > 0 ? m->Scale() * factor : m->Scale() / factor, at);
}

void PinchZoom::OnFrameTick() {
  WheelZoom();
  for (const host::Touch& t : GetEngine().GetInput().Touches()) {
    switch (t.phase) {
      case host::TouchPhase::Began:
        TouchBegan(t.fingerId, t.position);
        break;
      case host::TouchPhase::Ended:
      case host::TouchPhase::Canceled:
        TouchEnded(t.fingerId);
        break;
      default:
        TouchMoved(t.fingerId, t.position);
        break;
    }
  }

  if (scaling && (!touches.Find(scalingTouches[0]) || !touches.Find(scalingTouches[1]))) scaling = false;
  if (!scaling) {
    if (touches.size() >= 2) {
      scaling = true;
      if (host::ScrollView* scroll = scrollRect.Get()) scroll->StopMovement();
      scalingTouches = {touches.Entries()[0].first, touches.Entries()[1].first};
      originalDistance = PinchDistance();
      originalScale = map ? map->Scale() : 1.0f;
    }
    if (!scaling) {
      SetScrolling(true);
      return;
    }
  }

  // Fingers that went down on one spot give no distance to scale against. The map grows about the spot
  // between the fingers, as under a hand on a phone.
  if (originalDistance > 0) {
    const host::Vec2* a = touches.Find(scalingTouches[0]);
    const host::Vec2* b = touches.Find(scalingTouches[1]);
    if (MapScale* m = map.Get(); m && a && b)
      m->SetScale(PinchDistance() * originalScale / originalDistance, (*a + *b) * 0.5f);
  }
  SetScrolling(false);
}

}  // namespace Tidewell::Snake
