#include "content/scenes/map_props.h"

#include <string>
#include <vector>

#include "content/scenes/ui_sprites.h"
#include "game/presentation/sprite_animation.h"
#include "game/presentation/wheel_spinner.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Content {

namespace {

// Where each lies on the map picture (fractions, bottom left to top right), away from the path in the
// middle third so no pin or title is covered.
struct Prop {
  host::Vec2 at;
  float size;  // map pixels
  float fps;   // frames a second; a different rate each keeps them from moving in step
  int kind;    // 0 water, 1 flag, 2 bird
};

constexpr Prop kProps[] = {
    {{0.12f, 0.612f}, 90, 2.5f, 0}, {{0.86f, 0.588f}, 90, 2.2f, 0}, {{0.22f, 0.598f}, 70, 2.8f, 0},
    {{0.20f, 0.055f}, 80, 4.0f, 1}, {{0.80f, 0.050f}, 80, 3.4f, 1}, {{0.15f, 0.140f}, 80, 5.0f, 2},
    {{0.84f, 0.170f}, 70, 4.2f, 2}, {{0.30f, 0.660f}, 70, 4.6f, 2},
};

host::Image& PropImage(host::Object& parent, std::string name, host::Vec2 at, float size,
                       const char* sprite) {
  host::Object& o = parent.CreateChild(std::move(name));
  o.AddComponent<host::UIRect>().Pin(at, {size, size});
  auto& image = o.AddComponent<host::Image>(sprite);
  image.raycastTarget = false;
  image.preserveAspect = true;
  return image;
}

}  // namespace

void AddMapProps(host::Object& picture) {
  host::Object& props = picture.CreateChild("Props");
  props.AddComponent<host::UIRect>().Stretch();
  int n = 0;
  for (const Prop& p : kProps) {
    const auto* frames = p.kind == 0   ? UiSprites::kPropWater
                         : p.kind == 1 ? UiSprites::kPropFlag
                                       : UiSprites::kPropBird;
    host::Image& image = PropImage(props, "Prop" + std::to_string(n++), p.at, p.size, frames[0]);
    auto& animation = image.GetObject().AddComponent<Snake::SpriteAnimation>();
    animation.sprites.assign(frames, frames + 3);
    animation.fps = p.fps;
    animation.image = image;
  }
  // The mill at the river's right bank; turned on the screen's plane.
  host::Image& wheel = PropImage(props, "MillWheel", {0.91f, 0.612f}, 110, UiSprites::kPropWheel);
  wheel.GetObject().AddComponent<Snake::WheelSpinner>().localEulerAnglePerSecond = {0, 0, -45};
}

}  // namespace Tidewell::Content
