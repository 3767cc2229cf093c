#include "host/ui_rect.h"

#include <algorithm>

#include "host/camera.h"
#include "host/engine.h"

namespace host {

UIRect& UIRect::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-2 * inset, -2 * inset};
  anchoredPosition = {};
  return *this;
}

UIRect& UIRect::Pin(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
  return *this;
}

UIRect* UIRect::ParentElement() const {
  for (Object* o = GetObject().Parent(); o; o = o->Parent()) {
    if (auto* r = o->GetComponent<UIRect>()) return r;
  }
  return nullptr;
}

UIRect::Frame UIRect::Layout() const {
  Frame f;
  const UIRect* parent = ParentElement();
  PixelRect area;
  if (parent) {
    const Frame pf = parent->Layout();
    area = pf.local;
    f.parent = pf.self;
  } else {
    const Screen& s = GetEngine().GetScreen();
    area = {{0, 0}, {static_cast<float>(s.Width()), static_cast<float>(s.Height())}};
  }
  if (!parent && GetObject().GetComponent<Canvas>()) {
    // A root canvas is the screen itself, whatever its own fields say.
    f.local = area;
    f.self = f.parent;
    return f;
  }
  const Vec2 aMin = area.min + Vec2{anchorMin.x * area.Width(), anchorMin.y * area.Height()};
  const Vec2 aMax = area.min + Vec2{anchorMax.x * area.Width(), anchorMax.y * area.Height()};
  const Vec2 size = (aMax - aMin) + sizeDelta;
  const Vec2 reference = {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
  const Vec2 pivotPoint = reference + anchoredPosition;
  f.local.min = pivotPoint - Vec2{pivot.x * size.x, pivot.y * size.y};
  f.local.max = f.local.min + size;

  const Vec3 s3 = GetObject().LocalScale();
  const Vec2 scale{s3.x, s3.y};
  // Scaling about the pivot: p -> pivot + (p - pivot) * scale, then through the parent mapping.
  const Vec2 shift{pivotPoint.x - pivotPoint.x * scale.x, pivotPoint.y - pivotPoint.y * scale.y};
  f.self.scale = {f.parent.scale.x * scale.x, f.parent.scale.y * scale.y};
  f.self.offset = f.parent.Apply(shift);
  return f;
}

PixelRect UIRect::LocalRect() const {
  return Layout().local;
}

std::array<Vec2, 4> UIRect::WorldCorners() const {
  const Frame f = Layout();
  // Corners go through the element's own mapping: local scale applies about its pivot.
  const PixelRect& r = f.local;
  return {f.self.Apply(r.min), f.self.Apply({r.min.x, r.max.y}), f.self.Apply(r.max),
          f.self.Apply({r.max.x, r.min.y})};
}

PixelRect UIRect::WorldRect() const {
  const auto c = WorldCorners();
  // A negative scale mirrors the corners; the area is still their bounding box.
  return {{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)},
          {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)}};
}

bool UIRect::Contains(Vec2 pixel) const {
  const PixelRect r = WorldRect();
  // A zero-sized (or zero-scaled) element cannot be hit even on its single point.
  return r.Width() > 0 && r.Height() > 0 && r.Contains(pixel);
}

Vec2 UIRect::WorldPivot() const {
  const Frame f = Layout();
  return f.parent.Apply(f.local.min + Vec2{pivot.x * f.local.Width(), pivot.y * f.local.Height()});
}

void UIRect::SetWorldPivot(Vec2 pixel) {
  anchoredPosition += WorldToAnchoredDelta(pixel - WorldPivot());
}

Vec2 UIRect::WorldToAnchoredDelta(Vec2 world) const {
  const Frame f = Layout();
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(world.x, f.parent.scale.x), div(world.y, f.parent.scale.y)};
}

}  // namespace host
