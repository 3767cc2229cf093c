#include "platform/sdl/frame_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/camera.h"
#include "host/capture.h"
#include "host/engine.h"
#include "host/render.h"
#include "host/ui.h"
#include "platform/sdl/quad.h"

namespace Tidewell::Platform {

namespace {

// Layout pixels have their origin at the bottom left; the target's at the top left, `scale` target
// pixels to a layout pixel.
SDL_FRect ToTarget(const host::PixelRect& r, float screenHeight, SDL_FPoint scale) {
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

// The corners of an element as drawn, in target pixels and DrawQuad's order, when it or an element above
// it is turned: each turn goes about that element's own pivot, innermost first, as the layout places
// every rect unturned in its parent's space. None when nothing turns it, the common case, which stays
// on the upright path.
std::optional<std::array<SDL_FPoint, 4>> TurnedCorners(const host::UIRect& rect, float screenHeight,
                                                       SDL_FPoint scale) {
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
  auto pixel = [&](host::Vec2 p) { return SDL_FPoint{p.x * scale.x, (screenHeight - p.y) * scale.y}; };
  return std::array<SDL_FPoint, 4>{pixel(c[0]), pixel(c[3]), pixel(c[2]), pixel(c[1])};
}

// A picture with a sliced border over `area`: rastered in its own proportions as large as it fits, its
// corners copied as they are and its edges and middle stretched between them, so the rounding of a
// frame or a pill keeps its shape on a rect of any shape.
void DrawSliced(SDL_Renderer& target, TextureCache& pictures, const host::SpriteInfo& info, float border,
                SDL_FRect area, SDL_Color color, host::Log& log) {
  const float aspect = info.size.y > 0 ? info.size.x / info.size.y : 1;
  const float height = std::min(area.w / aspect, area.h);
  const int rh = std::max(1, static_cast<int>(std::lround(height)));
  const int rw = std::max(1, static_cast<int>(std::lround(height * aspect)));
  const Picture picture = pictures.Get(info.file, {rw, rh}, log);
  const float b = border * static_cast<float>(std::min(rw, rh));
  const float bu = b / static_cast<float>(rw), bv = b / static_cast<float>(rh);
  const float xs[4] = {area.x, area.x + b, area.x + area.w - b, area.x + area.w};
  const float ys[4] = {area.y, area.y + b, area.y + area.h - b, area.y + area.h};
  const float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {0, bv, 1 - bv, 1};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      DrawRect(target, picture, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
               {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
    }
  }
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer& target, std::filesystem::path assets)
    : target_(&target), pictures_(target, std::move(assets)), texts_(target, pictures_) {}

void FrameRenderer::Draw(host::Engine& engine) {
  const host::Screen& screen = engine.GetScreen();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(target_, &outW, &outH);
  // Everything is placed in target pixels here, so a copy lands on whole pixels of the target.
  SDL_RenderSetScale(target_, 1, 1);
  size_ = {static_cast<float>(outW), static_cast<float>(outH)};
  scale_ = {size_.x / static_cast<float>(screen.Width()), size_.y / static_cast<float>(screen.Height())};
  SDL_RenderSetClipRect(target_, nullptr);

  const host::Camera* camera = engine.GetScreen().MainCamera();
  const SDL_Color clear = ToSdlColor(camera ? camera->background : host::Color::Black());
  SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(target_);

  DrawWorld(engine);
  DrawInterface(engine);
  texts_.EndFrame();
  pictures_.EndFrame();
}

void FrameRenderer::DrawWorld(host::Engine& engine) {
  particles_.Update(engine);
  const host::Camera* camera = engine.GetScreen().MainCamera();
  if (!camera) return;
  const float screenHeight = static_cast<float>(engine.GetScreen().Height());
  auto toPixels = [&](host::Vec3 world) {
    const host::Vec3 s = camera->WorldToScreen(world);
    return SDL_FPoint{s.x * scale_.x, (screenHeight - s.y) * scale_.y};
  };

  for (const host::SpriteRenderer* r : engine.GetSprites().DrawList()) {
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
    const std::array<SDL_FPoint, 4> corners = {corner(left, bottom), corner(right, bottom),
                                               corner(right, top), corner(left, top)};
    if (!OnTarget(corners)) continue;
    const SDL_Color color = ToSdlColor(r->GetColor());
    Picture picture;
    if (const auto upright = Upright(corners)) {
      // Mirrored pictures have rasters of their own, so every upright sprite is a plain copy.
      const SDL_Rect pixels = Snap(upright->rect);
      if (pixels.w <= 0 || pixels.h <= 0) continue;
      // One far larger than the screen is drawn from the tiles of it the screen shows.
      if (!upright->mirrorX && !upright->mirrorY &&
          pictures_.DrawTiled(info.file, upright->rect, color, engine.GetLog()))
        continue;
      picture =
          pictures_.Get(info.file, {pixels.w, pixels.h, upright->mirrorX, upright->mirrorY}, engine.GetLog());
      DrawRect(*target_, picture, upright->rect, {0, 0, 1, 1}, color);
    } else {
      auto length = [](SDL_FPoint a, SDL_FPoint b) {
        return static_cast<int>(std::lround(std::hypot(b.x - a.x, b.y - a.y)));
      };
      picture = pictures_.Get(info.file, {length(corners[0], corners[1]), length(corners[0], corners[3])},
                              engine.GetLog());
      DrawQuad(*target_, picture, corners, {0, 0, 1, 1}, color);
    }
    // A picture that should be there and is not shows as its rect with an outline, so a scene drawn
    // without its pictures still shows where everything is.
    if (!picture.texture && !info.file.empty()) DrawOutline(*target_, corners, r->GetColor());
  }
  particles_.Draw(*target_, toPixels);
}

bool FrameRenderer::OnTarget(const std::array<SDL_FPoint, 4>& corners) const {
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const SDL_FPoint& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return maxX >= 0 && maxY >= 0 && minX <= size_.x && minY <= size_.y;
}

void FrameRenderer::DrawInterface(host::Engine& engine) {
  const float screenHeight = static_cast<float>(engine.GetScreen().Height());
  for (host::Graphic* g : engine.GetInterface().VisibleGraphics()) {
    const auto* rect = g->GetObject().GetComponent<host::UIRect>();
    if (!rect) continue;
    const auto clip = MaskRect(g->GetObject());
    if (clip) {
      if (clip->Width() <= 0 || clip->Height() <= 0) continue;
      const SDL_FRect c = ToTarget(*clip, screenHeight, scale_);
      const SDL_Rect ci{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                        static_cast<int>(std::ceil(c.x + c.w) - std::floor(c.x)),
                        static_cast<int>(std::ceil(c.y + c.h) - std::floor(c.y))};
      SDL_RenderSetClipRect(target_, &ci);
    } else {
      SDL_RenderSetClipRect(target_, nullptr);
    }

    if (const auto* image = dynamic_cast<const host::Image*>(g)) {
      const float fill = image->FillAmount();
      if (fill <= 0) continue;
      const SDL_FRect area = ToTarget(image->DrawnRect(*rect, engine.GetSprites()), screenHeight, scale_);
      if (const auto turned = TurnedCorners(*rect, screenHeight, scale_)) {
        DrawTurnedImage(engine, *image, *turned, {area.w, area.h});
        continue;
      }
      // An image scrolled out of sight, or out of its mask, costs no picture.
      const SDL_FRect shown =
          clip ? ToTarget(*clip, screenHeight, scale_) : SDL_FRect{0, 0, size_.x, size_.y};
      if (area.x > shown.x + shown.w || area.y > shown.y + shown.h || area.x + area.w < shown.x ||
          area.y + area.h < shown.y ||
          !OnTarget({SDL_FPoint{area.x, area.y},
                     {area.x + area.w, area.y + area.h},
                     {area.x, area.y + area.h},
                     {area.x + area.w, area.y}}))
        continue;
      const SDL_Rect pixels = Snap(area);
      const host::SpriteInfo* info =
          image->sprite.empty() ? nullptr : engine.GetSprites().Find(image->sprite);
      if (info && image->slicedBorder > 0 && fill >= 1) {
        DrawSliced(*target_, pictures_, *info, image->slicedBorder, area, ToSdlColor(image->color),
                   engine.GetLog());
        continue;
      }
      if (info && fill >= 1 &&
          pictures_.DrawTiled(info->file, area, ToSdlColor(image->color), engine.GetLog()))
        continue;
      const Picture picture = info && pixels.w > 0 && pixels.h > 0
                                  ? pictures_.Get(info->file, {pixels.w, pixels.h}, engine.GetLog())
                                  : Picture{};
      if (!picture.texture &&
          pictures_.DrawFlat(Snap({area.x, area.y, area.w * fill, area.h}), ToSdlColor(image->color)))
        continue;
      DrawRect(*target_, picture, {area.x, area.y, area.w * fill, area.h}, {0, 0, fill, 1},
               ToSdlColor(image->color));
    } else if (const auto* text = dynamic_cast<const host::Text*>(g)) {
      texts_.Draw(*text, ToTarget(rect->WorldRect(), screenHeight, {1, 1}), scale_, engine);
    }
  }
  SDL_RenderSetClipRect(target_, nullptr);
}

void FrameRenderer::DrawTurnedImage(host::Engine& engine, const host::Image& image,
                                    std::array<SDL_FPoint, 4> corners, SDL_FPoint size) {
  if (!OnTarget(corners)) return;
  const float fill = image.FillAmount();
  // The picture is held at its unturned size; a fill cuts the quad along its own width, as it does the
  // upright rect.
  corners[1] = {corners[0].x + (corners[1].x - corners[0].x) * fill,
                corners[0].y + (corners[1].y - corners[0].y) * fill};
  corners[2] = {corners[3].x + (corners[2].x - corners[3].x) * fill,
                corners[3].y + (corners[2].y - corners[3].y) * fill};
  const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
  const host::SpriteInfo* info = image.sprite.empty() ? nullptr : engine.GetSprites().Find(image.sprite);
  const Picture picture =
      info && w > 0 && h > 0 ? pictures_.Get(info->file, {w, h}, engine.GetLog()) : Picture{};
  DrawQuad(*target_, picture, corners, {0, 0, fill, 1}, ToSdlColor(image.color));
}

bool FrameRenderer::SavePng(const std::filesystem::path& file) const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(target_, &w, &h) != 0) return false;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return false;
  // The scale set for drawing would make the read cover only part of the target.
  float sx = 1, sy = 1;
  SDL_RenderGetScale(target_, &sx, &sy);
  SDL_RenderSetScale(target_, 1, 1);
  const int read =
      SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
  SDL_RenderSetScale(target_, sx, sy);
  if (read != 0) return false;
  return IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

CaptureHook::CaptureHook(host::Engine& engine, FrameRenderer& renderer) : engine_(&engine) {
  engine.GetCapture().SetRenderer([&engine, &renderer](const std::filesystem::path& file) {
    renderer.Draw(engine);
    return renderer.SavePng(file);
  });
}

CaptureHook::~CaptureHook() {
  engine_->GetCapture().SetRenderer({});
}

}  // namespace Tidewell::Platform
