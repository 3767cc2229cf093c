#include "game/arena/eat_feedback.h"

#include <algorithm>

#include "game/arena/snake.h"
#include "host/camera.h"
#include "host/engine.h"
#include "host/object.h"
#include "host/render.h"
#include "host/time.h"
#include "host/ui.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Snake {

namespace {

// Particles of a pop live about this long after the burst; its object goes when they have.
constexpr float kPopLife = 1.0f;
// Over the play area, under every interface: a popup or a bar always covers the labels.
constexpr int kCanvasOrder = -50;

}  // namespace

void EatFeedback::OnCreated() {
  host::Object& canvas = GetObject().CreateChild("BiteLabels");
  canvas.AddComponent<host::Canvas>().sortOrder = kCanvasOrder;
  canvas.AddComponent<host::UIRect>();
  canvas_ = canvas;
}

host::Color EatFeedback::ColorOf(TrashType kind) const {
  const auto i = static_cast<std::size_t>(TrashIndex(kind));
  return i < kindColors.size() ? kindColors[i] : host::Color::White();
}

void EatFeedback::OnLateTick() {
  const Snake* s = snake.Get();
  if (!s) return;
  const auto& counts = s->Trash();
  if (!watching_) {
    // What the snake had before it is watched was not eaten now.
    seen_ = counts;
    watching_ = true;
  }
  for (int k = 0; k < kTrashKinds; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // A count that fell (a new run, a cleared wallet) is only taken as the new start.
    if (counts[i] > seen_[i]) Bite(TrashFromIndex(k), s->GetObject().Position());
    seen_[i] = counts[i];
  }

  // A run that stops (a death, a pause, a popup over it) takes its labels with it: they would only
  // fade out under whatever now has the player's eye.
  if (!s->IsMoving() || GetTime().TimeScale() <= 0) ClearLabels();

  const float dt = GetEngine().GetTime().UnscaledDeltaTime();
  const host::Camera* camera = host::Camera::Main(GetEngine());
  for (Rising& r : rising_) {
    r.age += dt;
    host::Object* o = r.object.Get();
    if (!o) continue;
    const float u = riseSeconds > 0 ? r.age / riseSeconds : 1;
    if (u >= 1 || !camera) {
      o->Destroy();
      r.object.Reset();
      continue;
    }
    const host::Vec3 screen = camera->WorldToScreen(r.world);
    // Quick off the mark, slowing as it goes; it fades over the second half.
    const float rise = 1 - (1 - u) * (1 - u);
    if (auto* rect = o->GetComponent<host::UIRect>())
      rect->SetWorldPivot({screen.x, screen.y + risePixels * rise});
    if (auto* text = o->GetComponent<host::Text>()) text->color.a = u < 0.5f ? 1 : 2 * (1 - u);
  }
  std::erase_if(rising_, [](const Rising& r) { return !r.object; });

  for (Pop& p : pops_) {
    p.age += GetTime().DeltaTime();
    host::Object* o = p.object.Get();
    if (!o) continue;
    if (p.age >= popSeconds) {
      if (auto* effect = o->GetComponent<host::ParticleEffect>()) effect->Stop();
    }
    if (p.age >= kPopLife) {
      o->Destroy();
      p.object.Reset();
    }
  }
  std::erase_if(pops_, [](const Pop& p) { return !p.object; });
}

void EatFeedback::Bite(TrashType kind, host::Vec3 at) {
  const host::Color color = ColorOf(kind);

  host::Object& pop = GetObject().CreateChild("BitePop");
  pop.SetPosition(at);
  auto& effect = pop.AddComponent<host::ParticleEffect>(popRate);
  effect.color = color;
  effect.particleSize = popSize;
  effect.particleSpeed = popSpeed;
  effect.Play();
  pops_.push_back({pop, 0});

  host::Object* canvas = canvas_.Get();
  if (!canvas) return;
  host::Object& label = canvas->CreateChild("PlusOne");
  label.AddComponent<host::UIRect>().Pin(
      {0, 0}, {static_cast<float>(fontSize) * 3, static_cast<float>(fontSize) * 1.5f});
  auto& text = label.AddComponent<host::Text>("<b>+1</b>");
  text.fontSize = fontSize;
  text.color = color;
  text.raycastTarget = false;
  rising_.push_back({label, at, 0});
  if (const host::Camera* camera = host::Camera::Main(GetEngine())) {
    const host::Vec3 screen = camera->WorldToScreen(at);
    label.GetComponent<host::UIRect>()->SetWorldPivot({screen.x, screen.y});
  }
}

void EatFeedback::ClearLabels() {
  for (Rising& r : rising_) {
    if (auto* o = r.object.Get()) o->Destroy();
  }
  rising_.clear();
}

void EatFeedback::OnDisabled() {
  ClearLabels();
  watching_ = false;
}

}  // namespace Tidewell::Snake
