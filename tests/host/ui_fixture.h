// A canvas on the default phone screen with elements placed in pixels and scripted gestures.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/input.h"
#include "host/ui.h"
#include "support/input_script.h"
#include "support/world.h"

namespace ui_testing {

using host::Button;
using host::Canvas;
using host::Image;
using host::Object;
using host::UIRect;
using host::Vec2;
using testing_support::InputScript;

// A canvas on the default 1080 x 1920 screen, elements placed in plain pixels from the bottom left, and
// gestures fed through the input script starting on the next frame.
class UiTest : public testing_support::World {
 protected:
  UiTest() : canvas(MakeCanvas("canvas")) {}

  Object& MakeCanvas(const char* name) {
    Object& o = engine().CreateObject(name);
    o.AddComponent<Canvas>();
    o.AddComponent<UIRect>();
    return o;
  }
  // An element with an image, its rect min at `at` in its parent's space.
  Object& Element(const char* name, Object& parent, Vec2 at, Vec2 size) {
    Object& o = parent.CreateChild(name);
    auto& r = o.AddComponent<UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = size;
    r.anchoredPosition = at;
    o.AddComponent<Image>();
    return o;
  }
  Button& MakeButton(const char* name, Object& parent, Vec2 at, Vec2 size, std::vector<std::string>& clicks) {
    auto& b = Element(name, parent, at, size).AddComponent<Button>();
    b.onClick.AddListener([&clicks, name] { clicks.push_back(name); });
    return b;
  }

  std::int64_t Next() const { return engine_->GetTime().FrameCount() + 1; }
  // Plays a gesture written from the next frame on, up to its last frame.
  void Gesture(const std::function<void(InputScript&, std::int64_t)>& build) {
    InputScript s;
    build(s, Next());
    const std::int64_t end = s.LastFrame();
    engine().GetInput().SetScript(std::move(s));
    while (engine().GetTime().FrameCount() < end)
      Step();
  }
  void Click(Vec2 at) {
    Gesture([&](InputScript& s, std::int64_t f) { s.Click(f, at); });
  }
  void Tap(Vec2 at, int finger = 0) {
    Gesture([&](InputScript& s, std::int64_t f) { s.Tap(f, at, finger); });
  }

  Object& canvas;
  std::vector<std::string> clicks;
};

}  // namespace ui_testing
