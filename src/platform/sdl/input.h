#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "host/input.h"
#include "host/math.h"
#include "host/ui.h"
#include "platform/common/pointer_tracker.h"

namespace host {
class Engine;
}

namespace Tidewell::Platform {

// Turns SDL events into the engine's input, one frame at a time. The loop feeds every event it polls,
// then queues the frame before stepping the engine:
//
//   input.SyncWindowSize(window);      // once, after the window opens
//   while (SDL_PollEvent(&e)) input.Feed(e);
//   input.QueueFrame(engine);
//   engine.StepWith(dt);
//
// Fingers and the mouse follow the PointerTracker's rules. SDL's own copies (mouse events made from
// touches, touches made from the mouse) are dropped so one action never counts twice.
class SdlInput {
 public:
  static constexpr int kMouseFinger = PointerTracker::kMouseFinger;

  // Mouse events come in window coordinates, touches normalised to the window; the engine works in
  // drawable pixels from the bottom left. The two sizes differ on high-density displays. Call
  // SyncWindowSize once the window is open; a resize event fed later syncs again by itself.
  void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  void SyncWindowSize(SDL_Window* window);

  // False for an event that is not input, or that is SDL's copy of another device's action. The window
  // losing the focus cancels every touch, as a phone does when the game goes to the background: a
  // release made elsewhere never reaches the window, and the game must not hold on to the touch. The
  // next frame's keys then carry host::Input::kFocusLostKey, typing or not.
  bool Feed(const SDL_Event& event);

  // Everything fed since the last call, as one frame of input.
  host::FrameInput TakeFrame();
  // Queues TakeFrame() for the engine's next frame. While a text field has the keyboard, typing becomes
  // the frame's new text for the field (return finishes it) and no key names reach the game, as with a
  // phone's keyboard.
  void QueueFrame(host::Engine& engine);

  // Fingers (and the mouse) that are down or whose release has not been reported yet.
  int TrackedTouches() const { return pointers_.Tracked(); }

 private:
  struct TextEdit {
    std::string typed;
    int erase = 0;  // code points removed before typing
  };

  host::Vec2 FromWindow(int x, int y) const;
  host::Vec2 FromNormalised(float x, float y) const;
  void Key(const SDL_KeyboardEvent& key);
  void Type(const char* text);
  // What the typing since the last frame makes of the focused field's text, for the next frame.
  void TakeText(host::Engine& engine, host::FrameInput& frame);

  int windowWidth_ = 1080, windowHeight_ = 1920;
  int pixelWidth_ = 1080, pixelHeight_ = 1920;
  PointerTracker pointers_;
  host::FrameInput pending_;
  std::vector<TextEdit> edits_;
  bool finishText_ = false;
};

}  // namespace Tidewell::Platform
