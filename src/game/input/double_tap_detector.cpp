#include "game/input/double_tap_detector.h"

#include "host/engine.h"
#include "host/input.h"

namespace Tidewell::Snake {

namespace {
float Now() {
  host::Engine* engine = host::Engine::Current();
  return engine ? static_cast<float>(engine->GetTime().UnscaledTime()) : 0.0f;
}
}  // namespace

DoubleTapDetector::DoubleTapDetector(int pointerId, host::Vec2 position)
    : originalPosition(position), originalPointerId(pointerId), phaseStartTime(Now()) {}

float DoubleTapDetector::PhaseDuration() const {
  return Now() - phaseStartTime;
}

bool DoubleTapDetector::HandleDown(int pointerId, host::Vec2 /*position*/) {
  // Any finger may make the second tap, but the mouse and a finger never pair up.
  if (pointerId != originalPointerId && (pointerId < 0 || originalPointerId < 0)) return false;
  if (phase != Phase::Pause) return false;
  phase = Phase::SecondTap;
  phaseStartTime = Now();
  originalPointerId = pointerId;
  return true;
}

bool DoubleTapDetector::HandleUp(int pointerId, host::Vec2 /*position*/) {
  if (pointerId != originalPointerId) return false;
  switch (phase) {
    case Phase::SecondTap:
      isExpired = true;
      return true;
    case Phase::FirstTap:
      phase = Phase::Pause;
      phaseStartTime = Now();
      return true;
    case Phase::Pause:
      return false;
  }
  return false;
}

void DoubleTapDetector::Update() {
  if (phase == Phase::FirstTap && PhaseDuration() > MaxFirstTapDuration) isExpired = true;
  if (phase == Phase::Pause && PhaseDuration() > MaxPauseDuration) isExpired = true;
}

void DoubleTapDetector::DispatchInput(std::vector<DoubleTapDetector>& detectors) {
  host::Engine* engine = host::Engine::Current();
  if (!engine) return;
  const std::vector<host::Touch>& touches = engine->GetInput().Touches();

  for (const host::Touch& t : touches) {
    if (t.phase != host::TouchPhase::Began) continue;
    bool taken = false;
    for (DoubleTapDetector& d : detectors) {
      if (d.HandleDown(t.fingerId, t.position)) {
        taken = true;
        break;
      }
    }
    if (!taken) detectors.emplace_back(t.fingerId, t.position);
  }

  // A canceled touch ends its tap like a lift: otherwise a second tap whose finger the system took
  // away would stay active for good, and no later double tap could ever be reported.
  for (const host::Touch& t : touches) {
    if (t.phase != host::TouchPhase::Ended && t.phase != host::TouchPhase::Canceled) continue;
    for (DoubleTapDetector& d : detectors) {
      if (d.HandleUp(t.fingerId, t.position)) break;
    }
  }

  for (DoubleTapDetector& d : detectors)
    d.Update();
  std::erase_if(detectors, [](const DoubleTapDetector& d) { return d.IsExpired(); });
}

}  // namespace Tidewell::Snake
