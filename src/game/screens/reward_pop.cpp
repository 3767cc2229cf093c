/*
 * Scales a picture up from nothing, past its own size and back onto it. Pop remembers the resting
 * scale and starts a countdown, which OnFrameTick turns into a size through RewardScale until
 * Settle restores the rest.
 */
#include "game/screens/reward_pop.h"

#include <algorithm>
#include <cmath>

#include "game/sound/sounds_system.h"
#include "host/engine.h"
#include "host/math.h"
#include "host/object.h"
#include "host/time.h"

namespace Tidewell::Snake {

float RewardScale(float u, float peak) {
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  // Up to the peak in the first 40 %, then a damped swing onto the size.
  constexpr float kRise = 0.4f;
  if (u < kRise) {
    const float r = u / kRise;
    return peak * (1 - (1 - r) * (1 - r));
  }
  const float v = (u - kRise) / (1 - kRise);
  // Starts at the peak and ends at 1, dipping below on the way: with a peak of 1.5, v = 2/3 gives
  // about 0.83.
  return 1 + (peak - 1) * host::mathf::Cos(host::kPi * 1.5f * v) * (1 - v);
}

void RewardPop::Pop() {
  if (seconds <= 0) return;
  // Read only when no pop is running; otherwise a half-grown scale would become the resting one.
  if (left_ <= 0) restScale_ = GetObject().LocalScale();
  left_ = seconds;
  GetObject().SetLocalScale({0, 0, restScale_.z});
  if (fanfare) {
    if (SoundsSystem* sounds = SoundsSystem::Instance()) sounds->PlayCelebration();
  }
}

void RewardPop::OnFrameTick() {
  if (left_ <= 0) return;
  left_ = std::max(0.0f, left_ - GetEngine().GetTime().UnscaledDeltaTime());
  if (left_ <= 0) {
    Settle();
    return;
  }
  const float s = RewardScale(1 - left_ / seconds, peak);
  GetObject().SetLocalScale({restScale_.x * s, restScale_.y * s, restScale_.z});
}

void RewardPop::Settle() {
  if (left_ > 0 || GetObject().LocalScale().x != restScale_.x) GetObject().SetLocalScale(restScale_);
  left_ = 0;
}

}  // namespace Tidewell::Snake
