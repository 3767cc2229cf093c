#pragma once

#include "host/component.h"

namespace Tidewell::Snake {

// The scale a popping picture has `u` of the way through its pop: from nothing past its size and back.
float PopScale(float u);

// A new piece of a body grows into its place instead of appearing whole: its picture is drawn from small
// up past its size and back. Only the drawing changes (the piece sits and collides at full size from the
// first frame), and the component switches itself off once the piece is whole. Game time, so a paused
// game holds it.
class EaseIn : public host::Component {
 public:
  void OnCreated() override;
  void OnFrameTick() override;

  float seconds = 0.25f;
  // The share of its size the piece starts from.
  float from = 0.2f;

 private:
  float elapsed_ = 0;
};

}  // namespace Tidewell::Snake
