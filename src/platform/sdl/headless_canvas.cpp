/*
 * Sets up a software renderer over a 32-bit surface in memory, so frames can be drawn without a
 * window and read back pixel by pixel.
 */
#include "platform/sdl/headless_canvas.h"

namespace Tidewell::Platform {

std::unique_ptr<HeadlessCanvas> HeadlessCanvas::Create(int width, int height, std::filesystem::path assets,
                                                       std::string& error) {
  std::unique_ptr<HeadlessCanvas> c(new HeadlessCanvas());
  c->library_ = std::make_unique<SdlLibrary>(SdlLibrary::Video::No);
  if (!c->library_->Ok()) {
    error = "cannot start SDL_ttf: " + c->library_->Error();
    return nullptr;
  }
  c->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  // Skipped when there is no surface, so the one check below covers both failures and SDL's error
  // text fits either.
  if (c->surface_) c->renderer_.reset(SDL_CreateSoftwareRenderer(c->surface_.get()));
  if (!c->renderer_) {
    error = std::string("cannot make an off-screen picture: ") + SDL_GetError();
    return nullptr;
  }
  c->frame_ = std::make_unique<FrameRenderer>(*c->renderer_, std::move(assets));
  return c;
}

SDL_Color HeadlessCanvas::PixelAt(int x, int y) const {
  // SDL may batch drawing commands, so they are flushed before the memory is read.
  SDL_RenderFlush(renderer_.get());
  // Outside the picture the answer is transparent black.
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  // Rows are pitch bytes apart, which may be more than width * 4.
  const auto* row =
      static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
  SDL_Color c;
  SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace Tidewell::Platform
