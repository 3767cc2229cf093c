#pragma once

#include <string>
#include <vector>

#include "game/arena/hero.h"
#include "host/color.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/render.h"

namespace Tidewell::Snake {

// Shows a death where it happened, so a player sees what ended the run during the death pause: a short
// burst of particles at the head and the thing hit flashing. The edge of the area has no picture of its
// own to flash, so a bar is laid over it where the head met it. Children it makes go with its object.
class DeathFeedback : public host::Component {
 public:
  host::Ref<Hero> hero;
  // A plain picture the bar over the edge is drawn with.
  std::string barSprite;
  host::Color burstColor{1, 0.6f, 0.15f, 0.8f};
  host::Color flashColor{1, 0.2f, 0.15f, 1};
  // A ring of small sparks flung wide, so the thing hit still shows through it.
  float burstRate = 200;
  float burstSeconds = 0.1f;
  float burstParticleSize = 0.2f;
  float burstSpeed = 5;
  // Counted in unscaled time, so a pause over the death cannot leave the thing hit tinted.
  float flashSeconds = 1.5f;
  static constexpr float kFlashPeriod = 0.2f;

  void OnLateTick() override;
  void OnDisabled() override { Restore(); }

  // The bar over the edge while one is shown.
  host::Object* Bar() const { return bar.Get(); }
  bool Flashing() const { return flashLeft > 0; }

 private:
  void Begin(const Hero& dead);
  void PlaceBar(host::Vec3 head);
  // Every link of the monster `link` belongs to, head first; empty when it belongs to none.
  static std::vector<host::Object*> MonsterOf(const host::Object& link);
  void Tint(bool lit);
  void Restore();

  DeathCause shown = DeathCause::None;
  float flashLeft = 0;
  float burstLeft = 0;
  host::Ref<host::ParticleEffect> burst;
  host::Ref<host::Object> bar;
  struct Flashed {
    host::Ref<host::SpriteRenderer> renderer;
    host::Color color;
  };
  std::vector<Flashed> flashed;
};

}  // namespace Tidewell::Snake
