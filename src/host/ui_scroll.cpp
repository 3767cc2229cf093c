#include "host/ui_scroll.h"

#include <algorithm>
#include <cmath>

#include "host/engine.h"

namespace host {

namespace {
// Below this speed in pixels per second a glide has come to rest.
constexpr float kRestSpeed = 1.0f;

// How far content may shift on one axis: into [lo, hi] for its low edge.
struct Range {
  float lo, hi;
};
Range Allowed(float viewMin, float viewMax, float contentSize) {
  const float viewSize = viewMax - viewMin;
  if (contentSize >= viewSize) return {viewMax - contentSize, viewMin};
  return {viewMin, viewMax - contentSize};
}
float Normalized(float viewMin, float viewMax, float contentMin, float contentSize) {
  const float hidden = contentSize - (viewMax - viewMin);
  if (hidden <= 0) return 0;
  return (viewMin - contentMin) / hidden;
}
}  // namespace

PixelRect ScrollView::ViewRect() const {
  if (const UIRect* v = viewport.Get()) return v->WorldRect();
  if (const UIRect* own = GetObject().GetComponent<UIRect>()) return own->WorldRect();
  return {};
}

Vec2 ScrollView::NormalizedPosition() const {
  const UIRect* c = content.Get();
  if (!c) return {};
  const PixelRect view = ViewRect(), r = c->WorldRect();
  return {Normalized(view.min.x, view.max.x, r.min.x, r.Width()),
          Normalized(view.min.y, view.max.y, r.min.y, r.Height())};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  UIRect* c = content.Get();
  if (!c) return;
  const PixelRect view = ViewRect(), r = c->WorldRect();
  auto target = [](float viewMin, float viewMax, float contentMin, float contentSize, float n) {
    const float hidden = contentSize - (viewMax - viewMin);
    return hidden > 0 ? (viewMin - mathf::Clamp01(n) * hidden) - contentMin : 0.0f;
  };
  // Setting the position from code is not limited to the dragged axes.
  const Vec2 delta{target(view.min.x, view.max.x, r.min.x, r.Width(), position.x),
                   target(view.min.y, view.max.y, r.min.y, r.Height(), position.y)};
  if (delta == Vec2{}) return;
  c->anchoredPosition += c->WorldToAnchoredDelta(delta);
  onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollView::MoveContent(Vec2 delta) {
  UIRect* c = content.Get();
  if (!c) return {};
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  const PixelRect view = ViewRect(), r = c->WorldRect();
  const Range rx = Allowed(view.min.x, view.max.x, r.Width());
  const Range ry = Allowed(view.min.y, view.max.y, r.Height());
  Vec2 moved = delta;
  // Only the axes that scroll are held inside; the other keeps whatever layout gave it.
  if (horizontal) moved.x = mathf::Clamp(r.min.x + delta.x, rx.lo, rx.hi) - r.min.x;
  if (vertical) moved.y = mathf::Clamp(r.min.y + delta.y, ry.lo, ry.hi) - r.min.y;
  if (moved == Vec2{}) return moved;
  c->anchoredPosition += c->WorldToAnchoredDelta(moved);
  onValueChanged.Invoke(NormalizedPosition());
  return moved;
}

void ScrollView::OnDragBegin(Vec2 pixel) {
  StopMovement();
  dragging_ = true;
  lastPointer_ = pixel;
}

void ScrollView::OnDrag(Vec2 pixel) {
  if (!dragging_) return;
  const Vec2 delta = pixel - lastPointer_;
  lastPointer_ = pixel;
  MoveContent(delta);
  const float dt = GetTime().UnscaledDeltaTime();
  // Smoothed so one uneven frame does not decide the glide.
  if (dt > 0) velocity_ = Vec2::Lerp(velocity_, delta / dt, std::min(1.0f, dt * 10));
}

void ScrollView::OnDragEnd(Vec2 pixel) {
  OnDrag(pixel);
  dragging_ = false;
  if (!inertia) StopMovement();
}

void ScrollView::OnLateTick() {
  if (dragging_ || velocity_ == Vec2{}) return;
  const float dt = GetTime().UnscaledDeltaTime();
  const Vec2 want = velocity_ * dt;
  const Vec2 moved = MoveContent(want);
  // An edge stops the glide on that axis.
  if (std::fabs(moved.x - want.x) > 1e-3f) velocity_.x = 0;
  if (std::fabs(moved.y - want.y) > 1e-3f) velocity_.y = 0;
  velocity_ *= mathf::Pow(decelerationRate, dt);
  if (velocity_.Length() < kRestSpeed) velocity_ = {};
}

void ScrollView::OnDisabled() {
  dragging_ = false;
  StopMovement();
}

}  // namespace host
