#pragma once

#include <optional>

#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

// The knob of the on-screen joystick; its parent object is the base it is pulled away from.
class Joystick : public host::DragReceiver {
 public:
  // The object holding the whole joystick visual, shown only in the joystick style.
  host::Ref<host::Object> ui;

  host::Object* UI() const { return ui.Get(); }
  host::Vec3 Direction() const { return direction; }

  void OnDragBegin(host::Vec2 pixel) override;
  void OnDrag(host::Vec2 pixel) override;
  void OnDragEnd(host::Vec2 pixel) override;

  void GetAxis(host::Vec2 diff);

 private:
  // The pixel offset lands on the world position unscaled, so the knob never strays further than this
  // from the base whatever the screen's resolution.
  static constexpr float screen() { return 0.7f; }
  host::Vec2 centerPos() const;
  // Puts the knob's picture under the finger, `drag` pixels from where it rests, within its ring.
  void ShowKnob(host::Vec2 drag);

  host::Vec2 dragOrigin;
  host::Vec3 direction;
  // Where the knob's rect rests in its ring, taken the first time it moves.
  std::optional<host::Vec2> rest_;
};

}  // namespace Tidewell::Snake
