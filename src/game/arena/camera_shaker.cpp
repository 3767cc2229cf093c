#include "game/arena/camera_shaker.h"

#include "game/behaviours/utility_extensions.h"
#include "game/sound/sounds_system.h"
#include "host/object.h"
#include "host/random.h"
#include "host/time.h"

namespace Tidewell::Snake {

void CameraShaker::Shake(float power) {
  if (SoundsSystem* sounds = SoundsSystem::Instance()) sounds->PlayCameraShake();
  const host::Camera* camera = UtilityExtensions::MainCamera();
  if (!camera) return;
  if (auto* shaker = camera->GetObject().GetComponentInParent<CameraShaker>()) shaker->range = power;
}

void CameraShaker::OnFrameTick() {
  range = host::mathf::MoveTowards(range, 0, decay * GetTime().DeltaTime());
  host::Vec2 o = GetRandom().InsideUnitCircle() * range;
  const host::Vec2 q = GetObject().LocalPosition().xy();
  const host::Vec2 n = q.Normalized();
  // Mirrored across the line through the rest position square to the last offset whenever it would land
  // on the same side.
  if (n != host::Vec2{} && host::Vec2::Dot(o, n) > 0) o -= n * (2 * host::Vec2::Dot(o, n));
  GetObject().SetLocalPosition({o.x, o.y, 0});
}

}  // namespace Tidewell::Snake
