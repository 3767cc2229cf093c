/*
 * Moves the main camera in its parent's space, so an offset of the parent, such as CameraShaker's,
 * adds to the clamped position.
 */
#include "game/arena/camera_mover.h"

#include <algorithm>

#include "game/arena/play_area.h"
#include "game/behaviours/utility_extensions.h"
#include "host/object.h"

namespace Tidewell::Snake {

void CameraMover::OnCreated() {
  camera = UtilityExtensions::MainCamera();
}

void CameraMover::OnLateTick() {
  host::Camera* cam = camera.Get();
  const PlayArea* area = PlayArea::Instance();
  if (!cam || !area) return;
  float a = 0, b = 0;
  if (const host::SpriteRenderer* ground = area->Background()) {
    const host::Vec2 extent = ground->WorldBounds().Size();
    // A ground 20 wide under a view 12 wide leaves 8, so x stays within -4 to 4; a wider view
    // gives 0 and centres the camera.
    a = std::max(0.0f, extent.x - UtilityExtensions::ViewWidth(*cam));
    b = std::max(0.0f, extent.y - UtilityExtensions::ViewHeight(*cam));
  }
  const host::Vec3 p = GetObject().Position();
  cam->GetObject().SetLocalPosition({std::clamp(p.x, -a / 2, a / 2), std::clamp(p.y, -b / 2, b / 2), 0});
}

}  // namespace Tidewell::Snake
