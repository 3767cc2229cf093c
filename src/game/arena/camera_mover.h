#pragma once

#include "host/camera.h"
#include "host/component.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// Sits on the object the camera follows (the hero) and places the camera over it, held in so the view
// never shows past the play area's background. The background is expected to be centred on the origin.
// It runs in the late tick, after the followed object has moved this frame.
class CameraMover : public host::Component {
 public:
  void OnCreated() override;
  void OnLateTick() override;

 private:
  host::Ref<host::Camera> camera;
};

}  // namespace Tidewell::Snake
