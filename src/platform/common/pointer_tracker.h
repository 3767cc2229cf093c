#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/input.h"
#include "host/math.h"
#include "host/ui.h"

namespace Tidewell::Platform {

// The finger rules every platform's input follows, fed with positions already in the engine's drawable
// pixels from the bottom left.
//
// Fingers get small ids (the lowest free one from 0) for as long as they touch. The mouse is both the
// primary pointer and a touch of its own, with the interface's mouse id, so the game's touch readers
// steer with it and tell it from a finger; the interface routes it once, as the pointer.
//
// Each finger appears once a frame: a press and release inside one frame show as Began, then Ended on
// the next frame, so a quick tap is still seen as a press by everything that reads the frame.
class PointerTracker {
 public:
  static constexpr int kMouseFinger = host::Interface::kMouse;

  // A finger is known by its device and the platform's own id for it.
  void FingerDown(std::int64_t device, std::int64_t finger, host::Vec2 position);
  // False for a finger that went down before the platform could see it: not ours to report.
  bool FingerMove(std::int64_t device, std::int64_t finger, host::Vec2 position);
  bool FingerUp(std::int64_t device, std::int64_t finger, host::Vec2 position);

  void MouseMove(host::Vec2 position);
  void MouseDown(host::Vec2 position);
  void MouseUp(host::Vec2 position);
  // Where the pointer is without a move, as a wheel turn says.
  void Hover(host::Vec2 position) { pointerPosition_ = position; }

  // The game going to the background: a release made elsewhere never arrives, and the game must not
  // hold on to the touch, so every touch ends as Canceled.
  void CancelAll();

  // Everything since the last call: the touches, the pointer's place and its button edges.
  void Take(host::FrameInput& frame);

  // Fingers (and the mouse) that are down or whose release has not been reported yet.
  int Tracked() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    std::int64_t device = 0;
    std::int64_t platformId = 0;
    bool mouse = false;
    int id = 0;
    host::Vec2 position;
    host::Vec2 reported;  // where the last frame that held this finger saw it
    bool began = false;   // its Began has been reported
    bool lifted = false;
    bool canceled = false;  // lifted by the focus loss rather than by the player
  };

  Finger* FindDown(std::int64_t device, std::int64_t platformId, bool mouse);
  int FreeId() const;
  void Press(Finger finger);
  void LiftMouse(host::Vec2 position);

  std::vector<Finger> fingers_;  // in press order
  std::optional<host::Vec2> pointerPosition_;
  bool pointerDown_ = false, pointerUp_ = false;
};

}  // namespace Tidewell::Platform
