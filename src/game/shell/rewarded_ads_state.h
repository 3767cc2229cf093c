#pragma once

#include <cstdint>
#include <string_view>

namespace Tidewell::Snake {

// Progress of the current rewarded video. Nothing enters Shown; it is kept so the values match what the
// ads service reports.
enum class RewardedAdsState : std::int32_t {
  NotInitialized = 0,
  Initialized = 1,
  Loaded = 2,
  Shown = 3,
  Closed = 4,
  Earned = 5,
  Failed = 6,
};

std::string_view ToString(RewardedAdsState state);

}  // namespace Tidewell::Snake
