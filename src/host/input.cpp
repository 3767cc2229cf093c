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
  if (other.pointerPosition) pointerPosition = other.pointerPosition;
  pointerDown = pointerDown || other.pointerDown;
  pointerUp = pointerUp || other.pointerUp;
  if (other.typed) typed = other.typed;
}

// ---- script ---------------------------------------------------------------------------------------

const FrameInput* InputScript::Find(std::int64_t frame) const {
  auto it = frames_.find(frame);
  return it == frames_.end() ? nullptr : &it->second;
}

InputScript& InputScript::FingerPath(std::int64_t start, const std::vector<Vec2>& path, int finger) {
  if (path.empty()) return *this;
  for (std::size_t i = 0; i < path.size(); ++i) {
    Touch t{finger, TouchPhase::Began, path[i], {}};
    if (i > 0) {
      t.deltaPosition = path[i] - path[i - 1];
      t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    At(start + static_cast<std::int64_t>(i)).touches.push_back(t);
  }
  At(start + static_cast<std::int64_t>(path.size()))
      .touches.push_back({finger, TouchPhase::Ended, path.back(), {}});
  return *this;
}

namespace {
std::vector<Vec2> Line(Vec2 from, Vec2 to, int steps) {
  std::vector<Vec2> path{from};
  for (int i = 1; i <= steps; ++i)
    path.push_back(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  return path;
}
}  // namespace

InputScript& InputScript::Tap(std::int64_t frame, Vec2 position, int finger) {
  return FingerPath(frame, {position}, finger);
}

InputScript& InputScript::Drag(Vec2 from, Vec2 to, std::int64_t startFrame, int frames, int finger) {
  return FingerPath(startFrame, Line(from, to, std::max(frames, 0)), finger);
}

InputScript& InputScript::Hold(std::int64_t startFrame, Vec2 position, int frames, int finger) {
  return FingerPath(startFrame,
                    std::vector<Vec2>(static_cast<std::size_t>(std::max(frames, 0) + 1), position), finger);
}

InputScript& InputScript::MousePath(std::int64_t start, const std::vector<Vec2>& path) {
  if (path.empty()) return *this;
  for (std::size_t i = 0; i < path.size(); ++i) {
    FrameInput& f = At(start + static_cast<std::int64_t>(i));
    f.pointerPosition = path[i];
    if (i == 0) f.pointerDown = true;
  }
  At(start + static_cast<std::int64_t>(path.size())).pointerUp = true;
  return *this;
}

InputScript& InputScript::Click(std::int64_t frame, Vec2 position) {
  return MousePath(frame, {position});
}

InputScript& InputScript::MouseDrag(Vec2 from, Vec2 to, std::int64_t startFrame, int frames) {
  return MousePath(startFrame, Line(from, to, std::max(frames, 0)));
}

InputScript& InputScript::MoveMouse(std::int64_t frame, Vec2 position) {
  At(frame).pointerPosition = position;
  return *this;
}

InputScript& InputScript::Key(std::int64_t frame, std::string name) {
  At(frame).keys.push_back(std::move(name));
  return *this;
}

// ---- input ----------------------------------------------------------------------------------------

Input::Input(Engine& engine) : engine_(&engine) {}

void Input::BeginFrame() {
  FrameInput frame;
  if (!queue_.empty()) {
    frame = std::move(queue_.front());
    queue_.pop_front();
  }
  if (const FrameInput* scripted = script_.Find(engine_->GetTime().FrameCount())) frame.Merge(*scripted);
  if (onFrameTaken) onFrameTaken(frame);
  // Typing lands before anything reads the frame, as it would have between two frames.
  if (frame.typed) {
    if (TextInput* field = engine_->GetInterface().FocusedInput())
      field->SetTextFromPlatform(std::move(frame.typed->text), frame.typed->finished);
  }

  touches_ = std::move(frame.touches);
  keys_ = std::move(frame.keys);
  previousPointer_ = pointer_;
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
