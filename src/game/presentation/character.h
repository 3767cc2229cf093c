#pragma once

#include <memory>

#include "host/component.h"
#include "host/ref.h"

namespace host {
class Animator;
}

namespace Tidewell::Snake {

class Decorator;
class FrameAnimationPlayer;

// The root of a figure that shows a snake: a sprite figure with a frame player somewhere below, or a 3D
// model turned about the up axis and driven by its animation state machine.
class Character : public host::Component {
 public:
  // `speed` is the owner's current move speed, boost included.
  void SetState(float speed);
  // `angle` is the owner's heading in degrees, clockwise from up the screen.
  void SetAngle(float angle);

  float SpeedMultiplier = 1;
  // The recycling plant item that makes this character available; none: always available.
  std::shared_ptr<Decorator> UnlockedBy;

  bool Unlocked() const;

 private:
  // A part of the figure the snake drives every frame, found by a walk of the figure on first use and
  // again only once the part found is going away. A figure's make-up is set when it is built, and three
  // walks a frame for each snake were most of the cost of telling it anything.
  template <class T>
  struct Part {
    host::Ref<T> found;
    bool looked = false;
    bool any = false;
  };
  template <class T>
  T* Find(Part<T>& part) const;

  Part<host::Animator> animator;
  Part<FrameAnimationPlayer> player;
};

}  // namespace Tidewell::Snake
