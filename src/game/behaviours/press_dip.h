#pragma once

#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

// Makes a control give under the finger: it sinks while held and springs back past its size when let go.
// Unscaled time, so a paused game's buttons answer too. It only changes the drawn size: the release
// restores the size before the interface hit-tests it, so a press near the rim still clicks.
class PressDip : public host::Component {
 public:
  void OnCreated() override;
  void OnDisabled() override;
  void OnFrameTick() override;

  // The share of its size a held control keeps.
  float dippedScale = 0.92f;
  // How far past its size it springs on release, and for how long.
  float springOvershoot = 0.06f;
  float springSeconds = 0.2f;

  // 1 at rest; what the control's own scale is multiplied by this frame.
  float CurrentFactor() const { return factor_; }

 private:
  void PressChanged(bool pressed);
  void Apply();

  host::Ref<host::Selectable> control_;
  host::Vec3 restScale_{1, 1, 1};
  float factor_ = 1;
  bool held_ = false;
  float springLeft_ = 0;  // seconds of the release's spring still to play
};

}  // namespace Tidewell::Snake
