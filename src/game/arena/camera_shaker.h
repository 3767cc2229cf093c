#pragma once

#include "host/component.h"

namespace Tidewell::Snake {

// Sits on the camera rig, the main camera's parent, and jitters the rig about its rest position. Each
// offset tends to land on the other side of the rest position from the last, so the view rattles rather
// than drifts, and the amplitude falls off linearly.
class CameraShaker : public host::Component {
 public:
  // A new shake replaces the one in progress rather than adding to it. Plays the shake sound even when
  // no shaker is found above the main camera.
  static void Shake(float power);

  void OnFrameTick() override;

  float range = 0;    // world units
  float decay = 0.5;  // world units per second
};

}  // namespace Tidewell::Snake
