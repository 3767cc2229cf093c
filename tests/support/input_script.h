// Scripted gestures for headless runs: touches, mouse and keys on given frame numbers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/input.h"
#include "host/math.h"

namespace testing_support {

// A per-frame script for headless runs: what the platform would have fed on each frame number (the
// first frame is 1). The helpers write whole gestures with consistent phases and deltas. Given to
// `Input::SetScript`, which keeps a copy: changes made afterwards do not reach the engine.
class InputScript {
 public:
  // What the script feeds on `frame`, or none; this is what the engine asks each frame.
  const host::FrameInput* operator()(std::int64_t frame) const { return Find(frame); }
  host::FrameInput& At(std::int64_t frame) { return frames_[frame]; }
  const host::FrameInput* Find(std::int64_t frame) const;
  std::int64_t LastFrame() const { return frames_.empty() ? 0 : frames_.rbegin()->first; }

  // One finger that is at path[i] on frame start + i and lifts on the frame after the last point: Began,
  // then Moved or Stationary as the position changes, then Ended where it last was.
  InputScript& FingerPath(std::int64_t start, const std::vector<host::Vec2>& path, int finger = 0);
  // Down on `frame`, up on the next.
  InputScript& Tap(std::int64_t frame, host::Vec2 position, int finger = 0);
  // Down at `from` on startFrame, then `frames` moves in equal steps reaching `to`, then up.
  InputScript& Drag(host::Vec2 from, host::Vec2 to, std::int64_t startFrame, int frames, int finger = 0);
  // Down and still for `frames` frames after the first, then up.
  InputScript& Hold(std::int64_t startFrame, host::Vec2 position, int frames, int finger = 0);

  // The same gestures with the mouse: the button goes down on the first frame, the pointer follows the
  // path one point a frame, and the button comes up on the frame after the last point.
  InputScript& MousePath(std::int64_t start, const std::vector<host::Vec2>& path);
  InputScript& Click(std::int64_t frame, host::Vec2 position);
  InputScript& MouseDrag(host::Vec2 from, host::Vec2 to, std::int64_t startFrame, int frames);
  InputScript& MoveMouse(std::int64_t frame, host::Vec2 position);
  // The wheel turned by `notches` (positive away from the player) with the pointer at `position`.
  InputScript& Wheel(std::int64_t frame, float notches, host::Vec2 position);

  InputScript& Key(std::int64_t frame, std::string name);

 private:
  std::map<std::int64_t, host::FrameInput> frames_;
};

}  // namespace testing_support
