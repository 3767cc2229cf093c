#include "platform/sdl/input.h"

#include <algorithm>
#include <cctype>

#include "host/engine.h"
#include "host/input.h"
#include "host/ui_controls.h"

namespace Tidewell::Platform {

namespace {
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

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

host::Vec2 SdlInput::FromWindow(int x, int y) const {
  const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  return {static_cast<float>(x) * sx, static_cast<float>(pixelHeight_) - static_cast<float>(y) * sy};
}

host::Vec2 SdlInput::FromNormalised(float x, float y) const {
  return {x * static_cast<float>(pixelWidth_), (1 - y) * static_cast<float>(pixelHeight_)};
}

SdlInput::Finger* SdlInput::FindDown(SDL_TouchID device, SDL_FingerID sdlId, bool mouse) {
  for (Finger& f : fingers_) {
    if (f.lifted || f.mouse != mouse) continue;
    if (mouse || (f.device == device && f.sdlId == sdlId)) return &f;
  }
  return nullptr;
}

int SdlInput::FreeId() const {
  // A lifted finger keeps its id until its release is reported, so a new touch never takes it over.
  for (int id = 0;; ++id) {
    const bool taken =
        std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    if (!taken) return id;
  }
}

void SdlInput::Press(Finger finger) {
  finger.reported = finger.position;
  fingers_.push_back(finger);
}

bool SdlInput::Feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Events after a resize in the same batch already use the new size.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID)) SyncWindowSize(window);
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        CancelAll();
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
        // A second press of a finger SDL still holds means its release was lost: end the old touch.
        if (Finger* old = FindDown(t.touchId, t.fingerId, false)) old->lifted = true;
        Press({t.touchId, t.fingerId, false, FreeId(), p, p, false, false});
        return true;
      }
      // A finger that went down before the window could see it is not ours to report.
      Finger* f = FindDown(t.touchId, t.fingerId, false);
      if (!f) return false;
      f->position = p;
      if (e.type == SDL_FINGERUP) f->lifted = true;
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      const host::Vec2 p = FromWindow(e.motion.x, e.motion.y);
      pending_.pointerPosition = p;
      if (Finger* f = FindDown(0, 0, true)) f->position = p;
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = e.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
      const host::Vec2 p = FromWindow(b.x, b.y);
      pending_.pointerPosition = p;
      Finger* held = FindDown(0, 0, true);
      if (held) {
        held->position = p;
        held->lifted = true;  // a release, or a press whose release was lost
      }
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        pending_.pointerDown = true;
        Press({0, 0, true, kMouseFinger, p, p, false, false});
      } else {
        pending_.pointerUp = true;
      }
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
  if (!name.empty()) pending_.keys.push_back(std::move(name));
}

void SdlInput::Type(const char* text) {
  if (text[0] != '\0') edits_.push_back({text, 0});
}

void SdlInput::CancelAll() {
  for (Finger& f : fingers_) {
    if (f.lifted) continue;
    f.lifted = f.canceled = true;
    // The engine's pointer is held from a press to a release; a canceled press holds it no longer.
    if (f.mouse) pending_.pointerUp = true;
  }
}

host::FrameInput SdlInput::TakeFrame() {
  host::FrameInput frame = std::move(pending_);
  pending_ = {};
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
  return frame;
}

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
  edits_.clear();
  finishText_ = false;
}

void SdlInput::QueueFrame(host::Engine& engine) {
  host::FrameInput frame = TakeFrame();
  TakeText(engine, frame);
  engine.GetInput().Queue(std::move(frame));
}

}  // namespace Tidewell::Platform
