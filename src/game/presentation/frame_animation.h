#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tidewell::Snake {

struct FrameAnimation {
  std::string name;
  int frameCount = 0;
  float framesPerSecond = 10;
  bool loop = true;
  // Only for an animation that does not loop: after the end, hold the last frame instead of the first.
  bool freezeAtLastFrame = false;
};

// A figure drawn from eight view directions. Frames are sprite names built from `pattern` with the set's
// name, the animation's name, the direction's name and the frame number as {0} to {3}.
class FrameAnimationSet {
 public:
  // Index i is the heading i × 45 degrees, clockwise from up the screen (the figure seen from behind).
  static constexpr std::array<std::string_view, 8> directions = {"Back",  "RightBack", "Right", "RightFront",
                                                                 "Front", "LeftFront", "Left",  "LeftBack"};

  FrameAnimationSet() = default;
  explicit FrameAnimationSet(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  // Which frame a moment shows, before its name is built: the animation's index in `animations`, the view
  // direction and the frame number. Two moments with the same key show the same sprite.
  struct FrameKey {
    int animation = 0;
    int direction = 0;
    int frame = 0;
    bool operator==(const FrameKey&) const = default;
  };

  // The sprite name to show, or empty when the set has no such frame: an unknown animation, one without
  // frames, or a built name that is not among `frames`.
  std::string GetFrame(const std::string& animationName, float angle, float time) const;
  // GetFrame in two steps, for a caller that keeps the name of the last key it drew: none where GetFrame
  // gives empty without building a name.
  std::optional<FrameKey> Locate(const std::string& animationName, float angle, float time) const;
  std::string SpriteOf(const FrameKey& key) const;

  // The view direction index nearest to a heading in degrees, any number of turns either way.
  static int DirectionIndex(float angle);

  std::string pattern;
  std::vector<FrameAnimation> animations;
  std::vector<std::string> frames;

 private:
  std::string name_;
};

}  // namespace Tidewell::Snake
