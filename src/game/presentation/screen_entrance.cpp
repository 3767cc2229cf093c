#include "game/presentation/screen_entrance.h"

#include <algorithm>

#include "host/engine.h"
#include "host/object.h"
#include "host/time.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Snake {

namespace {

// Over every screen and popup, so the veil covers whatever arrives.
constexpr int kVeilOrder = 100;

}  // namespace

void ScreenEntrance::OnCreated() {
  // A root of its own: a canvas of its own, drawn after every other.
  host::Object& o = GetEngine().CreateObject("ScreenVeil");
  o.AddComponent<host::Canvas>().sortOrder = kVeilOrder;
  o.AddComponent<host::UIRect>().Stretch();
  auto& veil = o.AddComponent<host::Image>();
  veil.color = {0, 0, 0, 0};
  veil.raycastTarget = false;
  o.SetActive(false);
  veil_ = veil;
}

float ScreenEntrance::VeilAlpha() const {
  const host::Image* veil = veil_.Get();
  return veil && veil->GetObject().ActiveInScene() ? veil->color.a : 0;
}

void ScreenEntrance::Enter() {
  if (seconds <= 0) return;
  left_ = seconds;
  if (auto* veil = veil_.Get()) {
    veil->color.a = veilAlpha;
    veil->GetObject().SetActive(true);
  }
}

void ScreenEntrance::OnFrameTick() {
  if (left_ <= 0) return;
  left_ = std::max(0.0f, left_ - GetEngine().GetTime().UnscaledDeltaTime());
  if (left_ <= 0) {
    Finish();
    return;
  }
  // Clears fast at first, so the screen reads almost at once.
  const float u = 1 - left_ / seconds;
  if (auto* veil = veil_.Get()) veil->color.a = veilAlpha * (1 - u) * (1 - u);
}

void ScreenEntrance::Finish() {
  left_ = 0;
  if (auto* veil = veil_.Get()) {
    veil->color.a = 0;
    veil->GetObject().SetActive(false);
  }
}

}  // namespace Tidewell::Snake
