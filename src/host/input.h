#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/math.h"

namespace host {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame. Positions are in pixels with the origin at the bottom left.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 deltaPosition;
};

// Everything the platform saw between two frames.
struct FrameInput {
  std::vector<Touch> touches;
  // Where the primary pointer (mouse) is; none leaves it where it was.
  std::optional<Vec2> pointerPosition;
  // Button edges. Both in one frame is a quick click (or, while held, a quick release and press again).
  bool pointerDown = false;
  bool pointerUp = false;
  // Key names in lower case: "space", "escape", "a", ...
  std::vector<std::string> keys;
  // What the keyboard made of the focused text field: its whole new text, and whether the edit is over
  // (return, done). Given to the field as the frame begins; none leaves the field alone.
  struct Typed {
    std::string text;
    bool finished = false;
    bool operator==(const Typed&) const = default;
  };
  std::optional<Typed> typed;

  // Adds `other` to this frame: touches and keys join, a given pointer position or text wins, edges
  // combine.
  void Merge(const FrameInput& other);
};

// What the player did, as seen by this frame. Fed by the platform (Queue) or a script, made visible at
// BeginFrame and held unchanged for the rest of the frame.
class Input {
 public:
  explicit Input(Engine& engine);
  // Called by the engine once per frame.
  void BeginFrame();

  // Feeding. Queued frames are taken one per frame in order; what a script gives for the frame number
  // (none: nothing) joins whatever was queued for that frame. Headless runs write whole gestures this way.
  using Script = std::function<const FrameInput*(std::int64_t frame)>;
  void Queue(FrameInput frame) { queue_.push_back(std::move(frame)); }
  void SetScript(Script script) { script_ = std::move(script); }
  // Hears, once a frame, all that the frame takes in (queued and scripted together), before any of it
  // is visible: a recording of these and the frame times plays the run again.
  std::function<void(const FrameInput&)> onFrameTaken;

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // An index out of range logs an error and gives an Ended touch at the origin, never garbage.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& Touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;

  bool PointerPressedThisFrame() const { return pressed_; }
  bool PointerReleasedThisFrame() const { return released_; }
  bool PointerHeld() const { return held_; }
  Vec2 PointerPosition() const { return pointer_; }

  bool KeyPressed(const std::string& name) const;

  // Not a key of the keyboard but the platform's word that the window lost the focus before this frame
  // (on a phone: the app went to the background). It rides with the key names, so a recording of the
  // frame keeps it.
  static constexpr const char* kFocusLostKey = "focus-lost";
  bool FocusLost() const { return KeyPressed(kFocusLostKey); }

  // Where a finger or the pointer last went down or moved while down; the screen centre until then.
  // The share sheet anchors its popover here.
  Vec2 LastTouchPosition() const;

 private:
  Engine* engine_;
  std::deque<FrameInput> queue_;
  Script script_;
  std::vector<Touch> touches_;
  std::vector<std::string> keys_;
  Vec2 pointer_;
  bool pressed_ = false, released_ = false, held_ = false;
  std::optional<Vec2> lastTouch_;
  Touch outOfRange_{0, TouchPhase::Ended, {}, {}};
};

}  // namespace host
