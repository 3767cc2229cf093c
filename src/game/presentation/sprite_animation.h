#pragma once

#include <string>
#include <vector>

#include "host/component.h"
#include "host/ref.h"

namespace host {
class Image;
}

namespace Tidewell::Snake {

// Flips an interface image through a list of sprites at a fixed rate, from the first sprite each time it
// is enabled. It runs on real time, so it keeps moving while the game is paused.
class SpriteAnimation : public host::Component {
 public:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFrameTick() override;

  // Authored, in declaration order.
  std::vector<std::string> sprites;  // sprite names, in order
  float fps = 2;
  host::Ref<host::Image> image;  // when not set, the image on its own object
  float time = 0;

 private:
  void Show();
};

}  // namespace Tidewell::Snake
