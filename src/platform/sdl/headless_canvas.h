#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/screen_size.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_library.h"

namespace Tidewell::Platform {

// An off-screen picture the frame renderer draws into with SDL's software renderer: no display or video
// driver is involved, so tests and the headless runner see exactly what the window would show.
class HeadlessCanvas {
 public:
  // None, with `error` set, when SDL cannot make the surface or its renderer.
  static std::unique_ptr<HeadlessCanvas> Create(int width, int height, std::filesystem::path assets,
                                                std::string& error);

  FrameRenderer& Renderer() { return *frame_; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  // The colour at a pixel counted from the top left, as last drawn.
  SDL_Color PixelAt(int x, int y) const;

 private:
  HeadlessCanvas() = default;

  // Declared in the order they are needed, so they are let go in the reverse one.
  std::unique_ptr<SdlLibrary> library_;
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<FrameRenderer> frame_;
};

}  // namespace Tidewell::Platform
