#pragma once

#include <SDL.h>

#include <array>
#include <filesystem>

#include "platform/sdl/particle_painter.h"
#include "platform/sdl/text_painter.h"
#include "platform/sdl/texture_cache.h"

namespace host {
class Engine;
class Image;
}  // namespace host

namespace Tidewell::Platform {

// Draws what an engine's frame left onto one SDL renderer, a window's or a surface's alike: the world
// through the main camera (sprites in the registry's drawing order, then particles), then the interface
// canvases laid out at the engine's screen size, clipped by their masks. The screen size is the layout's
// size; a target of another size is scaled to fit.
class FrameRenderer {
 public:
  FrameRenderer(SDL_Renderer& target, std::filesystem::path assets);

  void Draw(host::Engine& engine);
  // Writes what the target holds now (the last Draw, before it is presented) as a PNG.
  bool SavePng(const std::filesystem::path& file) const;

  SDL_Renderer& Target() { return *target_; }
  // While set, each Draw adds where every text went (TextPainter::SetRecord).
  void RecordTexts(std::vector<TextPainter::Drawn>* record) { texts_.SetRecord(record); }
  const TextureCache& Pictures() const { return pictures_; }

 private:
  void DrawWorld(host::Engine& engine);
  void DrawInterface(host::Engine& engine);
  // An interface image turned by its element or one above it, over its turned corners (target pixels);
  // `size` is its unturned size there.
  void DrawTurnedImage(host::Engine& engine, const host::Image& image, std::array<SDL_FPoint, 4> corners,
                       SDL_FPoint size);
  // Whether any of the quad can be seen; what the camera does not see costs nothing more.
  bool OnTarget(const std::array<SDL_FPoint, 4>& corners) const;

  SDL_Renderer* target_;
  TextureCache pictures_;
  TextPainter texts_;
  ParticlePainter particles_;
  // This frame's target size in pixels, and target pixels to a layout pixel.
  SDL_FPoint size_{1, 1}, scale_{1, 1};
};

// While it lives, the engine's screen captures draw the model as it is at that moment and write it
// through the renderer. Make it after both and let it go before either.
class CaptureHook {
 public:
  CaptureHook(host::Engine& engine, FrameRenderer& renderer);
  ~CaptureHook();
  CaptureHook(const CaptureHook&) = delete;
  CaptureHook& operator=(const CaptureHook&) = delete;

 private:
  host::Engine* engine_;
};

}  // namespace Tidewell::Platform
