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
  // An illustrated backdrop over the whole of `parent`, under everything added to it after: a square
  // scene cropped to the screen's shape rather than squashed into it.
  host::Image& Backdrop(host::Object& parent, std::string sprite) const;
  // A label on a plate in the panels' style, in their ink: words that must read on a busy picture.
  host::Text& PlateLabel(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max,
                         std::string text, int size) const;
  // A label filling an area; `size` is the font size on a 720-pixel-wide phone.
  host::Text& Label(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max, std::string text,
                    int size) const;
  // A button: a backdrop that takes the press and a caption on it.
  host::Button& Button(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max,
                       std::string caption, std::string sprite = UiSprites::kButtonGreen) const;
  // A round button with a white glyph on it, or a short caption when `icon` is empty. It stays round
  // whatever the shape of the area: the largest circle that fits, in the area's middle.
  host::Button& RoundButton(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max,
                            std::string icon, std::string caption = {}) const;
  // The same, one size on every screen by the rule all controls share: `side` and `offset` (from the
  // parent's point `anchor`) are pixels of a 720-pixel-wide phone, grown with the screen's shorter side.
  host::Button& RoundButtonAt(host::Object& parent, std::string name, host::Vec2 anchor, float side,
                              host::Vec2 offset, std::string icon, std::string caption = {}) const;
  // A card in the popup frame over a full-screen parent. `min` and `max` are its corners on a 720 x 1280
  // phone; on other screens it keeps that shape, centred on the same point and sized with the shorter
  // side, so the frame and what lies on it are never squashed.
  host::Image& Card(host::Object& parent, host::Vec2 min, host::Vec2 max) const;
  // The card's title, on the band at the top of its frame.
  host::Text& CardTitle(host::Image& card, std::string text) const;
  // Words on the card's face, in the card's ink.
  host::Text& CardText(host::Image& card, std::string name, host::Vec2 min, host::Vec2 max, std::string text,
                       int size) const;

  int FontSize(int size) const;
  // A length in pixels, given as it would be on a 720-pixel-wide phone.
  float Pixels(float length) const { return length * scale_; }

  static constexpr host::Color kPanelColor{0.06f, 0.22f, 0.30f, 0.94f};
  static constexpr host::Color kTextColor{1, 1, 1, 1};
  // Dark words for the light face of the popup frame and the plant's rows.
  static constexpr host::Color kInkColor{0.13f, 0.16f, 0.24f, 1};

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

// Draws its control's backdrop (the image on the same object) dimmed while the control cannot be used,
// so a tap on it is not expected to do anything.
class DimmedWhileDisabled : public host::Component {
 public:
  void OnLateTick() override;
  // The share of its colour a disabled backdrop keeps.
  float brightness = 0.5f;

 private:
  host::Color usable_;
  bool dimmed_ = false;
};

// Keeps its rect the largest square that fits in the area its anchors span, in the area's middle, as the
// screen changes shape.
class SquareInArea : public host::Component {
 public:
  void OnLateTick() override;
};

// Keeps its rect the smallest square that covers its parent, centred on it: a backdrop cropped at
// two edges instead of shown with bars or stretched.
class CoverArea : public host::Component {
 public:
  void OnLateTick() override;
};

// The share of its shorter side a backdrop picture keeps whole at its edges (host::Image::slicedBorder):
// the frames and the pills; 0 for the pictures that keep their proportions.
float SlicedBorder(std::string_view sprite);

// The descendant at `path` ("Results/Buttons/PlayAgain"), inactive ones included; none when a step is
// missing.
host::Object* FindPath(host::Object& root, std::string_view path);

// Makes `button` hide `target` when clicked: the close control of a popup.
void ClosesOnClick(host::Button& button, host::Object& target);

}  // namespace Tidewell::Content
