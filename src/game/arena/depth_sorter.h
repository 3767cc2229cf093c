#pragma once

#include "host/component.h"

namespace Tidewell::Snake {

// Pushes an object back in proportion to how high it stands in the world, so things lower on the screen
// are drawn in front of those above them.
class DepthSorter : public host::Component {
 public:
  void OnFrameTick() override;
};

}  // namespace Tidewell::Snake
