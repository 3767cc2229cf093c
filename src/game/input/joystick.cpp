#include "game/input/joystick.h"

namespace Tidewell::Snake {

void Joystick::OnDragBegin(host::Vec2 pixel) {
  dragOrigin = pixel;
}

void Joystick::OnDrag(host::Vec2 pixel) {
  GetAxis(pixel - dragOrigin);
}

void Joystick::OnDragEnd(host::Vec2 /*pixel*/) {
  GetAxis({0, 0});
}

host::Vec2 Joystick::centerPos() const {
  const host::Object* base = GetObject().Parent();
  return base ? base->Position().xy() : host::Vec2{};
}

void Joystick::GetAxis(host::Vec2 diff) {
  const float m = diff.Length();
  if (m > screen()) diff = diff * screen() / m;
  const host::Vec2 center = centerPos();
  GetObject().SetPosition(host::Vec3{center + diff, 0});
  // Read back from the knob so the direction always matches where it is drawn.
  const host::Vec3 offset{GetObject().Position().xy() - center, 0};
  direction = offset.Length() > 0 ? offset.Normalized() : offset;
}

}  // namespace Tidewell::Snake
