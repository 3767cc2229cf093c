/*
 * Draws each particle as a tinted quad over one round dot texture, which is built in memory on
 * first use and kept for later draws.
 */
#include "platform/sdl/particle_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/quad.h"

namespace Tidewell::Platform {

// A texture belongs to the renderer that made it, so a different renderer gets a new dot in place
// of the old one. If creation fails, dot_ stays empty and the next draw tries again.
SDL_Texture* ParticlePainter::Dot(SDL_Renderer& renderer) const {
  if (dot_ && dotOwner_ == &renderer) return dot_.get();
  dot_.reset(
      SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kDotPixels, kDotPixels));
  dotOwner_ = &renderer;
  if (!dot_) return nullptr;
  // White, so the particle's colour tints it; solid in the middle and soft at the rim.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kDotPixels * kDotPixels * 4));
  const float r = kDotPixels / 2.0f;
  for (int y = 0; y < kDotPixels; ++y) {
    for (int x = 0; x < kDotPixels; ++x) {
      // Distance of the pixel's centre from the middle, as a share of the radius.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      // Solid up to 0.65 of the radius, about half at 0.825 and clear from 1 on. The clamp matters
      // in the corners, where d reaches about 1.37.
      const float alpha = std::clamp((1 - d) / 0.35f, 0.0f, 1.0f);
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kDotPixels + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  }
  SDL_UpdateTexture(dot_.get(), nullptr, pixels.data(), kDotPixels * 4);
  SDL_SetTextureBlendMode(dot_.get(), SDL_BLENDMODE_BLEND);
  return dot_.get();
}

void ParticlePainter::Draw(SDL_Renderer& renderer, const ParticleCommand& particle) const {
  const Corners& c = particle.corners;
  const std::array<SDL_FPoint, 4> corners = {SDL_FPoint{c[0].x, c[0].y}, SDL_FPoint{c[1].x, c[1].y},
                                             SDL_FPoint{c[2].x, c[2].y}, SDL_FPoint{c[3].x, c[3].y}};
  DrawQuad(renderer, {Dot(renderer), false}, corners, {0, 0, 1, 1}, ToSdlColor(particle.color));
}

}  // namespace Tidewell::Platform
