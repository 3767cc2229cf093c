#include "platform/sdl/frame_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "host/capture.h"
#include "host/engine.h"
#include "platform/common/command_buffer.h"
#include "platform/sdl/quad.h"

namespace Tidewell::Platform {

namespace {

SDL_FRect ToSdl(BoxF b) {
  return {b.x, b.y, b.w, b.h};
}

std::array<SDL_FPoint, 4> ToSdl(const Corners& c) {
  return {SDL_FPoint{c[0].x, c[0].y}, SDL_FPoint{c[1].x, c[1].y}, SDL_FPoint{c[2].x, c[2].y},
          SDL_FPoint{c[3].x, c[3].y}};
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Older clangs do not deduce an aggregate's template arguments on their own.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A picture with a sliced border over `area`: rastered in its own proportions as large as it fits, its
// corners copied as they are and its edges and middle stretched between them, so the rounding of a
// frame or a pill keeps its shape on a rect of any shape.
void DrawSliced(SDL_Renderer& target, TextureCache& pictures, const ImageCommand& image, SDL_FRect area,
                host::Log& log) {
  const float border = image.slicedBorder;
  const SDL_Color color = ToSdlColor(image.color);
  const host::Vec2 size = image.spriteSize;
  const float aspect = size.y > 0 ? size.x / size.y : 1;
  const float height = std::min(area.w / aspect, area.h);
  const int rh = std::max(1, static_cast<int>(std::lround(height)));
  const int rw = std::max(1, static_cast<int>(std::lround(height * aspect)));
  const Picture picture = pictures.Get(std::string(image.file), {rw, rh}, log);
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

// The target is not owned and must outlive this object. texts_ is handed pictures_, which the
// header declares first so that it is built by then.
FrameRenderer::FrameRenderer(SDL_Renderer& target, std::filesystem::path assets)
    : target_(&target), pictures_(target, std::move(assets)), texts_(target, pictures_) {}

void FrameRenderer::Draw(host::Engine& engine) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(target_, &outW, &outH);
  texts_.SetEngine(engine);
  const FrameCommands frame =
      BuildFrame(engine, {static_cast<float>(outW), static_cast<float>(outH)}, particleField_, texts_);
  Paint(frame, engine.GetLog());
  if (keptCommands_) *keptCommands_ = EncodeFrame(frame);
  texts_.EndFrame();
  pictures_.EndFrame();
}

void FrameRenderer::Paint(const FrameCommands& frame, host::Log& log) {
  // Everything is placed in target pixels, so a copy lands on whole pixels of the target.
  SDL_RenderSetScale(target_, 1, 1);
  SDL_RenderSetClipRect(target_, nullptr);
  const SDL_Color clear = ToSdlColor(frame.clear);
  SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(target_);
  for (const DrawCommand& command : frame.commands) {
    std::visit(
        Overloaded{[&](const ClipCommand& c) { Clip(c); }, [&](const SpriteCommand& c) { Paint(c, log); },
                   [&](const ImageCommand& c) { Paint(c, log); },
                   [&](const TurnedImageCommand& c) { Paint(c, log); },
                   [&](const TextCommand& c) { texts_.Begin(c); },
                   [&](const TextRunCommand& c) { texts_.Draw(c); },
                   [&](const IconCommand& c) { texts_.Draw(c); },
                   [&](const ParticleCommand& c) { particles_.Draw(*target_, c); }},
        command);
  }
  SDL_RenderSetClipRect(target_, nullptr);
}

void FrameRenderer::Clip(const ClipCommand& clip) {
  if (!clip.rect) {
    SDL_RenderSetClipRect(target_, nullptr);
    return;
  }
  const BoxF& c = *clip.rect;
  const SDL_Rect ci{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                    static_cast<int>(std::ceil(c.x + c.w) - std::floor(c.x)),
                    static_cast<int>(std::ceil(c.y + c.h) - std::floor(c.y))};
  SDL_RenderSetClipRect(target_, &ci);
}

void FrameRenderer::Paint(const SpriteCommand& sprite, host::Log& log) {
  const std::string file(sprite.file);
  const std::array<SDL_FPoint, 4> corners = ToSdl(sprite.corners);
  const SDL_Color color = ToSdlColor(sprite.color);
  Picture picture;
  if (const auto upright = Upright(corners)) {
    // Mirrored pictures have rasters of their own, so every upright sprite is a plain copy.
    const SDL_Rect pixels = Snap(upright->rect);
    if (pixels.w <= 0 || pixels.h <= 0) return;
    // One far larger than the screen is drawn from the tiles of it the screen shows.
    if (!upright->mirrorX && !upright->mirrorY && pictures_.DrawTiled(file, upright->rect, color, log))
      return;
    picture = pictures_.Get(file, {pixels.w, pixels.h, upright->mirrorX, upright->mirrorY}, log);
    DrawRect(*target_, picture, upright->rect, {0, 0, 1, 1}, color);
  } else {
    auto length = [](SDL_FPoint a, SDL_FPoint b) {
      return static_cast<int>(std::lround(std::hypot(b.x - a.x, b.y - a.y)));
    };
    picture = pictures_.Get(file, {length(corners[0], corners[1]), length(corners[0], corners[3])}, log);
    DrawQuad(*target_, picture, corners, {0, 0, 1, 1}, color);
  }
  // A picture that should be there and is not shows as its rect with an outline, so a scene drawn
  // without its pictures still shows where everything is.
  if (!picture.texture && !file.empty()) DrawOutline(*target_, corners, sprite.color);
}

void FrameRenderer::Paint(const ImageCommand& image, host::Log& log) {
  const SDL_FRect area = ToSdl(image.area);
  const float fill = image.fill;
  const SDL_Color color = ToSdlColor(image.color);
  const std::string file(image.file);
  const SDL_Rect pixels = Snap(area);
  if (image.hasSprite && image.slicedBorder > 0 && fill >= 1) {
    DrawSliced(*target_, pictures_, image, area, log);
    return;
  }
  if (image.hasSprite && fill >= 1 && pictures_.DrawTiled(file, area, color, log)) return;
  const Picture picture = image.hasSprite && pixels.w > 0 && pixels.h > 0
                              ? pictures_.Get(file, {pixels.w, pixels.h}, log)
                              : Picture{};
  if (!picture.texture && pictures_.DrawFlat(Snap({area.x, area.y, area.w * fill, area.h}), color)) return;
  DrawRect(*target_, picture, {area.x, area.y, area.w * fill, area.h}, {0, 0, fill, 1}, color);
}

void FrameRenderer::Paint(const TurnedImageCommand& image, host::Log& log) {
  const int w = static_cast<int>(std::lround(image.size.x)), h = static_cast<int>(std::lround(image.size.y));
  const Picture picture =
      image.hasSprite && w > 0 && h > 0 ? pictures_.Get(std::string(image.file), {w, h}, log) : Picture{};
  DrawQuad(*target_, picture, ToSdl(image.corners), {0, 0, image.fill, 1}, ToSdlColor(image.color));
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
  // Put back before the result is checked, so a failed read also leaves the scale as it was.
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
  // The callback holds references to the engine and the renderer, so it must not stay behind once
  // they may go.
  engine_->GetCapture().SetRenderer({});
}

}  // namespace Tidewell::Platform
