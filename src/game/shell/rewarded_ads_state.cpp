/*
 * Turns an ad state into text for the log. The returned views refer to string literals, so they
 * stay valid for the whole run.
 */
#include "game/shell/rewarded_ads_state.h"

namespace Tidewell::Snake {

std::string_view ToString(RewardedAdsState state) {
  switch (state) {
    case RewardedAdsState::NotInitialized:
      return "NotInitialized";
    case RewardedAdsState::Initialized:
      return "Initialized";
    case RewardedAdsState::Loaded:
      return "Loaded";
    case RewardedAdsState::Shown:
      return "Shown";
    case RewardedAdsState::Closed:
      return "Closed";
    case RewardedAdsState::Earned:
      return "Earned";
    case RewardedAdsState::Failed:
      return "Failed";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

}  // namespace Tidewell::Snake
