#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host {

class Log;

// What a shown ad ends in. There is no ads service on a development machine, so the runners and the
// tests pick the outcome the game has to cope with.
enum class ShowOutcome {
  WatchedToReward,  // the video plays to the end: earned, then closed
  ClosedEarly,      // the user closes it half way: closed, no reward
  FailedToShow,     // the service cannot show it: failed to show, with showFailMessage
};

// Ten minutes at 60 frames a second: longer than any video a service shows, and small enough that
// whoever waits for a video's end can add to it without overflowing.
inline constexpr int kMaxShowDurationFrames = 36000;

// The deployment settings of the ads layer and the behaviour of the simulated service. The game reads
// its ad unit ids and test devices from here so that a build for the stores changes a file, not code.
struct AdsConfig {
  int initDelayFrames = 1;
  int loadDelayFrames = 30;
  bool loadFails = false;
  std::string loadFailMessage = "No fill";
  ShowOutcome showOutcome = ShowOutcome::WatchedToReward;
  std::string showFailMessage = "Ad failed to show";
  // How long the simulated video plays before it ends (3 s at 60 frames per second).
  int showDurationFrames = 180;
  std::string interstitialAdUnitId = "test-interstitial";
  std::string rewardedAdUnitId = "test-rewarded";
  std::vector<std::string> testDeviceIds;
  // A real service calls back from threads of its own; this lets the game's handlers be tried that way.
  bool deliverFromWorkerThread = false;
};

// Reads a JSON object whose keys are the field names above ("showOutcome" takes "reward",
// "closed-early" or "fail-show"). Every problem is one error line naming the file and the key, and that
// key keeps its default; an unreadable file keeps all defaults.
AdsConfig LoadAdsConfig(const std::filesystem::path& file, Log& log);

}  // namespace host
