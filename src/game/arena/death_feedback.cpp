#include "game/arena/death_feedback.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "host/engine.h"
#include "host/time.h"

namespace Tidewell::Snake {

namespace {

// The bar over the edge: long enough to catch the eye beside the head, thick enough to read as a wall.
constexpr float kBarLength = 3;
constexpr float kBarThickness = 0.5f;
// In front of the arena and the snakes on it.
constexpr float kFrontDepth = -0.5f;

}  // namespace

void DeathFeedback::OnLateTick() {
  const Hero* h = hero.Get();
  const DeathCause cause = h ? h->Cause() : DeathCause::None;
  // A continue clears the cause; the next death is shown afresh.
  if (cause != shown) {
    Restore();
    shown = cause;
    if (cause != DeathCause::None) Begin(*h);
  }

  if (burstLeft > 0) {
    burstLeft -= GetTime().DeltaTime();
    if (burstLeft <= 0) {
      if (host::ParticleEffect* effect = burst.Get()) effect->Stop();
    }
  }
  if (flashLeft > 0) {
    flashLeft -= GetTime().UnscaledDeltaTime();
    if (flashLeft <= 0) {
      Restore();
      return;
    }
    // Lit first, from the moment of the hit.
    Tint(std::fmod(flashSeconds - flashLeft, kFlashPeriod) < kFlashPeriod / 2);
  }
}

void DeathFeedback::Begin(const Hero& dead) {
  const host::Vec3 head = dead.GetObject().Position();
  host::ParticleEffect* effect = burst.Get();
  if (!effect) {
    effect = &GetObject().CreateChild("DeathBurst").AddComponent<host::ParticleEffect>(burstRate);
    burst = effect;
  }
  effect->color = burstColor;
  effect->particleSize = burstParticleSize;
  effect->particleSpeed = burstSpeed;
  effect->GetObject().SetPosition({head.x, head.y, kFrontDepth});
  effect->Stop();
  effect->Play();
  burstLeft = burstSeconds;

  flashed.clear();
  if (dead.Cause() == DeathCause::Wall) {
    PlaceBar(head);
  } else if (host::Object* hit = dead.KilledBy()) {
    // A monster flashes whole, head and body, though only one of its links was hit.
    std::vector<host::Object*> parts =
        dead.Cause() == DeathCause::Monster ? MonsterOf(*hit) : std::vector<host::Object*>{};
    if (parts.empty()) parts.push_back(hit);
    for (host::Object* part : parts) {
      for (host::SpriteRenderer* r : part->GetComponentsInChildren<host::SpriteRenderer>())
        flashed.push_back({r, r->GetColor()});
    }
  }
  flashLeft = flashSeconds;
  Tint(true);
}

std::vector<host::Object*> DeathFeedback::MonsterOf(const host::Object& link) {
  std::vector<host::Object*> parts;
  const MonsterSpawner* spawner = MonsterSpawner::Instance();
  const auto* hit = link.GetComponent<SnakeSegment>();
  if (!spawner || !hit) return parts;
  for (const host::Ref<host::Object>& m : spawner->monsters) {
    host::Object* o = m.Get();
    const auto* head = o ? o->GetComponent<SnakeSegment>() : nullptr;
    parts.clear();
    bool found = false;
    for (const SnakeSegment* s = head; s; s = s->NextSegment()) {
      parts.push_back(&s->GetObject());
      found = found || s == hit;
    }
    if (found) return parts;
  }
  parts.clear();
  return parts;
}

void DeathFeedback::PlaceBar(host::Vec3 head) {
  const PlayArea* area = PlayArea::Instance();
  if (!area || barSprite.empty()) return;
  // Top-left, top-right, bottom-right, bottom-left: the area's box.
  const std::array<host::Vec2, 4> c = area->GetCorners();
  const float left = c[0].x, right = c[1].x, top = c[0].y, bottom = c[2].y;
  const std::array<float, 4> away = {head.x - left, right - head.x, top - head.y, head.y - bottom};
  const auto nearest = std::min_element(away.begin(), away.end()) - away.begin();
  const bool upright = nearest < 2;
  // Just inside the edge: the camera stops at the edge, so a bar across it would be half out of view.
  const float in = kBarThickness / 2;
  const host::Vec3 at = upright ? host::Vec3{nearest == 0 ? left + in : right - in, head.y, kFrontDepth}
                                : host::Vec3{head.x, nearest == 2 ? top - in : bottom + in, kFrontDepth};

  host::Object* o = bar.Get();
  if (!o) {
    o = &GetObject().CreateChild("WallFlash");
    o->AddComponent<host::SpriteRenderer>(barSprite);
    bar = *o;
  }
  o->SetActive(true);
  o->SetPosition(at);
  o->SetLocalScale(upright ? host::Vec3{kBarThickness, kBarLength, 1}
                           : host::Vec3{kBarLength, kBarThickness, 1});
  if (host::SpriteRenderer* r = o->GetComponent<host::SpriteRenderer>()) flashed.push_back({r, flashColor});
}

void DeathFeedback::Tint(bool lit) {
  for (const Flashed& f : flashed) {
    host::SpriteRenderer* r = f.renderer.Get();
    if (!r) continue;
    // The bar is the flash itself: it blinks between its colour and clear.
    if (bar && &r->GetObject() == bar.Get()) {
      host::Color c = flashColor;
      c.a = lit ? flashColor.a : 0.35f;
      r->SetColor(c);
    } else {
      r->SetColor(lit ? flashColor : f.color);
    }
  }
}

void DeathFeedback::Restore() {
  for (const Flashed& f : flashed) {
    host::SpriteRenderer* r = f.renderer.Get();
    if (r && !(bar && &r->GetObject() == bar.Get())) r->SetColor(f.color);
  }
  flashed.clear();
  flashLeft = 0;
  if (host::Object* o = bar.Get()) o->SetActive(false);
}

}  // namespace Tidewell::Snake
