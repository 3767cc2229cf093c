/*
 * Steers a snake toward a target point and ends its life. GetInputDirection has the subclass draw
 * a new target once the present one is reached, then swings currentAngle toward it by a limited
 * step and returns that heading as a unit vector. Die sets moveSpeed and dead before it destroys
 * the object.
 */
#include "game/arena/monster.h"

#include <cmath>

#include "game/flow/current_level.h"
#include "game/progress/level.h"
#include "game/sound/sounds_system.h"
#include "host/engine.h"
#include "host/time.h"

namespace Tidewell::Snake {
namespace {

// A target nearer than this counts as reached.
constexpr float kReachedDistance = 1;

float PlanarDistance(host::Vec3 a, host::Vec3 b) {
  return host::Vec2::Distance(a.xy(), b.xy());
}

}  // namespace

void Monster::OnCreated() {
  if (const auto& level = CurrentLevel::Get()) MaxMoveSpeed = speed * level->monstersSpeed;
}

host::Vec3 Monster::GetInputDirection() {
  const host::Vec3 here = GetObject().Position();
  if (PlanarDistance(here, target) < kReachedDistance) {
    UpdateTarget();
    host::Vec3 farthest = target;
    // The draw above counts as the first, so UpdateTarget runs at most kMaxTargetDraws times in a
    // call.
    for (int draw = 1; draw < kMaxTargetDraws && PlanarDistance(here, target) < kReachedDistance; ++draw) {
      UpdateTarget();
      if (PlanarDistance(here, target) > PlanarDistance(here, farthest)) farthest = target;
    }
    if (PlanarDistance(here, target) < kReachedDistance) target = farthest;
  }

  const host::Vec3 toTarget{target.x - here.x, target.y - here.y, 0};
  // Standing on the target gives no direction to turn to; the wish keeps its heading.
  if (toTarget.Length() > host::kNormalizeEpsilon) {
    // SignedAngle about +z counts counter-clockwise while currentAngle counts clockwise, hence the
    // minus below: a target due right gives theta -90, a wished angle of 90 and, once turned
    // there, the direction (1, 0).
    const float theta = host::Vec3::SignedAngle({0, 1, 0}, toTarget.Normalized(), {0, 0, 1});
    const float maxTurn = GetTime().DeltaTime() * TurnSpeed() * host::kRad2Deg;
    currentAngle = host::mathf::MoveTowardsAngle(currentAngle, -theta, maxTurn);
  }
  return {host::mathf::Sin(currentAngle * host::kDeg2Rad), host::mathf::Cos(currentAngle * host::kDeg2Rad),
          0};
}

bool Monster::Die() {
  if (dead) return false;
  moveSpeed = 0;
  dead = true;
  if (SoundsSystem* sounds = SoundsSystem::Instance()) sounds->PlayMonsterDestroy();

  host::Object& self = GetObject();
  if (dieEffect) {
    // Hung on the parent, since a child of this object would be destroyed with it.
    host::Object& effect = GetEngine().Instantiate(dieEffect, self.Parent());
    effect.SetPosition(self.Position());
  }
  self.Destroy();
  return true;
}

}  // namespace Tidewell::Snake
