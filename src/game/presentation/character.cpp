#include "game/presentation/character.h"

#include "game/presentation/frame_animation_player.h"
#include "game/progress/decorator.h"
#include "host/math.h"
#include "host/object.h"
#include "host/render.h"

namespace Tidewell::Snake {

// Hidden parts are searched too: a figure's make-up does not change while it is hidden, and turning a
// hidden sprite figure's root about the up axis would show it edge-on once it appears.
namespace {
constexpr bool kIncludeHidden = true;
}  // namespace

bool Character::Unlocked() const {
  return !UnlockedBy || UnlockedBy->Unlocked();
}

template <class T>
T* Character::Find(Part<T>& part) const {
  if (part.looked) {
    if (!part.any) return nullptr;
    T* known = part.found.Get();
    if (known && !known->IsPendingDestroy()) return known;
  }
  T* first = GetObject().GetComponentInChildren<T>(kIncludeHidden);
  part.found = first;
  part.looked = true;
  part.any = first != nullptr;
  return first;
}

void Character::SetState(float speed) {
  if (host::Animator* target = Find(animator)) target->SetFloat("Speed", speed);
  // Only the name changes, so the switch between walking and idling keeps the playback time.
  if (FrameAnimationPlayer* target = Find(player)) target->animation = speed > 0 ? "Walk" : "Idle";
}

void Character::SetAngle(float angle) {
  if (FrameAnimationPlayer* target = Find(player)) {
    target->angle = angle;
    return;
  }
  GetObject().SetLocalRotation(host::Quat::AngleAxis(angle, {0, 1, 0}));
}

}  // namespace Tidewell::Snake
