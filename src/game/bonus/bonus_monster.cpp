#include "game/bonus/bonus_monster.h"

#include <algorithm>
#include <cmath>

#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_trash.h"
#include "game/sound/sounds_system.h"
#include "host/engine.h"
#include "host/random.h"
#include "host/time.h"

namespace Tidewell::Snake {
namespace {

constexpr const char* kEat = "Eat";
constexpr const char* kRandom = "Random";
// The lean of the rocking in degrees and the swell of the breathing, at their peaks.
constexpr float kRockDegrees = 3;
constexpr float kBreath = 0.05f;

}  // namespace

host::Vec3 BonusMonster::MouthPosition() const {
  if (const host::Object* mouth = trashDestination.Get()) return mouth->Position();
  return GetObject().Position();
}

bool BonusMonster::IsEating() const {
  const FrameAnimationPlayer* player = eatAnimation.Get();
  return player && player->playing && player->animation == kEat;
}

// Frame count over frame rate: 12 frames at 24 per second last 0.5 seconds. A rate of zero is
// passed over, as it would divide by zero.
std::optional<float> BonusMonster::EatLength() const {
  const FrameAnimationPlayer* player = eatAnimation.Get();
  if (!player || !player->character) return std::nullopt;
  for (const FrameAnimation& a : player->character->animations) {
    if (a.name == kEat && a.framesPerSecond > 0) return static_cast<float>(a.frameCount) / a.framesPerSecond;
  }
  return std::nullopt;
}

void BonusMonster::OnFirstActive() {
  host::Random& random = GetRandom();
  // Drawn per monster, so that a group does not sway in step. A period of 1.3 makes one full sway
  // last about 4.8 seconds, 1.9 about 3.3.
  period = random.Range(1.3f, 1.9f);
  offset = random.Range(0.0f, 5.0f);
  if (!selectionEffect) selectionEffect = GetObject().GetComponentInChildren<host::ParticleEffect>(true);
  if (host::ParticleEffect* effect = selectionEffect.Get()) effect->SetEmitting(false);
  randomAnimationCooldown = random.Range(RandomAnimationMinInterval, RandomAnimationMaxInterval);
  angle = host::kPi;
  if (FrameAnimationPlayer* player = eatAnimation.Get()) {
    player->animation = kEat;
    player->Stop();
    player->Rewind();
  }
}

void BonusMonster::OnFrameTick() {
  Snake::OnFrameTick();

  if (host::ParticleEffect* effect = selectionEffect.Get()) effect->SetEmitting(selected);

  host::Object& self = GetObject();
  const auto t = static_cast<float>(GetTime().GameTime());
  self.SetLocalRotation(host::Quat::Euler(0, 0, kRockDegrees * host::mathf::Sin(t * period + offset)));
  const float breath = 1 + kBreath * host::mathf::Sin(t * period - offset);
  self.SetLocalScale({breath, breath, breath});

  // A meal is over once "Eat" has run through: left playing it would keep the monster from ever idling
  // again, as the player never stops by itself.
  FrameAnimationPlayer* player = eatAnimation.Get();
  if (IsEating()) {
    const std::optional<float> length = EatLength();
    if (!length || player->time < *length) return;
    player->Stop();
    player->Rewind();
  }

  randomAnimationCooldown -= GetTime().DeltaTime();
  if (randomAnimationCooldown <= 0) {
    randomAnimationCooldown = GetRandom().Range(RandomAnimationMinInterval, RandomAnimationMaxInterval);
    if (player) {
      player->animation = kRandom;
      player->Rewind();
      player->Play();
    }
  }
}

void BonusMonster::OnTriggerContact3D(host::Collider3D& other) {
  BonusTrash* trash = other.GetObject().GetComponentInParent<BonusTrash>();
  if (trash && trash->Type() == trashType) StartSequence(EatTrash(trash));
}

host::Sequence BonusMonster::EatTrash(host::Ref<BonusTrash> trash) {
  BonusTrash* item = trash.Get();
  if (!item) co_return;
  // Counted at the touch: the item is as good as eaten from here on.
  TrashCounts tally = Trash();
  tally[static_cast<std::size_t>(TrashIndex(item->Type()))] += BonusLevelController::Hit();
  if (auto* game = GetEngine().FindFirst<BonusLevelController>()) game->NoteHit();
  SetTrash(tally);
  *counts = tally;
  if (FrameAnimationPlayer* player = eatAnimation.Get()) {
    player->animation = kEat;
    player->Rewind();
    player->Play();
  }
  item->Stop();

  float elapsed = 0;
  const host::Vec3 origin = item->GetObject().Position();
  do {
    co_await host::NextFrame();
    item = trash.Get();
    // Gone, or going, some other way meanwhile: nothing is left to swallow.
    if (!item || item->GetObject().IsPendingDestroy()) co_return;
    elapsed += GetTime().DeltaTime();
    const float t = std::min(1.0f, elapsed / kSwallowDuration);
    // Just in front of the monster, so it is seen going into the mouth rather than behind the head.
    host::Vec3 mouth = MouthPosition();
    mouth.z -= kInFrontOfMouth;
    host::Object& o = item->GetObject();
    o.SetPosition(host::Vec3::Lerp(origin, mouth, std::min(1.0f, t / kReachShare)));
    // Shrinks into the mouth over the end of the swallow; the item's own tick has set its size for its
    // depth this frame, and this runs after it.
    const float left = t <= kShrinkFrom ? 1 : 1 - (t - kShrinkFrom) / (1 - kShrinkFrom);
    o.SetLocalScale(o.LocalScale() * left);
    if (host::Object* shade = item->shadow.Get()) shade->SetLocalScale(shade->LocalScale() * left);
  } while (elapsed < kSwallowDuration);

  if (SoundsSystem* sounds = SoundsSystem::Instance()) {
    sounds->PlayTrashEating();
    sounds->PlayTrashCollect();
  }
  item->GetEaten();
}

}  // namespace Tidewell::Snake
