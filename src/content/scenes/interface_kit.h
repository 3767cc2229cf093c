#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "content/scenes/ui_sprites.h"
#include "host/color.h"
#include "host/component.h"
#include "host/event.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Content {

// What the menu's builders share: elements laid out over fractions of their parent, so one layout serves
// a 720 x 1280 phone and a 4:3 tablet alike, and text sizes that grow with the screen's shorter side.
class InterfaceKit {
 public:
  // `shortSide` is the screen's shorter side in pixels, read once when the menu is built.
  explicit InterfaceKit(int shortSide) : scale_(static_cast<float>(shortSide) / 720.0f) {}

  // A child covering the parent's fractions `min` to `max` (bottom left to top right).
  host::Object& Area(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max) const;
  // An area with a plain or pictured backdrop.
  host::Image& Panel(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max,
                     host::Color color, std::string sprite = {}) const;
  // A label filling an area; `size` is the font size on a 720-pixel-wide phone.
  host::Text& Label(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max, std::string text,
                    int size) const;
  // A button: a backdrop that takes the press and a caption on it.
  host::Button& Button(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max,
                       std::string caption, std::string sprite = UiSprites::kButtonGreen) const;
  // A round button with a white glyph on it, or a short caption when `icon` is empty.
  host::Button& RoundButton(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max,
                            std::string icon, std::string caption = {}) const;
  // A card in the popup frame.
  host::Image& Card(host::Object& parent, host::Vec2 min, host::Vec2 max) const;

  int FontSize(int size) const;
  // A length in pixels, given as it would be on a 720-pixel-wide phone.
  float Pixels(float length) const { return length * scale_; }

  static constexpr host::Color kPanelColor{0.06f, 0.22f, 0.30f, 0.94f};
  static constexpr host::Color kTextColor{1, 1, 1, 1};

 private:
  float scale_;
};

// An authored binding: whatever is listed runs each time the component is enabled, as the bindings of a
// screen that does something when it appears.
class OnEnabledBinding : public host::Component {
 public:
  void OnEnabled() override { onEnabled.Invoke(); }

  host::Event<> onEnabled;
};

// The descendant at `path` ("Results/Buttons/PlayAgain"), inactive ones included; none when a step is
// missing.
host::Object* FindPath(host::Object& root, std::string_view path);

// Makes `button` hide `target` when clicked: the close control of a popup.
void ClosesOnClick(host::Button& button, host::Object& target);

}  // namespace Tidewell::Content
