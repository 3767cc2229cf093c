#include "game/input/joystick.h"

#include <algorithm>

#include "host/ui_rect.h"

namespace Tidewell::Snake {

void Joystick::OnDragBegin(host::Vec2 pixel) {
  dragOrigin = pixel;
}

void Joystick::OnDrag(host::Vec2 pixel) {
  GetAxis(pixel - dragOrigin);
  ShowKnob(pixel - dragOrigin);
}

void Joystick::OnDragEnd(host::Vec2 /*pixel*/) {
  GetAxis({0, 0});
  ShowKnob({0, 0});
}

void Joystick::ShowKnob(host::Vec2 drag) {
  // The transform's reach of 0.7 is what steers; on a canvas laid out in pixels it would not even move
  // the picture by a pixel, so the knob's rect follows the finger instead, as far as the ring lets it.
  host::UIRect* rect = GetObject().GetComponent<host::UIRect>();
  const host::UIRect* ring = rect ? rect->ParentElement() : nullptr;
  if (!ring) return;
  if (!rest_) rest_ = rect->anchoredPosition;
  const host::Vec2 ringSize = ring->LocalRect().Size(), knobSize = rect->LocalRect().Size();
  const float reach =
      std::max(0.0f, (std::min(ringSize.x, ringSize.y) - std::max(knobSize.x, knobSize.y)) / 2);
  host::Vec2 offset = rect->WorldToAnchoredDelta(drag);
  if (offset.Length() > reach) offset = offset.Normalized() * reach;
  rect->anchoredPosition = *rest_ + offset;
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
