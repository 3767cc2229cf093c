#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/input.h"
#include "host/math.h"
#include "platform/common/pointer_tracker.h"

namespace host {
class Engine;
}

namespace Tidewell::Platform {

// Turns the page's events into the engine's input, one frame at a time, by the same finger rules as the
// window (PointerTracker). The page speaks in CSS pixels from the top left; the engine in drawable
// pixels from the bottom left, `ratio` of them to a CSS pixel.
class WebInput {
 public:
  enum class PointerEvent { Down, Move, Up, Cancel };

  void SetView(float cssWidth, float cssHeight, float ratio);
  // A Pointer Events pointer: the mouse is one pointer with the window's mouse rules, every touch or
  // pen a finger of its own, known by the page's pointerId.
  void Pointer(PointerEvent event, bool mouse, std::int64_t id, float cssX, float cssY);
  void Wheel(float notches, float cssX, float cssY);
  // Key names as the window reports them ("space", "escape", "a", ...).
  void Key(std::string name);
  // The page's text field holds the whole text being typed: each change hands all of it over, and
  // `finished` when the player is done (return, or the keyboard closed).
  void Typed(std::string text, bool finished);
  // The page went out of sight: touches end as canceled, and the next frame says the focus was lost.
  void FocusLost();

  host::FrameInput TakeFrame();
  // Queues TakeFrame() for the engine's next frame. While a text field has the keyboard the page's text
  // goes to it and no key names reach the game, as in the window.
  void QueueFrame(host::Engine& engine);

  int TrackedTouches() const { return pointers_.Tracked(); }
  host::Vec2 ToEngine(float cssX, float cssY) const;

 private:
  float cssHeight_ = 1, ratio_ = 1;
  PointerTracker pointers_;
  host::FrameInput pending_;
  std::optional<host::FrameInput::Typed> typed_;
};

}  // namespace Tidewell::Platform
