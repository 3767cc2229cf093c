/*
 * Builds interface elements as child objects laid out by anchors, with later fixes to shape and
 * colour left to small components on them. Area makes the bare rect, Panel and Label put a picture
 * or words on it, and the buttons, plates and cards are put together from those. Sizes in pixels
 * go through the kit's one scale, fixed when it is made, while the late-tick components measure
 * the room again each time and so follow a screen that changes shape.
 */
#include "content/scenes/interface_kit.h"

#include <algorithm>
#include <cmath>

#include "game/behaviours/press_dip.h"
#include "host/camera.h"
#include "host/engine.h"
#include "host/ref.h"

namespace Tidewell::Content {

// Names are matched whole. One not listed gets 0, the round button's picture among them, which is
// kept round by SquareInArea instead.
float SlicedBorder(std::string_view sprite) {
  namespace S = UiSprites;
  if (sprite == S::kPanel || sprite == S::kPopupFrame) return 0.25f;
  if (sprite == S::kPlate || sprite == S::kBand) return 0.4f;
  // A pill's round ends are its whole height.
  if (sprite == S::kButtonGreen || sprite == S::kButtonOrange || sprite == S::kButtonBlue) return 0.42f;
  return 0;
}

// With sizeDelta at zero the rect is exactly the span between its anchors: 0.1 to 0.9 of a parent
// 720 wide is 576, and it follows when the parent is resized.
host::Object& InterfaceKit::Area(host::Object& parent, std::string name, host::Vec2 min,
                                 host::Vec2 max) const {
  host::Object& o = parent.CreateChild(std::move(name));
  auto& rect = o.AddComponent<host::UIRect>();
  rect.anchorMin = min;
  rect.anchorMax = max;
  rect.sizeDelta = {};
  return o;
}

host::Image& InterfaceKit::Panel(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max,
                                 host::Color color, std::string sprite) const {
  // The name is moved into the image here, so the border below has to be looked up from
  // image.sprite; the parameter no longer holds it.
  auto& image = Area(parent, std::move(name), min, max).AddComponent<host::Image>(std::move(sprite));
  image.color = color;
  // Frames and pills take the area's shape with their rounding whole; every other picture keeps its
  // proportions inside the area, whatever the screen's shape.
  image.slicedBorder = SlicedBorder(image.sprite);
  image.preserveAspect = true;
  return image;
}

host::Image& InterfaceKit::Backdrop(host::Object& parent, std::string sprite) const {
  auto& image = Area(parent, "Backdrop", {0, 0}, {1, 1}).AddComponent<host::Image>(std::move(sprite));
  // Only a picture: presses go to the screen it lies on.
  image.raycastTarget = false;
  // Stretched over the parent the rect has the parent's shape; this component makes it a covering
  // square at its late tick.
  image.GetObject().AddComponent<CoverArea>();
  return image;
}

// Returns the words, not the plate: the plate is the label's parent, and that is the object to
// hide when both should go.
host::Text& InterfaceKit::PlateLabel(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max,
                                     std::string text, int size) const {
  host::Image& plate = Panel(parent, std::move(name), min, max, host::Color::White(), UiSprites::kPlate);
  plate.raycastTarget = false;
  host::Text& label = Label(plate.GetObject(), "Text", {0.05f, 0.08f}, {0.95f, 0.92f}, std::move(text), size);
  label.color = kInkColor;
  return label;
}

host::Text& InterfaceKit::Label(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max,
                                std::string text, int size) const {
  auto& label = Area(parent, std::move(name), min, max).AddComponent<host::Text>(std::move(text));
  label.fontSize = FontSize(size);
  label.color = kTextColor;
  // Labels never take a press from the control they sit on.
  label.raycastTarget = false;
  return label;
}

host::Button& InterfaceKit::Button(host::Object& parent, std::string name, host::Vec2 min, host::Vec2 max,
                                   std::string caption, std::string sprite) const {
  host::Image& backdrop = Panel(parent, std::move(name), min, max, host::Color::White(), std::move(sprite));
  host::Object& o = backdrop.GetObject();
  // Inside the picture's rim.
  Label(o, "Caption", {0.06f, 0.1f}, {0.94f, 0.9f}, std::move(caption), 30);
  // The order of these components does not matter to the dimming, which looks up the control and
  // the image at each late tick.
  o.AddComponent<DimmedWhileDisabled>();
  host::Button& button = o.AddComponent<host::Button>();
  o.AddComponent<Snake::PressDip>();
  return button;
}

host::Button& InterfaceKit::RoundButton(host::Object& parent, std::string name, host::Vec2 min,
                                        host::Vec2 max, std::string icon, std::string caption) const {
  host::Button& button =
      Button(parent, std::move(name), min, max, std::move(caption), UiSprites::kButtonRound);
  button.GetObject().AddComponent<SquareInArea>();
  // The caption's label exists either way, so a button given both an icon and a caption draws the
  // two over each other.
  if (!icon.empty()) {
    host::Image& glyph =
        Panel(button.GetObject(), "Icon", {0.2f, 0.2f}, {0.8f, 0.8f}, host::Color::White(), std::move(icon));
    glyph.raycastTarget = false;
  }
  return button;
}

host::Button& InterfaceKit::RoundButtonAt(host::Object& parent, std::string name, host::Vec2 anchor,
                                          float side, host::Vec2 offset, std::string icon,
                                          std::string caption) const {
  // Passing the anchor as both corners gives an area of no size. SquareInArea leaves such a rect
  // alone, so the size pinned below stands.
  host::Button& button =
      RoundButton(parent, std::move(name), anchor, anchor, std::move(icon), std::move(caption));
  button.GetObject().GetComponent<host::UIRect>()->Pin(anchor, {Pixels(side), Pixels(side)},
                                                       {Pixels(offset.x), Pixels(offset.y)});
  return button;
}

host::Image& InterfaceKit::Card(host::Object& parent, host::Vec2 min, host::Vec2 max) const {
  host::Image& card = Panel(parent, "Card", min, max, host::Color::White(), UiSprites::kPopupFrame);
  // Corners {0.15, 0.35} and {0.85, 0.65} make 504 x 384 on the phone; with a shorter side of 1080
  // the scale is 1.5 and the card is 756 x 576.
  const host::Vec2 phoneSize{(max.x - min.x) * 720, (max.y - min.y) * 1280};
  card.GetObject().GetComponent<host::UIRect>()->Pin((min + max) * 0.5f,
                                                     {Pixels(phoneSize.x), Pixels(phoneSize.y)});
  return card;
}

host::Text& InterfaceKit::CardTitle(host::Image& card, std::string text) const {
  // The band spans the middle 78 % of the frame's width and its top 14 %.
  return Label(card.GetObject(), "Title", {0.12f, 0.86f}, {0.88f, 0.995f}, "<b>" + text + "</b>", 34);
}

host::Text& InterfaceKit::CardText(host::Image& card, std::string name, host::Vec2 min, host::Vec2 max,
                                   std::string text, int size) const {
  host::Text& label = Label(card.GetObject(), std::move(name), min, max, std::move(text), size);
  label.color = kInkColor;
  return label;
}

void DimmedWhileDisabled::OnLateTick() {
  const auto* control = GetObject().GetComponent<host::Selectable>();
  auto* backdrop = GetObject().GetComponent<host::Image>();
  if (!control || !backdrop) return;
  const bool dim = !control->Interactable();
  // Acting only on a change keeps the dimming from piling up: multiplied at every tick, the colour
  // would go to a half, a quarter and on to black.
  if (dim == dimmed_) return;
  if (dim) {
    // Taken at the moment of dimming, so a tint set while the control was usable comes back. One
    // set while it is dimmed is overwritten on return.
    usable_ = backdrop->color;
    backdrop->color = {usable_.r * brightness, usable_.g * brightness, usable_.b * brightness, usable_.a};
  } else {
    backdrop->color = usable_;
  }
  dimmed_ = dim;
}

namespace {

// The room a rect is laid out in: its parent's size, or the screen's at the top.
host::Vec2 RoomOf(const host::UIRect& rect, const host::Screen& screen) {
  // Asked for at every late tick, so a new screen size needs no notice.
  const host::UIRect* parent = rect.ParentElement();
  return parent ? parent->LocalRect().Size()
                : host::Vec2{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

}  // namespace

void SquareInArea::OnLateTick() {
  auto* rect = GetObject().GetComponent<host::UIRect>();
  if (!rect) return;
  const host::Vec2 room = RoomOf(*rect, GetEngine().GetScreen());
  const host::Vec2 area{room.x * (rect->anchorMax.x - rect->anchorMin.x),
                        room.y * (rect->anchorMax.y - rect->anchorMin.y)};
  // A rect pinned to a point has its size already.
  if (area.x <= 0 || area.y <= 0) return;
  const float side = std::min(area.x, area.y);
  // sizeDelta is added to the anchored span, so it is never positive here: an area of 200 x 120
  // has side 120 and gets {-80, 0}.
  rect->sizeDelta = {side - area.x, side - area.y};
}

void CoverArea::OnLateTick() {
  auto* rect = GetObject().GetComponent<host::UIRect>();
  if (!rect) return;
  const host::Vec2 room = RoomOf(*rect, GetEngine().GetScreen());
  // The longer side is what covers: a room of 720 x 1280 gives a square of 1280 and a sizeDelta of
  // {560, 0}, so 280 hang over at the left and the right.
  const float side = std::max(room.x, room.y);
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {side - room.x, side - room.y};
}

int InterfaceKit::FontSize(int size) const {
  // Rounded to the nearest whole size and never under 8, so words on a very small screen do not
  // shrink away. At a scale of 1.5, size 30 becomes 45.
  return std::max(8, static_cast<int>(std::lround(static_cast<float>(size) * scale_)));
}

// Goes down one name at a time and stops at the first that is not found. An empty path gives
// `root` itself.
host::Object* FindPath(host::Object& root, std::string_view path) {
  host::Object* at = &root;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    at = at->FindChild(std::string(path.substr(0, slash)));
    // With no slash left this was the last name, and the emptied path ends the loop.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

void ClosesOnClick(host::Button& button, host::Object& target) {
  // The listener can outlive the target, so it holds a reference that it checks at each click
  // rather than a bare pointer.
  host::Ref<host::Object> ref = target;
  button.onClick.AddListener([ref] {
    if (host::Object* o = ref.Get()) o->SetActive(false);
  });
}

}  // namespace Tidewell::Content
