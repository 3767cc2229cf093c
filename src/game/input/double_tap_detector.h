#pragma once

#include <vector>

#include "host/math.h"

namespace Tidewell::Snake {

// One candidate double tap, followed from its first press. Timing runs on unscaled time so that a
// paused game does not stretch or freeze a tap in progress.
class DoubleTapDetector {
 public:
  enum class Phase { FirstTap = 0, Pause = 1, SecondTap = 2 };

  static constexpr float MaxFirstTapDuration = 0.5f;
  static constexpr float MaxPauseDuration = 0.5f;

  DoubleTapDetector(int pointerId, host::Vec2 position);

  // Feeds this frame's touches to the candidates, creates one for each press nobody took, and drops
  // the finished ones. Presses and releases go before the expiry check, so an ending touch that arrives
  // in the first frame past a limit still counts.
  static void DispatchInput(std::vector<DoubleTapDetector>& detectors);

  bool HandleDown(int pointerId, host::Vec2 position);
  bool HandleUp(int pointerId, host::Vec2 position);
  void Update();

  bool IsExpired() const { return isExpired; }
  bool IsActivated() const { return phase == Phase::SecondTap; }
  float PhaseDuration() const;
  Phase CurrentPhase() const { return phase; }
  int PointerId() const { return originalPointerId; }

 private:
  host::Vec2 originalPosition;
  int originalPointerId;
  Phase phase = Phase::FirstTap;
  float phaseStartTime;
  bool isExpired = false;
};

}  // namespace Tidewell::Snake
