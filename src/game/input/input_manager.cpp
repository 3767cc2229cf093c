#include "game/input/input_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/input/boost_gauge.h"
#include "host/engine.h"
#include "host/input.h"

namespace Tidewell::Snake {

InstanceSlot<InputManager> InputManager::instance_;

namespace {
host::Screen* CurrentScreen() {
  host::Engine* engine = host::Engine::Current();
  return engine ? &engine->GetScreen() : nullptr;
}

bool IsDown(const host::Touch& t) {
  return t.phase != host::TouchPhase::Ended && t.phase != host::TouchPhase::Canceled;
}
}  // namespace

float InputManager::ScreenSize() {
  // Read from the screen on every call: a window can be resized, and a diagonal kept from the first size
  // would leave the dead zone and the arrow's reach sized for a screen that is gone. A square root is
  // cheap next to the walk over the touches that needs it.
  const host::Screen* screen = CurrentScreen();
  if (!screen) return 0;
  // Squared in 64 bits: a 32-bit sum would overflow past a 46,340-pixel diagonal.
  const std::int64_t w = screen->Width(), h = screen->Height();
  return std::sqrt(static_cast<float>(w * w + h * h));
}

host::Vec2 InputManager::ScreenCenter() {
  const host::Screen* screen = CurrentScreen();
  if (!screen) return {};
  return {static_cast<float>(screen->Width()) * 0.5f, static_cast<float>(screen->Height()) * 0.5f};
}

host::Vec2 InputManager::NormalizedTarget() const {
  const host::Screen& screen = GetEngine().GetScreen();
  return {target.x / static_cast<float>(screen.Width()), target.y / static_cast<float>(screen.Height())};
}

float InputManager::Angle() const {
  // Steering right gives -90 and steering left gives 90.
  return host::Vec3::SignedAngle({0, 1, 0}, direction, {0, 0, 1});
}

void InputManager::SetInputStyle(::Tidewell::Snake::InputStyle style) {
  GetPrefs().SetInt(PrefsKey, static_cast<int>(style));
  inputStyle = style;
}

void InputManager::SetTarget(host::Object& t) {
  targetObject = t;
  // Without a camera the previous position stays, which is the screen centre from OnCreated until
  // the first projection.
  if (const host::Camera* cam = camera.Get()) target = cam->WorldToScreen(t.Position()).xy();
}

void InputManager::OnCreated() {
  inputStyle = static_cast<::Tidewell::Snake::InputStyle>(GetPrefs().GetInt(PrefsKey, 0));
  target = ScreenCenter();
  instance_.Claim(*this, GetLog());
}

void InputManager::OnDestroyed() {
  instance_.Release(*this);
}

void InputManager::OnFrameTick() {
  using Style = ::Tidewell::Snake::InputStyle;
  if (Joystick* stick = joystick.Get()) {
    if (host::Object* ui = stick->UI()) ui->SetActive(inputStyle == Style::Joystick);
  }
  if (ArrowIndicator* arrow = arrowIndicator.Get()) arrow->GetObject().SetActive(inputStyle == Style::Arrow);

  if (BoostIndicator* boost = boostIndicator.Get()) {
    const host::Object* hero = targetObject.Get();
    boost->SetTarget(hero ? hero->GetComponent<BoostGauge>() : nullptr);
  }

  DoubleTapDetector::DispatchInput(doubleTapDetectors);
  const bool active = std::any_of(doubleTapDetectors.begin(), doubleTapDetectors.end(),
                                  [](const DoubleTapDetector& d) { return d.IsActivated(); });
  doubleTapActivated = active && !doubleTapActive;
  doubleTapCanceled = doubleTapActive && !active;
  doubleTapActive = active;

  if (inputStyle == Style::Joystick) {
    // A finger tracked before switching to the joystick stays recorded; only the knob steers here.
    const Joystick* stick = joystick.Get();
    direction = stick ? stick->Direction() : host::Vec3{};
    return;
  }
  TrackTouches();
}

void InputManager::TrackTouches() {
  const std::vector<host::Touch>& touches = GetEngine().GetInput().Touches();
  if (trackedFingerId) {
    if (touches.empty()) {
      StopTracking();
    } else {
      bool stillDown = false;
      for (const host::Touch& t : touches) {
        if (t.fingerId != *trackedFingerId) continue;
        UpdateTracking(t.position);
        if (IsDown(t)) stillDown = true;
      }
      if (!stillDown) StopTracking();
    }
    if (trackedFingerId) return;
  }
  // A second finger never steers while the first is down, but takes over in the frame the first lifts.
  for (const host::Touch& t : touches) {
    if (!IsDown(t)) continue;
    StartTracking(t.fingerId, t.position);
    UpdateTracking(t.position);
    return;
  }
}

void InputManager::StartTracking(int id, host::Vec2 touchPosition) {
  trackedFingerId = id;
  // The arrow style measures from where the finger landed, so a press alone gives no direction
  // until the finger moves.
  arrowOrigin = touchPosition;
}

void InputManager::StopTracking() {
  direction = {};
  trackedFingerId.reset();
}

void InputManager::UpdateTracking(host::Vec2 touchPosition) {
  using Style = ::Tidewell::Snake::InputStyle;
  host::Vec2 offset{0, 0};
  if (inputStyle == Style::Target) {
    offset = touchPosition - target;
  } else if (inputStyle == Style::Arrow) {
    offset = touchPosition - arrowOrigin;
    // The origin trails the finger, so reversing after a long stroke never needs more than a short move
    // back.
    if (offset.Length() > ScreenSize() * MaxArrowLength)
      arrowOrigin = touchPosition - offset.Normalized() * MaxArrowLength * ScreenSize();
  }
  // Offsets under 1% of the diagonal count as no steering. On a 1920 by 1080 screen the diagonal
  // is about 2203 pixels, so the finger has to be about 22 pixels away, and the arrow origin
  // starts trailing at about 154. Past the threshold the distance no longer matters, since the
  // direction is normalized.
  if (offset.Length() < ScreenSize() * ScreenDistanceThreshold)
    direction = {};
  else
    direction = host::Vec3{offset.Normalized(), 0};
}

}  // namespace Tidewell::Snake
