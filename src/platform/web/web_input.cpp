#include "platform/web/web_input.h"

#include <algorithm>
#include <cmath>

#include "host/engine.h"
#include "host/ui_controls.h"

namespace Tidewell::Platform {

namespace {
// The browser's own pointers are small numbers, but a page's numbers are whatever it sends.
float Finite(float v) {
  return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

void WebInput::SetView(float cssWidth, float cssHeight, float ratio) {
  (void)cssWidth;
  // A page folded to nothing keeps one pixel, so every conversion stays finite.
  cssHeight_ = std::max(Finite(cssHeight), 1.0f);
  ratio_ = std::clamp(Finite(ratio), 0.25f, 8.0f);
}

host::Vec2 WebInput::ToEngine(float cssX, float cssY) const {
  return {Finite(cssX) * ratio_, (cssHeight_ - Finite(cssY)) * ratio_};
}

void WebInput::Pointer(PointerEvent event, bool mouse, std::int64_t id, float cssX, float cssY) {
  const host::Vec2 p = ToEngine(cssX, cssY);
  // Every finger comes from the one touch screen; the device matters only to platforms with several.
  constexpr std::int64_t kTouchDevice = 0;
  switch (event) {
    case PointerEvent::Down:
      if (mouse)
        pointers_.MouseDown(p);
      else
        pointers_.FingerDown(kTouchDevice, id, p);
      break;
    case PointerEvent::Move:
      if (mouse)
        pointers_.MouseMove(p);
      else
        pointers_.FingerMove(kTouchDevice, id, p);
      break;
    case PointerEvent::Up:
    // A canceled pointer (the browser took the gesture for a scroll, a call came in) is let go where it
    // was: the game has no use for a touch that will never end.
    case PointerEvent::Cancel:
      if (mouse)
        pointers_.MouseUp(p);
      else
        pointers_.FingerUp(kTouchDevice, id, p);
      break;
  }
}

void WebInput::Wheel(float notches, float cssX, float cssY) {
  pointers_.Hover(ToEngine(cssX, cssY));
  pending_.wheel += Finite(notches);
}

void WebInput::Key(std::string name) {
  if (!name.empty()) pending_.keys.push_back(std::move(name));
}

void WebInput::Typed(std::string text, bool finished) {
  // A later change holds all of an earlier one; only being done carries over.
  const bool wasFinished = typed_ && typed_->finished;
  typed_ = host::FrameInput::Typed{std::move(text), finished || wasFinished};
}

void WebInput::FocusLost() {
  pointers_.CancelAll();
  pending_.keys.push_back(host::Input::kFocusLostKey);
}

host::FrameInput WebInput::TakeFrame() {
  host::FrameInput frame = std::move(pending_);
  pending_ = {};
  pointers_.Take(frame);
  return frame;
}

void WebInput::QueueFrame(host::Engine& engine) {
  host::FrameInput frame = TakeFrame();
  if (engine.GetInterface().FocusedInput()) {
    std::erase_if(frame.keys, [](const std::string& k) { return k != host::Input::kFocusLostKey; });
    if (typed_) frame.typed = std::move(typed_);
  }
  // Typing with no field to take it (the field closed meanwhile) is dropped, as the window drops it.
  typed_.reset();
  engine.GetInput().Queue(std::move(frame));
}

}  // namespace Tidewell::Platform
