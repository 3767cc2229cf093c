#pragma once

#include "host/component.h"
#include "host/ref.h"

namespace host {
class Image;
}  // namespace host

namespace Tidewell::Snake {

// How a screen arrives: it fades up from a dark veil in a fifth of a second of unscaled time. The screen
// itself is in place and live from its first frame (nothing of it moves, so it never slips against the
// map's canvas under it), and the veil takes no presses: a tap during the change acts at once.
class ScreenEntrance : public host::Component {
 public:
  void OnCreated() override;
  void OnFrameTick() override;
  void OnDisabled() override { Finish(); }

  // A screen has just been shown; a fade under way starts over.
  void Enter();
  void Finish();
  bool Entering() const { return left_ > 0; }
  // How dark the veil is now, 0 when clear.
  float VeilAlpha() const;

  float seconds = 0.2f;
  float veilAlpha = 0.35f;

 private:
  host::Ref<host::Image> veil_;
  float left_ = 0;
};

}  // namespace Tidewell::Snake
