#include "game/arena/hero.h"

#include <limits>

#include "game/arena/trash.h"
#include "game/flow/snake_level_controller.h"
#include "game/input/input_manager.h"
#include "game/presentation/character.h"
#include "game/progress/character_type.h"
#include "game/sound/sounds_system.h"
#include "host/object.h"
#include "host/prefs.h"

namespace Tidewell::Snake {
namespace {
// Written by the recycling plant when the Toxic item is unlocked; from then on toxic trash is food.
constexpr const char* kToxicUnlockedKey = "Toxic.Unlocked";
}  // namespace

void Hero::CleanTrash() {
  SetTrash({});
}

void Hero::OnCreated() {
  CleanTrash();
  // Outside a snake level the top speed stays 0, so the hero never leaves its place.
  const std::shared_ptr<SnakeLevel> config = SnakeLevelController::Config();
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

void Hero::OnFrameTick() {
  Snake::OnFrameTick();
  InputManager* input = InputManager::Instance();
  if (!input) return;
  input->SetTarget(GetObject());
  if (input->DoubleTapActivated()) ActivateBoost();
}

// The last step is taken before the stop, so the head ends where it hit rather than a frame short.
void Hero::Die() {
  Hero::OnFrameTick();
  moveSpeed = 0;
}

void Hero::GameOver() {
  Die();
}

void Hero::OnTriggerContact(host::Collider2D& other) {
  // The property Trash() hides the class of the same name inside a snake.
  auto* item = other.GetObject().GetComponentInParent<::Tidewell::Snake::Trash>();
  // A contact that began while the hero stood still never comes again, so trash under a waiting or
  // dead hero stays where it is.
  if (!item || moveSpeed <= 0) return;
  const TrashType type = item->Type();
  if (type != TrashType::Toxic || GetPrefs().GetInt(kToxicUnlockedKey, 0) == 1) {
    if (SoundsSystem* sounds = SoundsSystem::Instance()) sounds->PlayTrashCollect();
    item->GetEaten();
    Grow(this, tailTemplate);
    TrashCounts counts = Trash();
    ++counts[static_cast<std::size_t>(TrashIndex(type))];
    SetTrash(counts);
    return;
  }
  SetKilledByToxic(true);
  Die();
}

void Hero::OnCollisionContact(host::Collider2D& other) {
  // Another snake's segment counts as lying past the whole of this chain, so a short hero slips through
  // monsters while a long one dies on them.
  const SnakeSegment* segment = other.GetObject().GetComponentInParent<SnakeSegment>();
  if (segment && DistanceTo(segment) < ignoredSegments) return;
  Die();
}

}  // namespace Tidewell::Snake
