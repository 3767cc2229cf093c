#include "platform/common/pointer_tracker.h"

#include <algorithm>

namespace Tidewell::Platform {

PointerTracker::Finger* PointerTracker::FindDown(std::int64_t device, std::int64_t platformId, bool mouse) {
  for (Finger& f : fingers_) {
    if (f.lifted || f.mouse != mouse) continue;
    if (mouse || (f.device == device && f.platformId == platformId)) return &f;
  }
  return nullptr;
}

int PointerTracker::FreeId() const {
  // A lifted finger keeps its id until its release is reported, so a new touch never takes it over.
  for (int id = 0;; ++id) {
    const bool taken =
        std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    if (!taken) return id;
  }
}

void PointerTracker::Press(Finger finger) {
  finger.reported = finger.position;
  fingers_.push_back(finger);
}

void PointerTracker::FingerDown(std::int64_t device, std::int64_t finger, host::Vec2 position) {
  // A second press of a finger the platform still holds means its release was lost: end the old touch.
  if (Finger* old = FindDown(device, finger, false)) old->lifted = true;
  Press({device, finger, false, FreeId(), position, position, false, false});
}

bool PointerTracker::FingerMove(std::int64_t device, std::int64_t finger, host::Vec2 position) {
  Finger* f = FindDown(device, finger, false);
  if (!f) return false;
  f->position = position;
  return true;
}

bool PointerTracker::FingerUp(std::int64_t device, std::int64_t finger, host::Vec2 position) {
  Finger* f = FindDown(device, finger, false);
  if (!f) return false;
  f->position = position;
  f->lifted = true;
  return true;
}

void PointerTracker::MouseMove(host::Vec2 position) {
  pointerPosition_ = position;
  if (Finger* f = FindDown(0, 0, true)) f->position = position;
}

void PointerTracker::LiftMouse(host::Vec2 position) {
  pointerPosition_ = position;
  if (Finger* held = FindDown(0, 0, true)) {
    held->position = position;
    held->lifted = true;  // a release, or a press whose release was lost
  }
}

void PointerTracker::MouseDown(host::Vec2 position) {
  LiftMouse(position);
  pointerDown_ = true;
  Press({0, 0, true, kMouseFinger, position, position, false, false});
}

void PointerTracker::MouseUp(host::Vec2 position) {
  LiftMouse(position);
  pointerUp_ = true;
}

void PointerTracker::CancelAll() {
  for (Finger& f : fingers_) {
    if (f.lifted) continue;
    f.lifted = f.canceled = true;
    // The engine's pointer is held from a press to a release; a canceled press holds it no longer.
    if (f.mouse) pointerUp_ = true;
  }
}

void PointerTracker::Take(host::FrameInput& frame) {
  if (pointerPosition_) frame.pointerPosition = pointerPosition_;
  frame.pointerDown = frame.pointerDown || pointerDown_;
  frame.pointerUp = frame.pointerUp || pointerUp_;
  pointerPosition_.reset();
  pointerDown_ = pointerUp_ = false;
  std::vector<int> seen;
  std::vector<Finger> kept;
  for (Finger& f : fingers_) {
    // Only the mouse ever has two presses under one id (released and pressed again within a frame):
    // the second waits a frame so no frame holds the same finger twice.
    if (std::find(seen.begin(), seen.end(), f.id) != seen.end()) {
      kept.push_back(f);
      continue;
    }
    seen.push_back(f.id);
    host::Touch t{f.id, host::TouchPhase::Began, f.position, f.position - f.reported};
    if (!f.began) {
      // Reported where it went down; a move made in the same frame shows on the next.
      t.position = f.reported;
      t.deltaPosition = {};
      f.began = true;
    } else if (f.lifted) {
      t.phase = f.canceled ? host::TouchPhase::Canceled : host::TouchPhase::Ended;
    } else {
      t.phase = t.deltaPosition == host::Vec2{} ? host::TouchPhase::Stationary : host::TouchPhase::Moved;
    }
    frame.touches.push_back(t);
    if (t.phase == host::TouchPhase::Ended || t.phase == host::TouchPhase::Canceled) continue;
    f.reported = t.position;
    kept.push_back(f);
  }
  fingers_ = std::move(kept);
}

}  // namespace Tidewell::Platform
