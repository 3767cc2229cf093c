#include "content/scenes/interface_kit.h"

#include <algorithm>
#include <cmath>

#include "host/ref.h"

namespace Tidewell::Content {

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
  auto& image = Area(parent, std::move(name), min, max).AddComponent<host::Image>(std::move(sprite));
  image.color = color;
  return image;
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
  return o.AddComponent<host::Button>();
}

host::Button& InterfaceKit::RoundButton(host::Object& parent, std::string name, host::Vec2 min,
                                        host::Vec2 max, std::string icon, std::string caption) const {
  host::Button& button =
      Button(parent, std::move(name), min, max, std::move(caption), UiSprites::kButtonRound);
  if (!icon.empty()) {
    host::Image& glyph =
        Panel(button.GetObject(), "Icon", {0.2f, 0.2f}, {0.8f, 0.8f}, host::Color::White(), std::move(icon));
    glyph.raycastTarget = false;
  }
  return button;
}

host::Image& InterfaceKit::Card(host::Object& parent, host::Vec2 min, host::Vec2 max) const {
  return Panel(parent, "Card", min, max, host::Color::White(), UiSprites::kPopupFrame);
}

int InterfaceKit::FontSize(int size) const {
  return std::max(8, static_cast<int>(std::lround(static_cast<float>(size) * scale_)));
}

host::Object* FindPath(host::Object& root, std::string_view path) {
  host::Object* at = &root;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    at = at->FindChild(std::string(path.substr(0, slash)));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

void ClosesOnClick(host::Button& button, host::Object& target) {
  host::Ref<host::Object> ref = target;
  button.onClick.AddListener([ref] {
    if (host::Object* o = ref.Get()) o->SetActive(false);
  });
}

}  // namespace Tidewell::Content
