#pragma once

#include <SDL.h>

#include "platform/common/frame_commands.h"
#include "platform/sdl/sdl_handles.h"

namespace Tidewell::Platform {

// Draws particles as soft round dots from one small white picture the particle's colour tints.
class ParticlePainter {
 public:
  void Draw(SDL_Renderer& renderer, const ParticleCommand& particle) const;

  // Pixels across the dot picture every particle is drawn with.
  static constexpr int kDotPixels = 32;

 private:
  // Made on the first draw, for the renderer it is drawn on.
  SDL_Texture* Dot(SDL_Renderer& renderer) const;
  mutable TexturePtr dot_;
  mutable SDL_Renderer* dotOwner_ = nullptr;
};

}  // namespace Tidewell::Platform
