#pragma once

#include "host/event.h"
#include "host/ref.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace host {

// A list that the player drags. The content rect moves inside the viewport rect (the scroll view's own
// rect when none is set) and stays inside it: content larger than the viewport may not leave a gap at
// either end, smaller content may not stick out. On release it glides on with the last drag speed,
// slowing by decelerationRate per second, until StopMovement. Put a RectMask on the viewport so rows
// scrolled out of it cannot be pressed.
class ScrollView : public DragReceiver {
 public:
  Ref<UIRect> content;
  Ref<UIRect> viewport;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the fraction of speed left after one second

  // 0 shows the left or bottom end of the content, 1 the right or top end. An axis whose content fits
  // reads 0.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  // Puts the content back inside the limits after something else resized or moved it (a zoom).
  void KeepContentInside() { MoveContent({}); }

  // A finger on a gliding list stops it, as on a phone, so a tap acts on the row it went down on.
  void OnPress(Vec2 /*pixel*/) override { StopMovement(); }
  void OnDragBegin(Vec2 pixel) override;
  void OnDrag(Vec2 pixel) override;
  void OnDragEnd(Vec2 pixel) override;
  void OnLateTick() override;
  void OnDisabled() override;

  // The content's normalized position after every move.
  Event<Vec2> onValueChanged;

 private:
  PixelRect ViewRect() const;
  // Moves the content by `delta` canvas pixels on the enabled axes, then keeps it inside; returns the
  // move that was made.
  Vec2 MoveContent(Vec2 delta);

  Vec2 lastPointer_;
  Vec2 velocity_;
  bool dragging_ = false;
};

}  // namespace host
