#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "host/math.h"
#include "host/ref.h"
#include "host/render.h"
#include "platform/common/frame_commands.h"

namespace host {
class Engine;
}

namespace Tidewell::Platform {

// The particles of the scene's effects. The model only counts what an effect has emitted; each newly
// counted particle is born here at the effect's place, in its colour and size, and drifts outward and
// fades over its life in game time, so a paused game freezes them and switching emission off stops new
// ones at once. The field's own random source keeps drawing from touching the game's.
class ParticleField {
 public:
  // Takes in the particles emitted since the last call and ages the rest.
  void Update(host::Engine& engine);
  // One dot per living particle; `toPixels` maps a world point to target pixels.
  void AddCommands(const std::function<PointF(host::Vec3)>& toPixels, std::vector<DrawCommand>& out) const;

  std::size_t LiveCount() const { return particles_.size(); }

  static constexpr float kLifeSeconds = 0.6f;

 private:
  struct Emitter {
    host::Ref<host::ParticleEffect> effect;
    std::int64_t seen = 0;
  };
  struct Particle {
    host::Vec3 position;
    host::Vec2 velocity;
    double born = 0;
    float age = 0;
    host::Color color;
    float size = 0.3f;  // world units across at birth
  };
  std::vector<Emitter> emitters_;
  std::vector<Particle> particles_;
  std::minstd_rand random_{12345};
};

}  // namespace Tidewell::Platform
