/*
 * Moves a bonus item through grab, drag, release, flight and miss. BindToFinger takes it off its
 * parent and clears the drag measures; from then on each tick runs FollowFinger, which ends in
 * PutBack or Throw. Two fields carry the state: fingerId is set only while the item is held, and a
 * non-zero velocity without a finger means flight. Size, shadow and the miss test follow in the
 * same tick, from the position just reached.
 */
#include "game/bonus/bonus_trash.h"

#include <algorithm>
#include <limits>

#include "game/behaviours/utility_extensions.h"
#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_monster.h"
#include "game/sound/sounds_system.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/time.h"

namespace Tidewell::Snake {
namespace {

// How much of a throw's power comes from the drag's length rather than its speed.
constexpr float kReachWeight = 0.8f;

const host::Input* CurrentInput() {
  host::Engine* engine = host::Engine::Current();
  return engine ? &engine->GetInput() : nullptr;
}

}  // namespace

bool BonusTrash::IsTouchStarted(int id) {
  const host::Input* input = CurrentInput();
  if (!input) return false;
  if (id < 0) return input->PointerPressedThisFrame();
  const host::Touch* touch = input->FindTouch(id);
  return touch && touch->phase == host::TouchPhase::Began;
}

// For the pointer this is a state, true in every frame the button is up; for a finger it holds
// only while the list shows it ended or canceled.
bool BonusTrash::IsTouchFinished(int id) {
  const host::Input* input = CurrentInput();
  if (!input) return false;
  if (id < 0) return !input->PointerHeld();
  const host::Touch* touch = input->FindTouch(id);
  return touch && (touch->phase == host::TouchPhase::Ended || touch->phase == host::TouchPhase::Canceled);
}

host::Vec3 BonusTrash::GetTouchPosition(int id) {
  const host::Input* input = CurrentInput();
  if (!input) return {};
  const host::Touch* touch = id >= 0 ? input->FindTouch(id) : nullptr;
  const host::Vec2 pixels = touch ? touch->position : input->PointerPosition();
  return UtilityExtensions::ToWorldPosition({pixels, 0});
}

// The target is stored even when the grab is then refused. The parent is kept from the first grab
// only, because a held or thrown item has none to read.
void BonusTrash::BindToFinger(int id, BonusMonster* target) {
  targetMonster = target;
  host::Object& self = GetObject();
  if (!belt) belt = self.Parent();
  if (velocity.Length() > 0) return;

  fingerId = id;
  touchStartPosition = GetTouchPosition(id);
  touchPosition = touchStartPosition;
  startPosition = self.Position();
  // Off the belt, so the belt no longer carries it while the finger does.
  self.SetParent(nullptr);
  draggedDistance = 0;
  draggedTime = 0;
  lastDetectedVelocities.fill({});
  lastDetectedVelocityIndex = 0;
}

// Unused and motionless slots are left out, so a finger that pauses just before lifting keeps its
// flick: speeds of 4, 0, 6 and 0 along x average 5, not 2.5.
host::Vec3 BonusTrash::AverageVelocity() const {
  host::Vec3 sum{};
  int count = 0;
  for (const host::Vec3& v : lastDetectedVelocities) {
    if (v.Length() > std::numeric_limits<float>::denorm_min()) {
      sum += v;
      ++count;
    }
  }
  return count > 0 ? sum / static_cast<float>(count) : host::Vec3{};
}

void BonusTrash::OnFrameTick() {
  const float frameTime = GetTime().DeltaTime();
  host::Object& self = GetObject();

  if (!(originalY < std::numeric_limits<float>::max())) originalY = self.Position().y;
  if (!appeared) appeared = UtilityExtensions::IsInCameraFrame(self.Position());

  // Comes before the flight step, so an item released in this tick starts flying in it.
  if (IsTouched()) FollowFinger(frameTime);

  if (velocity.Length() > 0 && !IsTouched()) {
    velocity.y -= Gravity * frameTime;
    self.SetPosition(self.Position() + velocity * frameTime);
  }

  // At depth 5 the scale is 1.5 / (1 + 0.2 * 5) = 0.75.
  const float depth = std::max(0.0f, self.Position().z);
  const float scale = BaseScale / (1 + ScaleDecayPerDepth * depth);
  self.SetLocalScale({scale, scale, scale});

  host::Object* shade = shadow.Get();
  if (shade) {
    shade->SetLocalScale(self.LocalScale());
    shade->SetPosition({self.Position().x, FloorY(depth), ShadowDepth});
  }

  // An item still waiting outside the view is at rest and off screen too, and would otherwise
  // count as a miss before it was seen.
  if (!appeared) return;
  // Without a shadow the item still lands, on the line its shadow would have marked.
  const float floorY = shade ? shade->Position().y : FloorY(depth);
  const bool landed = self.Position().y < floorY;
  const bool leftAtRest = !(velocity.Length() > 0) && !UtilityExtensions::IsInCameraFrame(self.Position());
  if (landed || leftAtRest) {
    BonusLevelController::Miss();
    // A throw on the floor and an item left to ride away alike: both end the streak.
    if (auto* game = GetEngine().FindFirst<BonusLevelController>()) game->NoteMiss();
    GetEaten();
  }
}

void BonusTrash::FollowFinger(float frameTime) {
  const host::Vec3 p = GetTouchPosition(*fingerId);
  const host::Vec3 d = p - touchPosition;
  // A frame in which the world stands still has no speed to measure: the last measures stand, and the
  // motion of that frame is not counted later as one sudden jump either.
  if (frameTime > 0) {
    velocity = d / frameTime;
    lastDetectedVelocities[static_cast<std::size_t>(lastDetectedVelocityIndex)] = velocity;
    lastDetectedVelocityIndex =
        (lastDetectedVelocityIndex + 1) % static_cast<int>(lastDetectedVelocities.size());
    // Only moving frames add time, so holding the item still does not lower the drag speed.
    if (d.Length() > 0) {
      draggedDistance += d.Length();
      draggedTime += frameTime;
    }
  }
  touchPosition = p;

  // Straight distance from the grab point, not path length. Beyond 8 the item is thrown with the
  // finger still down; a lift under 0.3 puts it back, and any other lift throws it.
  const float r = host::Vec3::Distance(p, touchStartPosition);
  const bool ended = IsTouchFinished(*fingerId);
  if (!(r > MaxDetachRange) && !ended) {
    GetObject().SetPosition(startPosition + (p - touchStartPosition));
  } else if (r < MinDetachRange) {
    PutBack();
  } else {
    Throw(r);
  }
}

void BonusTrash::PutBack() {
  // Left non-zero, this would make the item fly off the belt and refuse the next grab.
  velocity = {};
  fingerId.reset();
  host::Object& self = GetObject();
  self.SetParent(belt.Get());
  self.SetPosition(startPosition);
}

// A drag at 10.5 units per second gives fromSpeed 0.5 and a release at 8 gives fromReach 1, so
// power is 0.5 + 0.5 * 0.8 = 0.9 and depth speed 0.5 + 11.5 * 0.9 = 10.85.
void BonusTrash::Throw(float releaseDistance) {
  const float dragSpeed = draggedTime > 0 ? draggedDistance / draggedTime : 0;
  const float fromSpeed = host::mathf::InverseLerp(MinDragSpeed, MaxDragSpeed, dragSpeed);
  const float fromReach = host::mathf::InverseLerp(MinDetachRange, MaxDetachRange, releaseDistance);
  const float power = fromSpeed + (fromReach - fromSpeed) * kReachWeight;
  const float depthSpeed = MinSpeed + (MaxSpeed - MinSpeed) * power;

  const host::Vec3 v = AverageVelocity();
  const float speed = std::min(maxSpeed, v.Length());
  velocity = v.Normalized() * speed;
  velocity.z = depthSpeed;

  fingerId.reset();
  GetObject().SetParent(nullptr);
  if (SoundsSystem* sounds = SoundsSystem::Instance()) sounds->PlaySwipe();
}

}  // namespace Tidewell::Snake
