/*
 * Collects SDL events between frames and hands them to the engine as one frame of input. Feed
 * sorts each event into the pointer tracker, the pending frame (keys and wheel) or a list of text
 * edits. QueueFrame then takes all of it, applies the edits to the focused text field if there is
 * one, and queues the result. Positions are converted as events arrive, so the window size must be
 * in step before they are fed.
 */
#include "platform/sdl/input.h"

#include <algorithm>
#include <cctype>

#include "host/engine.h"
#include "host/input.h"
#include "host/ui_controls.h"

namespace Tidewell::Platform {

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Drops the trailing continuation bytes, then the lead byte: for "é" (C3 A9), A9 goes in the loop
// and C3 after it. Empty text stays empty.
void EraseLastCodePoint(std::string& text) {
  while (!text.empty() && IsContinuation(text.back()))
    text.pop_back();
  if (!text.empty()) text.pop_back();
}

std::string LowerCase(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void SdlInput::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // A minimised window reports zero; keeping one pixel keeps every conversion finite.
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
}

void SdlInput::SyncWindowSize(SDL_Window* window) {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  SetWindowSize(w, h, pw, ph);
}

// Scales to drawable pixels and flips y. With a 400x800 window of 800x1600 pixels, (100, 200)
// becomes (200, 1200).
host::Vec2 SdlInput::FromWindow(int x, int y) const {
  const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  return {static_cast<float>(x) * sx, static_cast<float>(pixelHeight_) - static_cast<float>(y) * sy};
}

// Touches run from 0 to 1 with y down, so (0.25, 0.25) on 800x1600 pixels also becomes (200,
// 1200).
host::Vec2 SdlInput::FromNormalised(float x, float y) const {
  return {x * static_cast<float>(pixelWidth_), (1 - y) * static_cast<float>(pixelHeight_)};
}

bool SdlInput::Feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Events after a resize in the same batch already use the new size.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID)) SyncWindowSize(window);
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        pointers_.CancelAll();
        // What the game makes of it is the game's affair; the platform only says so.
        pending_.keys.push_back(host::Input::kFocusLostKey);
      }
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& t = e.tfinger;
      if (t.touchId == SDL_MOUSE_TOUCHID) return false;
      const host::Vec2 p = FromNormalised(t.x, t.y);
      if (e.type == SDL_FINGERDOWN) {
        pointers_.FingerDown(t.touchId, t.fingerId, p);
        return true;
      }
      // The tracker decides whether a move or release counts as input.
      return e.type == SDL_FINGERUP ? pointers_.FingerUp(t.touchId, t.fingerId, p)
                                    : pointers_.FingerMove(t.touchId, t.fingerId, p);
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      pointers_.MouseMove(FromWindow(e.motion.x, e.motion.y));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = e.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
      const host::Vec2 p = FromWindow(b.x, b.y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        pointers_.MouseDown(p);
      else
        pointers_.MouseUp(p);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      const SDL_MouseWheelEvent& w = e.wheel;
      if (w.which == SDL_TOUCH_MOUSEID || w.preciseY == 0) return false;
      // The wheel acts where the pointer is, which the event carries even when no motion came first.
      pointers_.Hover(FromWindow(w.mouseX, w.mouseY));
      // A flipped wheel reports the opposite sign, which is turned back here. Several wheel events
      // in one frame add up.
      pending_.wheel += w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.preciseY : w.preciseY;
      return true;
    }
    case SDL_KEYDOWN:
      Key(e.key);
      return true;
    case SDL_TEXTINPUT:
      Type(e.text.text);
      return true;
    default:
      return false;
  }
}

void SdlInput::Key(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  // Editing keys repeat while held, as they do in any text field; names are reported once per press.
  if (sym == SDLK_BACKSPACE) edits_.push_back({"", 1});
  if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) finishText_ = true;
  if (key.repeat) return;
  std::string name = LowerCase(SDL_GetKeyName(sym));
  // SDL gives an empty name for a key it has none for, and such a key is not reported.
  if (!name.empty()) pending_.keys.push_back(std::move(name));
}

void SdlInput::Type(const char* text) {
  if (text[0] != '\0') edits_.push_back({text, 0});
}

host::FrameInput SdlInput::TakeFrame() {
  host::FrameInput frame = std::move(pending_);
  // Moving from a frame leaves plain numbers such as the wheel as they were; without the reset
  // they would count again next frame.
  pending_ = {};
  pointers_.Take(frame);
  return frame;
}

// Replays the edits in order on the field's present text: with "x" in the field, typing "ab",
// backspace and "c" gives "xac". The frame carries the whole new text, not the difference, and
// only when something was typed or finished.
void SdlInput::TakeText(host::Engine& engine, host::FrameInput& frame) {
  host::TextInput* field = engine.GetInterface().FocusedInput();
  if (field) {
    // While a text field has the keyboard, key names do not reach the game, as with a phone's keyboard.
    std::erase_if(frame.keys, [](const std::string& k) { return k != host::Input::kFocusLostKey; });
    if (!edits_.empty() || finishText_) {
      std::string text = field->GetText();
      for (const TextEdit& edit : edits_) {
        for (int i = 0; i < edit.erase; ++i)
          EraseLastCodePoint(text);
        text += edit.typed;
      }
      frame.typed = host::FrameInput::Typed{std::move(text), finishText_};
    }
  }
  // Cleared even when no field has the keyboard, so old typing cannot land in a field focused
  // later.
  edits_.clear();
  finishText_ = false;
}

// The key names must be in the frame before TakeText runs, since it filters them.
void SdlInput::QueueFrame(host::Engine& engine) {
  host::FrameInput frame = TakeFrame();
  TakeText(engine, frame);
  engine.GetInput().Queue(std::move(frame));
}

}  // namespace Tidewell::Platform
