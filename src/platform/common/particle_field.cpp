#include "platform/common/particle_field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/engine.h"

namespace Tidewell::Platform {

void ParticleField::Update(host::Engine& engine) {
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

void ParticleField::AddCommands(const std::function<PointF(host::Vec3)>& toPixels,
                                std::vector<DrawCommand>& out) const {
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / kLifeSeconds, 0.0f, 1.0f);
    // Slows as it spreads, grows a little and fades out.
    const float travel = p.age * (1 - t / 2);
    const host::Vec3 centre{p.position.x + p.velocity.x * travel, p.position.y + p.velocity.y * travel,
                            p.position.z};
    const float half = p.size * (1 + t) / 2;
    const Corners corners = {toPixels({centre.x - half, centre.y - half, centre.z}),
                             toPixels({centre.x + half, centre.y - half, centre.z}),
                             toPixels({centre.x + half, centre.y + half, centre.z}),
                             toPixels({centre.x - half, centre.y + half, centre.z})};
    host::Color c = p.color;
    c.a *= 1 - t;
    out.emplace_back(ParticleCommand{corners, c});
  }
}

}  // namespace Tidewell::Platform
