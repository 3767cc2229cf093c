#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/presentation/frame_animation.h"
#include "host/component.h"
#include "host/ref.h"
#include "host/render.h"
#include "host/ui.h"

namespace Tidewell::Snake {

// Shows a frame of a figure, every frame, from whatever `animation`, `angle` and `time` say. It never
// stops by itself: an animation that has run out keeps showing its first (or frozen last) frame.
class FrameAnimationPlayer : public host::Component {
 public:
  void OnCreated() override;
  void OnFrameTick() override;

  void Play() { playing = true; }
  void Stop() { playing = false; }
  void Rewind() { time = 0; }

  host::Ref<host::Image> image;
  host::Ref<host::SpriteRenderer> spriteRenderer;
  // Authored records are shared between every figure drawn with them.
  std::shared_ptr<const FrameAnimationSet> character;
  std::string animation;
  float angle = 0;  // degrees, clockwise from up the screen
  float time = 0;   // seconds of game time
  bool playing = true;

 private:
  const std::string& NameOf(const FrameAnimationSet::FrameKey& key);

  // The name drawn last and what it was built from, and every name built from the same set so far.
  // Most frames show the frame of the frame before, a walk cycles through a few frames in a few
  // directions, and building a name and finding it among the set's frames costs more than the rest of
  // the tick. The set is held, not just compared by address, so a set let go of cannot come back at the
  // same address.
  std::shared_ptr<const FrameAnimationSet> drawnFrom;
  std::optional<FrameAnimationSet::FrameKey> drawnKey;
  std::string drawn;
  std::vector<std::pair<FrameAnimationSet::FrameKey, std::string>> built;
};

}  // namespace Tidewell::Snake
