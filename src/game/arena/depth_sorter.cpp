/*
 * Sets local z each frame to a hundredth of world y: 5 gives 0.05.
 */
#include "game/arena/depth_sorter.h"

#include "host/object.h"

namespace Tidewell::Snake {

void DepthSorter::OnFrameTick() {
  host::Object& self = GetObject();
  host::Vec3 local = self.LocalPosition();
  local.z = self.Position().y * 0.01f;
  self.SetLocalPosition(local);
}

}  // namespace Tidewell::Snake
