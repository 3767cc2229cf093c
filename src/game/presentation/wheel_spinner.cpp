/*
 * Adds up speed-weighted time each frame and sets the object's local rotation from the total,
 * replacing any rotation it had.
 */
#include "game/presentation/wheel_spinner.h"

#include "host/object.h"
#include "host/render.h"
#include "host/time.h"

namespace Tidewell::Snake {

void WheelSpinner::OnCreated() {
  if (!animator) animator = GetObject().GetComponentInParent<host::Animator>();
}

void WheelSpinner::OnFrameTick() {
  const host::Animator* source = animator.Get();
  // With no animator the wheel turns at the full authored rate.
  const float speed = source ? source->GetFloat(SpeedParameter) : 1.0f;
  time += speed * GetTime().UnscaledDeltaTime();
  const host::Vec3 angles = localEulerAnglePerSecond * time;
  GetObject().SetLocalRotation(host::Quat::Euler(angles.x, angles.y, angles.z));
}

}  // namespace Tidewell::Snake
