/*
 * Turns gestures into per-frame input records, held in a map keyed by frame number. Touch gestures
 * all reduce to a list of points handed to FingerPath, and mouse clicks and drags to one handed to
 * MousePath. Both write through At, which creates a frame's record on first use, so gestures can
 * overlap on a frame and calls can be chained.
 */
#include "support/input_script.h"

#include <algorithm>

namespace testing_support {

using host::FrameInput;
using host::Touch;
using host::TouchPhase;
using host::Vec2;

const FrameInput* InputScript::Find(std::int64_t frame) const {
  auto it = frames_.find(frame);
  // Unlike At, a lookup here adds no record, so asking about an unscripted frame leaves LastFrame
  // unchanged.
  return it == frames_.end() ? nullptr : &it->second;
}

InputScript& InputScript::FingerPath(std::int64_t start, const std::vector<Vec2>& path, int finger) {
  if (path.empty()) return *this;
  for (std::size_t i = 0; i < path.size(); ++i) {
    Touch t{finger, TouchPhase::Began, path[i], {}};
    if (i > 0) {
      t.deltaPosition = path[i] - path[i - 1];
      // A repeated point gives a zero delta and so Stationary.
      t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    At(start + static_cast<std::int64_t>(i)).touches.push_back(t);
  }
  // Three points from frame 10 fill frames 10 to 12, so Ended lands on 13.
  At(start + static_cast<std::int64_t>(path.size()))
      .touches.push_back({finger, TouchPhase::Ended, path.back(), {}});
  return *this;
}

namespace {
// Returns steps + 1 points; with steps at 0 the loop and its division are skipped, leaving only
// `from`.
std::vector<Vec2> Line(Vec2 from, Vec2 to, int steps) {
  std::vector<Vec2> path{from};
  for (int i = 1; i <= steps; ++i)
    path.push_back(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  return path;
}
}  // namespace

InputScript& InputScript::Tap(std::int64_t frame, Vec2 position, int finger) {
  return FingerPath(frame, {position}, finger);
}

InputScript& InputScript::Drag(Vec2 from, Vec2 to, std::int64_t startFrame, int frames, int finger) {
  return FingerPath(startFrame, Line(from, to, std::max(frames, 0)), finger);
}

InputScript& InputScript::Hold(std::int64_t startFrame, Vec2 position, int frames, int finger) {
  // The extra point is the Began frame: frames = 2 from frame 5 gives Began on 5, Stationary on 6
  // and 7, Ended on 8.
  return FingerPath(startFrame,
                    std::vector<Vec2>(static_cast<std::size_t>(std::max(frames, 0) + 1), position), finger);
}

InputScript& InputScript::MousePath(std::int64_t start, const std::vector<Vec2>& path) {
  if (path.empty()) return *this;
  for (std::size_t i = 0; i < path.size(); ++i) {
    FrameInput& f = At(start + static_cast<std::int64_t>(i));
    f.pointerPosition = path[i];
    if (i == 0) f.pointerDown = true;
  }
  // Only the button is set here; this frame's pointerPosition is not written.
  At(start + static_cast<std::int64_t>(path.size())).pointerUp = true;
  return *this;
}

InputScript& InputScript::Click(std::int64_t frame, Vec2 position) {
  return MousePath(frame, {position});
}

InputScript& InputScript::MouseDrag(Vec2 from, Vec2 to, std::int64_t startFrame, int frames) {
  return MousePath(startFrame, Line(from, to, std::max(frames, 0)));
}

InputScript& InputScript::MoveMouse(std::int64_t frame, Vec2 position) {
  At(frame).pointerPosition = position;
  return *this;
}

InputScript& InputScript::Wheel(std::int64_t frame, float notches, Vec2 position) {
  FrameInput& f = At(frame);
  f.pointerPosition = position;
  // Notches add up on a shared frame, while the last position written wins.
  f.wheel += notches;
  return *this;
}

InputScript& InputScript::Key(std::int64_t frame, std::string name) {
  At(frame).keys.push_back(std::move(name));
  return *this;
}

}  // namespace testing_support
