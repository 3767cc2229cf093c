#include "platform/sdl/particle_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/engine.h"
#include "platform/sdl/quad.h"

namespace Tidewell::Platform {

void ParticlePainter::Update(host::Engine& engine) {
  const double now = engine.GetTime().GameTime();
  for (Particle& p : particles_)
    p.age = static_cast<float>(now - p.born);
  std::erase_if(particles_, [](const Particle& p) { return p.age >= kLifeSeconds; });
  std::erase_if(emitters_, [](const Emitter& e) { return !e.effect.Get(); });

  std::uniform_real_distribution<float> angle(0, 2 * host::kPi);
  // Fractions of the effect's top speed.
  std::uniform_real_distribution<float> speed(0.4f, 1);
  for (host::ParticleEffect* effect : engine.FindAll<host::ParticleEffect>()) {
    auto it = std::find_if(emitters_.begin(), emitters_.end(),
                           [&](const Emitter& e) { return e.effect.Get() == effect; });
    if (it == emitters_.end()) {
      emitters_.push_back({effect, 0});
      it = emitters_.end() - 1;
    }
    // A fresh Play starts the count again.
    if (effect->EmittedCount() < it->seen) it->seen = 0;
    const host::Vec3 at = effect->GetObject().Position();
    // Drawn seldom (the runner draws only the frames it pictures), the count holds particles emitted
    // long ago; they came at the effect's rate up to its last emission, and only those of the last life
    // are still alive. Drawn every frame, what is new was born in that frame.
    const std::int64_t fresh = effect->EmittedCount() - it->seen;
    const double lastBorn = effect->LastEmissionTime();
    const double rate = std::max(effect->Rate(), 1.0f);
    const double span = lastBorn - (now - kLifeSeconds);
    const std::int64_t living =
        span <= 0 ? 0 : std::min(fresh, static_cast<std::int64_t>(std::ceil(span * rate)));
    for (std::int64_t i = 0; i < living; ++i) {
      const float a = angle(random_), s = speed(random_) * effect->particleSpeed;
      const double born = std::min(now, lastBorn - static_cast<double>(living - 1 - i) / rate);
      particles_.push_back({at,
                            {std::cos(a) * s, std::sin(a) * s},
                            born,
                            static_cast<float>(now - born),
                            effect->color,
                            effect->particleSize});
    }
    it->seen = effect->EmittedCount();
  }
}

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
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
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

void ParticlePainter::Draw(SDL_Renderer& renderer,
                           const std::function<SDL_FPoint(host::Vec3)>& toPixels) const {
  SDL_Texture* dot = particles_.empty() ? nullptr : Dot(renderer);
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / kLifeSeconds, 0.0f, 1.0f);
    // Slows as it spreads, grows a little and fades out.
    const float travel = p.age * (1 - t / 2);
    const host::Vec3 centre{p.position.x + p.velocity.x * travel, p.position.y + p.velocity.y * travel,
                            p.position.z};
    const float half = p.size * (1 + t) / 2;
    const std::array<SDL_FPoint, 4> corners = {toPixels({centre.x - half, centre.y - half, centre.z}),
                                               toPixels({centre.x + half, centre.y - half, centre.z}),
                                               toPixels({centre.x + half, centre.y + half, centre.z}),
                                               toPixels({centre.x - half, centre.y + half, centre.z})};
    host::Color c = p.color;
    c.a *= 1 - t;
    DrawQuad(renderer, {dot, false}, corners, {0, 0, 1, 1}, ToSdlColor(c));
  }
}

}  // namespace Tidewell::Platform
