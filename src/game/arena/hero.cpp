#include "game/arena/hero.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/arena/play_area.h"
#include "game/arena/trash.h"
#include "game/flow/current_level.h"
#include "game/input/input_manager.h"
#include "game/presentation/character.h"
#include "game/presentation/character_type.h"
#include "game/progress/decorator.h"
#include "game/progress/snake_level.h"
#include "game/sound/sounds_system.h"
#include "host/object.h"
#include "host/prefs.h"
#include "host/render.h"
#include "host/time.h"

namespace Tidewell::Snake {

void Hero::CleanTrash() {
  SetTrash({});
}

void Hero::OnCreated() {
  CleanTrash();
  // Outside a snake level the top speed stays 0, so the hero never leaves its place.
  const std::shared_ptr<SnakeLevel> config = CurrentLevel::As<SnakeLevel>();
  if (!config) return;
  SetCharacter(config->characterType.get());
  const Character* figure = GetObject().GetComponentInChildren<Character>();
  const float m = figure ? figure->SpeedMultiplier : 1;
  MaxMoveSpeed = m * (speed * config->heroSpeed);
}

host::Vec3 Hero::GetInputDirection() {
  const InputManager* input = InputManager::Instance();
  if (!input) return {};
  const host::Vec3 d = input->Direction();
  return d.Length() > std::numeric_limits<float>::denorm_min() ? d.Normalized() : d;
}

void Hero::ContinueByAds() {
  Snake::ContinueByAds();
  graceLeft = continueGrace;
  cause = DeathCause::None;
  killer = nullptr;
}

void Hero::ShowFaint(bool faint) {
  const Character* figure = character.Get();
  if (!figure) return;
  for (host::SpriteRenderer* r : figure->GetObject().GetComponentsInChildren<host::SpriteRenderer>()) {
    host::Color c = r->GetColor();
    c.a = faint ? 0.3f : 1.0f;
    r->SetColor(c);
  }
}

void Hero::OnFrameTick() {
  Snake::OnFrameTick();
  // The grace runs as the hero moves, at the pace of its speed: it starts again from a stop and turns
  // slowly until it is up to speed, so what counts is the way it has come, as far as 1.5 s at full speed
  // would take it. The wait for the first steer after a continue keeps it whole.
  if (graceLeft > 0 && IsMoving() && MaxMoveSpeed > 0) {
    graceLeft -= GetTime().DeltaTime() * std::min(1.0f, moveSpeed / MaxMoveSpeed);
    constexpr float kBlinkPeriod = 0.2f;
    ShowFaint(graceLeft > 0 && std::fmod(graceLeft, kBlinkPeriod) > kBlinkPeriod / 2);
  }
  InputManager* input = InputManager::Instance();
  if (!input) return;
  input->SetTarget(GetObject());
  if (input->DoubleTapActivated()) ActivateBoost();
}

// The last step is taken before the stop, so the head ends where it hit rather than a frame short.
void Hero::Die(DeathCause why, host::Object* what) {
  if (moveSpeed > 0 && why != DeathCause::None) {
    cause = why;
    killer = what;
  }
  Hero::OnFrameTick();
  moveSpeed = 0;
}

void Hero::GameOver() {
  Die(DeathCause::None, nullptr);
}

DeathCause Hero::Classify(const host::Object& other, const SnakeSegment* segment) const {
  if (other.GetComponent<PlayAreaBoundary>()) return DeathCause::Wall;
  if (!segment) return DeathCause::Obstacle;
  // Walked link by link: the distance count cannot tell this hero's tail from another snake.
  for (const SnakeSegment* s = NextSegment(); s; s = s->NextSegment()) {
    if (s == segment) return DeathCause::Self;
  }
  return DeathCause::Monster;
}

void Hero::OnTriggerContact(host::Collider2D& other) {
  // The property Trash() hides the class of the same name inside a snake.
  auto* item = other.GetObject().GetComponentInParent<::Tidewell::Snake::Trash>();
  // A contact that began while the hero stood still never comes again, so trash under a waiting or
  // dead hero stays where it is.
  if (!item || moveSpeed <= 0) return;
  const TrashType type = item->Type();
  if (type != TrashType::Toxic || ToxicTrashIsFood(GetPrefs())) {
    if (SoundsSystem* sounds = SoundsSystem::Instance()) sounds->PlayTrashCollect();
    item->GetEaten();
    Grow(this, tailTemplate);
    TrashCounts counts = Trash();
    ++counts[static_cast<std::size_t>(TrashIndex(type))];
    SetTrash(counts);
    return;
  }
  if (Protected()) return;
  SetKilledByToxic(true);
  Die(DeathCause::Toxic, &item->GetObject());
}

void Hero::OnCollisionContact(host::Collider2D& other) {
  // Another snake's segment counts as lying past the whole of this chain, so a short hero slips through
  // monsters while a long one dies on them.
  const SnakeSegment* segment = other.GetObject().GetComponentInParent<SnakeSegment>();
  if (Protected() || (segment && DistanceTo(segment) < ignoredSegments)) return;
  host::Object& hit = segment ? segment->GetObject() : other.GetObject();
  Die(Classify(other.GetObject(), segment), &hit);
}

}  // namespace Tidewell::Snake
