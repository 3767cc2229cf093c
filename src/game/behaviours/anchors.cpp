/*
 * Rewrites an object's x and y each frame, from the size of the camera's view or from another
 * object's position.
 */
#include "game/behaviours/anchors.h"

#include "game/behaviours/utility_extensions.h"
#include "host/object.h"

namespace Tidewell::Snake {

void EdgeAnchor::OnFrameTick() {
  const host::Camera* camera = UtilityExtensions::MainCamera();
  if (!camera) return;
  const float w = UtilityExtensions::ViewWidth(*camera);
  const float h = UtilityExtensions::ViewHeight(*camera);
  host::Object& self = GetObject();
  // In a view 16 wide, anchor.x 1 with offset.x -0.5 gives -0.5 + 16 * 1 * 0.5 = 7.5.
  self.SetPosition({offset.x + w * anchor.x * 0.5f, offset.y + h * anchor.y * 0.5f, self.Position().z});
}

void AnchorFollower::OnLateTick() {
  const AnchorPoint* point = anchorPoint.Get();
  if (!point) return;
  host::Object& self = GetObject();
  const host::Vec3 target = point->GetObject().Position();
  self.SetPosition({target.x, target.y, self.Position().z});
}

}  // namespace Tidewell::Snake
