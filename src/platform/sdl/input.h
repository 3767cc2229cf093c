#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "host/input.h"
#include "host/math.h"
#include "host/ui.h"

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
// Fingers get small ids (the lowest free one from 0) for as long as they touch. The mouse is both the
// primary pointer and a touch of its own, with the interface's mouse id, so the game's touch readers
// steer with it and tell it from a finger; the interface routes it once, as the pointer. SDL's own
// copies (mouse events made from touches, touches made from the mouse) are dropped so one action never
// counts twice.
//
// Each finger appears once a frame: a press and release inside one frame show as Began, then Ended on
// the next frame, so a quick tap is still seen as a press by everything that reads the frame.
class SdlInput {
 public:
  static constexpr int kMouseFinger = host::Interface::kMouse;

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
  int TrackedTouches() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    SDL_TouchID device = 0;
    SDL_FingerID sdlId = 0;
    bool mouse = false;
    int id = 0;
    host::Vec2 position;
    host::Vec2 reported;  // where the last frame that held this finger saw it
    bool began = false;   // its Began has been reported
    bool lifted = false;
    bool canceled = false;  // lifted by the window losing the focus rather than by the player
  };
  struct TextEdit {
    std::string typed;
    int erase = 0;  // code points removed before typing
  };

  host::Vec2 FromWindow(int x, int y) const;
  host::Vec2 FromNormalised(float x, float y) const;
  Finger* FindDown(SDL_TouchID device, SDL_FingerID sdlId, bool mouse);
  void CancelAll();
  int FreeId() const;
  void Press(Finger finger);
  void Key(const SDL_KeyboardEvent& key);
  void Type(const char* text);
  // What the typing since the last frame makes of the focused field's text, for the next frame.
  void TakeText(host::Engine& engine, host::FrameInput& frame);

  int windowWidth_ = 1080, windowHeight_ = 1920;
  int pixelWidth_ = 1080, pixelHeight_ = 1920;
  std::vector<Finger> fingers_;  // in press order
  host::FrameInput pending_;
  std::vector<TextEdit> edits_;
  bool finishText_ = false;
};

}  // namespace Tidewell::Platform
