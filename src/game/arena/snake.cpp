#include "game/arena/snake.h"

#include <bit>
#include <cmath>
#include <limits>

#include "game/presentation/character.h"
#include "game/presentation/character_type.h"
#include "game/sound/sounds_system.h"
#include "host/time.h"

namespace Tidewell::Snake {
namespace {

// Signed angle from h to d about +z in degrees. The sign comes from the cross product alone, so an input
// exactly opposite the heading still picks a side (a zero cross product counts as positive) instead of
// always swinging the same way.
float SignedAngleAboutZ(host::Vec3 h, host::Vec3 d) {
  const float unsignedAngle = host::Vec3::Angle(h, d);
  return host::Vec3::Cross(h, d).z < 0 ? -unsignedAngle : unsignedAngle;
}

}  // namespace

host::Vec3 Snake::Heading() {
  // By the bits, so -0 and +0 (whose sines differ in sign) and a NaN are told apart as they come.
  const auto bits = std::bit_cast<std::uint32_t>(angle);
  if (!headingKnown || bits != headingAngleBits) {
    knownHeading = {host::mathf::Sin(angle), host::mathf::Cos(angle), 0};
    headingAngleBits = bits;
    headingKnown = true;
  }
  return knownHeading;
}

double Snake::SinceBoostActivation() const {
  return GetTime().GameTime() - static_cast<double>(lastBoostActivation);
}

bool Snake::BoostIsAvailable() const {
  return SinceBoostActivation() > static_cast<double>(boostCooldown);
}

// A zero cooldown or duration would divide to NaN, which clamps to a full bar; read them as "always
// ready" and "nothing left" instead.
float Snake::NormalizedBoostPreparation() const {
  if (boostCooldown <= 0) return 1;
  return host::mathf::Clamp01(static_cast<float>(SinceBoostActivation() / boostCooldown));
}

float Snake::NormalizedRemainingBoost() const {
  if (boostDuration <= 0) return 0;
  return host::mathf::Clamp01(remainingBoostTime / boostDuration);
}

void Snake::SetCharacter(const CharacterType* type) {
  if (Character* old = character.Get()) old->GetObject().Destroy();
  character.Reset();
  if (!type) return;
  // Without a container the figure rides on the head itself, so it still moves with the snake.
  host::Object* container = characterContainer ? characterContainer.Get() : &GetObject();
  Character* figure = type->Instantiate(container);
  character = figure;
  if (!figure) return;
  figure->GetObject().SetLocalPosition({});
  figure->GetObject().SetLocalRotation({});
  figure->SetAngle(angle * host::kRad2Deg);
}

void Snake::ActivateBoost() {
  if (!BoostIsAvailable()) return;
  if (SoundsSystem* sounds = SoundsSystem::Instance()) sounds->PlayBoost();
  lastBoostActivation = static_cast<float>(GetTime().GameTime());
  remainingBoostTime = boostDuration;
}

void Snake::OnFrameTick() {
  const float frameTime = GetTime().DeltaTime();

  // The figure is told every frame, so a stopped or waiting snake shows idle.
  if (Character* figure = character.Get()) figure->SetState(EffectiveMoveSpeed());
  if (IsStuck()) return;
  const host::Vec3 wish = GetInputDirection();
  if (moveSpeed <= 0 && wish.Length() <= std::numeric_limits<float>::denorm_min()) return;

  movingTime += frameTime;
  remainingBoostTime = host::mathf::MoveTowards(remainingBoostTime, 0, frameTime);
  moveSpeed = host::mathf::MoveTowards(moveSpeed, MaxMoveSpeed, frameTime * Acceleration());

  host::Vec3 heading = Heading();
  if (wish.Length() > 0.5f) {
    const float a = SignedAngleAboutZ(heading, wish) * host::kDeg2Rad;
    if (a != 0 && !std::isnan(a)) {
      const float limit = std::fabs(a);
      const float step = host::mathf::Clamp(frameTime * host::mathf::Sign(a) * TurnSpeed(), -limit, limit);
      angle -= step;
      heading = Heading();
    }
  }

  if (Character* figure = character.Get()) figure->SetAngle(angle * host::kRad2Deg);

  // Position and SetPosition through one reading of the parent's frame rather than two walks up.
  host::Object& self = GetObject();
  const host::Vec3 step = heading.Normalized() * EffectiveMoveSpeed() * frameTime;
  if (const host::Object* parent = self.Parent()) {
    const host::WorldFrame frame = parent->GetWorldFrame();
    self.SetLocalPosition(frame.InverseTransformPoint(frame.TransformPoint(self.LocalPosition()) + step));
  } else {
    self.SetLocalPosition(self.LocalPosition() + step);
  }

  if (NextSegment()) NextSegment()->Follow(host::Ref<SnakeSegment>(this), segmentsDistance);
}

}  // namespace Tidewell::Snake
