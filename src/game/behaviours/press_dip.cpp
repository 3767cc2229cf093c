#include "game/behaviours/press_dip.h"

#include <algorithm>
#include <cmath>

#include "host/engine.h"
#include "host/math.h"
#include "host/object.h"
#include "host/time.h"

namespace Tidewell::Snake {

namespace {

// Reaches the dip in about a tenth of a second: quick enough to feel, slow enough to see.
constexpr float kSinkRate = 30;

}  // namespace

void PressDip::OnCreated() {
  auto* control = GetObject().GetComponent<host::Selectable>();
  if (!control) return;
  control_ = control;
  host::Ref<PressDip> self = this;
  control->onPressChanged.AddListener([self](bool pressed) {
    if (PressDip* dip = self.Get()) dip->PressChanged(pressed);
  });
}

void PressDip::PressChanged(bool pressed) {
  const host::Selectable* control = control_.Get();
  if (pressed) {
    // A control that cannot be used does not pretend to.
    if (!control || !control->Interactable() || !IsActiveAndEnabled()) return;
    if (factor_ == 1 && springLeft_ <= 0) restScale_ = GetObject().LocalScale();
    held_ = true;
    springLeft_ = 0;
    return;
  }
  if (!held_) return;
  held_ = false;
  factor_ = 1;
  springLeft_ = springSeconds;
  Apply();
}

void PressDip::OnDisabled() {
  if (!held_ && springLeft_ <= 0) return;
  held_ = false;
  springLeft_ = 0;
  factor_ = 1;
  Apply();
}

void PressDip::OnFrameTick() {
  const float dt = GetEngine().GetTime().UnscaledDeltaTime();
  if (held_) {
    factor_ += (dippedScale - factor_) * std::min(1.0f, dt * kSinkRate);
    Apply();
  } else if (springLeft_ > 0) {
    springLeft_ = std::max(0.0f, springLeft_ - dt);
    // One damped swing above the rest size, ending exactly on it.
    const float u = springSeconds > 0 ? 1 - springLeft_ / springSeconds : 1;
    factor_ = 1 + springOvershoot * host::mathf::Sin(host::kPi * u) * (1 - u);
    if (springLeft_ <= 0) factor_ = 1;
    Apply();
  }
}

void PressDip::Apply() {
  GetObject().SetLocalScale({restScale_.x * factor_, restScale_.y * factor_, restScale_.z});
}

}  // namespace Tidewell::Snake
