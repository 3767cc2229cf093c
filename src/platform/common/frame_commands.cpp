#include "platform/common/frame_commands.h"

#include <algorithm>
#include <optional>

#include "host/camera.h"
#include "host/engine.h"
#include "host/render.h"
#include "host/ui.h"
#include "platform/common/particle_field.h"
#include "platform/common/text_layout.h"

namespace Tidewell::Platform {

namespace {

// Layout pixels have their origin at the bottom left; the target's at the top left, `scale` target
// pixels to a layout pixel.
BoxF ToTarget(const host::PixelRect& r, float screenHeight, PointF scale) {
  return {r.min.x * scale.x, (screenHeight - r.max.y) * scale.y, r.Width() * scale.x, r.Height() * scale.y};
}

// The canvas rect that every mask above `o` (its own included) lets through; none when nothing clips.
std::optional<host::PixelRect> MaskRect(const host::Object& o) {
  std::optional<host::PixelRect> clip;
  for (const host::Object* a = &o; a; a = a->Parent()) {
    const auto* mask = a->GetComponent<host::RectMask>();
    const auto* rect = a->GetComponent<host::UIRect>();
    if (!mask || !mask->IsEnabled() || !rect) continue;
    const host::PixelRect r = rect->WorldRect();
    if (!clip) {
      clip = r;
      continue;
    }
    clip->min = {std::max(clip->min.x, r.min.x), std::max(clip->min.y, r.min.y)};
    clip->max = {std::min(clip->max.x, r.max.x), std::min(clip->max.y, r.max.y)};
  }
  return clip;
}

// The corners of an element as drawn, in target pixels, when it or an element above it is turned: each
// turn goes about that element's own pivot, innermost first, as the layout places every rect unturned in
// its parent's space. None when nothing turns it, the common case, which stays on the upright path.
std::optional<Corners> TurnedCorners(const host::UIRect& rect, float screenHeight, PointF scale) {
  std::array<host::Vec2, 4> c = rect.WorldCorners();  // bottom-left, top-left, top-right, bottom-right
  bool turned = false;
  for (const host::Object* o = &rect.GetObject(); o; o = o->Parent()) {
    const host::Quat q = o->LocalRotation();
    const auto* r = o->GetComponent<host::UIRect>();
    if (q == host::Quat{} || !r) continue;
    const host::Vec2 pivot = r->WorldPivot();
    for (host::Vec2& p : c)
      p = pivot + (q * host::Vec3{p - pivot, 0}).xy();
    turned = true;
  }
  if (!turned) return std::nullopt;
  auto pixel = [&](host::Vec2 p) { return PointF{p.x * scale.x, (screenHeight - p.y) * scale.y}; };
  return Corners{pixel(c[0]), pixel(c[3]), pixel(c[2]), pixel(c[1])};
}

// Whether any of the quad can be seen on a target of `size`; what the camera does not see costs nothing.
bool OnTarget(const Corners& corners, PointF size) {
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const PointF& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return maxX >= 0 && maxY >= 0 && minX <= size.x && minY <= size.y;
}

class Builder {
 public:
  Builder(host::Engine& engine, PointF size, ParticleField& particles, TextMeasure& measure)
      : engine_(engine),
        size_(size),
        particles_(particles),
        measure_(measure),
        screenHeight_(static_cast<float>(engine.GetScreen().Height())),
        scale_{size.x / static_cast<float>(engine.GetScreen().Width()), size.y / screenHeight_} {}

  FrameCommands Build() {
    const host::Camera* camera = engine_.GetScreen().MainCamera();
    frame_.clear = camera ? camera->background : host::Color::Black();
    World();
    Interface();
    return std::move(frame_);
  }

 private:
  void World();
  void Interface();
  void Image(const host::Image& image, const host::UIRect& rect, const std::optional<host::PixelRect>& clip);

  host::Engine& engine_;
  PointF size_;
  ParticleField& particles_;
  TextMeasure& measure_;
  float screenHeight_;
  PointF scale_;
  FrameCommands frame_;
};

void Builder::World() {
  particles_.Update(engine_);
  const host::Camera* camera = engine_.GetScreen().MainCamera();
  if (!camera) return;
  auto toPixels = [&](host::Vec3 world) {
    const host::Vec3 s = camera->WorldToScreen(world);
    return PointF{s.x * scale_.x, (screenHeight_ - s.y) * scale_.y};
  };
  for (const host::SpriteRenderer* r : engine_.GetSprites().DrawList()) {
    const host::SpriteInfo& info = *r->Info();
    const host::Object& o = r->GetObject();
    // Corners about the pivot; a flip mirrors them about it and keeps the picture's own coordinates,
    // which is what turns the picture over.
    const float left = -info.pivot.x * info.size.x, right = (1 - info.pivot.x) * info.size.x;
    const float bottom = -info.pivot.y * info.size.y, top = (1 - info.pivot.y) * info.size.y;
    const float fx = r->FlipX() ? -1.0f : 1.0f, fy = r->FlipY() ? -1.0f : 1.0f;
    const host::Vec3 position = o.Position(), scale = o.LossyScale() * r->DrawScale();
    const host::Quat rotation = o.Rotation();
    auto corner = [&](float x, float y) {
      return toPixels(position + rotation * host::Vec3::Scale(scale, host::Vec3{fx * x, fy * y, 0}));
    };
    const Corners corners = {corner(left, bottom), corner(right, bottom), corner(right, top),
                             corner(left, top)};
    if (!OnTarget(corners, size_)) continue;
    frame_.commands.emplace_back(SpriteCommand{info.file, corners, r->GetColor()});
  }
  particles_.AddCommands(toPixels, frame_.commands);
}

void Builder::Interface() {
  std::optional<std::optional<BoxF>> lastClip;  // none until the first clip is set
  for (host::Graphic* g : engine_.GetInterface().VisibleGraphics()) {
    const auto* rect = g->GetObject().GetComponent<host::UIRect>();
    if (!rect) continue;
    const auto clip = MaskRect(g->GetObject());
    if (clip && (clip->Width() <= 0 || clip->Height() <= 0)) continue;
    std::optional<BoxF> clipBox;
    if (clip) clipBox = ToTarget(*clip, screenHeight_, scale_);
    if (lastClip != clipBox) {
      frame_.commands.emplace_back(ClipCommand{clipBox});
      lastClip = clipBox;
    }
    if (const auto* image = dynamic_cast<const host::Image*>(g)) {
      Image(*image, *rect, clip);
    } else if (const auto* text = dynamic_cast<const host::Text*>(g)) {
      LayOutText(*text, ToTarget(rect->WorldRect(), screenHeight_, {1, 1}), scale_, engine_, measure_,
                 frame_.commands);
    }
  }
  if (lastClip && *lastClip) frame_.commands.emplace_back(ClipCommand{});
}

void Builder::Image(const host::Image& image, const host::UIRect& rect,
                    const std::optional<host::PixelRect>& clip) {
  const float fill = image.FillAmount();
  if (fill <= 0) return;
  const host::SpriteInfo* info = image.sprite.empty() ? nullptr : engine_.GetSprites().Find(image.sprite);
  const std::string_view file = info ? std::string_view(info->file) : std::string_view();
  const BoxF area = ToTarget(image.DrawnRect(rect, engine_.GetSprites()), screenHeight_, scale_);
  if (auto corners = TurnedCorners(rect, screenHeight_, scale_)) {
    Corners& c = *corners;
    if (!OnTarget(c, size_)) return;
    // The picture is held at its unturned size; a fill cuts the quad along its own width, as it does
    // the upright rect.
    c[1] = {c[0].x + (c[1].x - c[0].x) * fill, c[0].y + (c[1].y - c[0].y) * fill};
    c[2] = {c[3].x + (c[2].x - c[3].x) * fill, c[3].y + (c[2].y - c[3].y) * fill};
    frame_.commands.emplace_back(
        TurnedImageCommand{info != nullptr, file, c, {area.w, area.h}, fill, image.color});
    return;
  }
  // An image scrolled out of sight, or out of its mask, costs no picture.
  const BoxF shown = clip ? ToTarget(*clip, screenHeight_, scale_) : BoxF{0, 0, size_.x, size_.y};
  if (area.x > shown.x + shown.w || area.y > shown.y + shown.h || area.x + area.w < shown.x ||
      area.y + area.h < shown.y ||
      !OnTarget({PointF{area.x, area.y},
                 {area.x + area.w, area.y + area.h},
                 {area.x, area.y + area.h},
                 {area.x + area.w, area.y}},
                size_))
    return;
  frame_.commands.emplace_back(ImageCommand{info != nullptr, file, info ? info->size : host::Vec2{}, area,
                                            fill, image.slicedBorder, image.color});
}

}  // namespace

FrameCommands BuildFrame(host::Engine& engine, PointF targetSize, ParticleField& particles,
                         TextMeasure& measure) {
  return Builder(engine, targetSize, particles, measure).Build();
}

}  // namespace Tidewell::Platform
