#include "game/presentation/frame_animation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/format.h"
#include "host/math.h"

namespace Tidewell::Snake {

namespace {
// The frame number within the animation, or none when there is no frame to show.
std::optional<int> FrameNumber(const FrameAnimation& animation, float time) {
  // An animation without frames would divide by zero when looping and has nothing to show anyway.
  if (animation.frameCount <= 0) return std::nullopt;
  const float position = std::trunc(animation.framesPerSecond * time);
  // Converting a non-finite or out-of-range float to int is undefined.
  if (!(std::fabs(position) < 2147483648.0f)) return std::nullopt;
  int frame = static_cast<int>(position);
  if (animation.loop) {
    frame %= animation.frameCount;
  } else if (frame >= animation.frameCount) {
    frame = animation.freezeAtLastFrame ? animation.frameCount - 1 : 0;
  }
  return frame;
}
}  // namespace

int FrameAnimationSet::DirectionIndex(float angle) {
  // Wrapping by remainder rather than by repeated turns keeps a huge or infinite heading from hanging
  // the frame; an infinite one comes out as NaN and rounds to the first direction.
  const float wrapped = host::mathf::Repeat360(angle);
  const int index = host::mathf::RoundToInt(wrapped * 8 / 360);
  return index == 8 ? 0 : index;
}

std::optional<FrameAnimationSet::FrameKey> FrameAnimationSet::Locate(const std::string& animationName,
                                                                     float angle, float time) const {
  const int direction = DirectionIndex(angle);
  const auto animation = std::find_if(animations.begin(), animations.end(),
                                      [&](const FrameAnimation& a) { return a.name == animationName; });
  if (animation == animations.end()) return std::nullopt;
  const std::optional<int> frame = FrameNumber(*animation, time);
  if (!frame) return std::nullopt;
  return FrameKey{static_cast<int>(animation - animations.begin()), direction, *frame};
}

std::string FrameAnimationSet::SpriteOf(const FrameKey& key) const {
  const FrameAnimation& animation = animations[static_cast<std::size_t>(key.animation)];
  std::string sprite = host::Format(pattern, name_, animation.name,
                                    directions[static_cast<std::size_t>(key.direction)], key.frame);
  if (std::find(frames.begin(), frames.end(), sprite) == frames.end()) return {};
  return sprite;
}

std::string FrameAnimationSet::GetFrame(const std::string& animationName, float angle, float time) const {
  const std::optional<FrameKey> key = Locate(animationName, angle, time);
  return key ? SpriteOf(*key) : std::string();
}

}  // namespace Tidewell::Snake
