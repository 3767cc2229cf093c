#include "host/input.h"

#include <algorithm>

#include "host/camera.h"
#include "host/engine.h"
#include "host/ui.h"
#include "host/ui_controls.h"

namespace host {

void FrameInput::Merge(const FrameInput& other) {
  touches.insert(touches.end(), other.touches.begin(), other.touches.end());
  keys.insert(keys.end(), other.keys.begin(), other.keys.end());
  wheel += other.wheel;
  if (other.pointerPosition) pointerPosition = other.pointerPosition;
  pointerDown = pointerDown || other.pointerDown;
  pointerUp = pointerUp || other.pointerUp;
  if (other.typed) typed = other.typed;
}

Input::Input(Engine& engine) : engine_(&engine) {}

void Input::BeginFrame() {
  FrameInput frame;
  if (!queue_.empty()) {
    frame = std::move(queue_.front());
    queue_.pop_front();
  }
  if (script_) {
    if (const FrameInput* scripted = script_(engine_->GetTime().FrameCount())) frame.Merge(*scripted);
  }
  if (onFrameTaken) onFrameTaken(frame);
  // Typing lands before anything reads the frame, as it would have between two frames.
  if (frame.typed) {
    if (TextInput* field = engine_->GetInterface().FocusedInput())
      field->SetTextFromPlatform(std::move(frame.typed->text), frame.typed->finished);
  }

  touches_ = std::move(frame.touches);
  keys_ = std::move(frame.keys);
  wheel_ = frame.wheel;
  if (frame.pointerPosition) pointer_ = *frame.pointerPosition;

  pressed_ = frame.pointerDown;
  released_ = frame.pointerUp;
  // With both edges in one frame, which came first is known only from the state before: a held button
  // was released and pressed again, a free one was clicked; either way the held state stays.
  if (frame.pointerDown != frame.pointerUp) held_ = frame.pointerDown;
  // A release with the button already up is a lost edge from the platform; it is still reported.

  if (held_ || pressed_) lastTouch_ = pointer_;
  for (const Touch& t : touches_) {
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) lastTouch_ = t.position;
  }
}

const Touch& Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    engine_->GetLog().Error("GetTouch(" + std::to_string(index) +
                            ") out of range: " + std::to_string(TouchCount()) + " touches");
    return outOfRange_;
  }
  return touches_[static_cast<std::size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

bool Input::KeyPressed(const std::string& name) const {
  return std::find(keys_.begin(), keys_.end(), name) != keys_.end();
}

Vec2 Input::LastTouchPosition() const {
  if (lastTouch_) return *lastTouch_;
  const Screen& s = engine_->GetScreen();
  return {static_cast<float>(s.Width()) / 2, static_cast<float>(s.Height()) / 2};
}

}  // namespace host
