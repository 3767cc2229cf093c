#pragma once

#include <cstdint>

namespace host {

// The two clocks. Game time is the unscaled step times the time scale, so it stands still at scale 0
// while unscaled time (double taps, fades, popups) runs on.
class Time {
 public:
  float DeltaTime() const { return delta_; }
  float UnscaledDeltaTime() const { return unscaledDelta_; }
  double GameTime() const { return gameTime_; }
  double UnscaledTime() const { return unscaledTime_; }
  float TimeScale() const { return scale_; }
  void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  // Frames begun since the engine started; the first frame is 1.
  std::int64_t FrameCount() const { return frame_; }

  void Advance(float unscaledStep) {
    ++frame_;
    unscaledDelta_ = unscaledStep;
    delta_ = unscaledStep * scale_;
    unscaledTime_ += unscaledStep;
    gameTime_ += delta_;
  }

 private:
  float delta_ = 0, unscaledDelta_ = 0, scale_ = 1;
  double gameTime_ = 0, unscaledTime_ = 0;
  std::int64_t frame_ = 0;
};

}  // namespace host
