// A rat's frame animations in every direction, for the frame animation tests.
#pragma once

#include <memory>

#include "game/presentation/frame_animation.h"
#include "host/format.h"

namespace presentation_fixture {

// A rat drawn in every direction: a looping 4-frame walk, a 2-frame idle, a 5-frame eat that falls back
// to its first frame and one that holds its last, and an animation without frames.
inline std::shared_ptr<Tidewell::Snake::FrameAnimationSet> Rat() {
  using Tidewell::Snake::FrameAnimationSet;
  auto set = std::make_shared<FrameAnimationSet>("Rat");
  set->pattern = "{0}_{1}_{2}_{3}";
  set->animations = {
      {"Walk", 4, 10, true, false},    {"Idle", 2, 10, true, false},  {"Eat", 5, 10, false, false},
      {"EatHold", 5, 10, false, true}, {"Empty", 0, 10, true, false},
  };
  for (const auto& a : set->animations) {
    for (std::string_view direction : FrameAnimationSet::directions) {
      for (int frame = 0; frame < a.frameCount; ++frame)
        set->frames.push_back(host::Format(set->pattern, set->Name(), a.name, direction, frame));
    }
  }
  return set;
}

}  // namespace presentation_fixture
