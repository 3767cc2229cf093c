// The shell's use of the ads service and the share sheet.
#include "game/flow/current_level.h"
#include "game/progress/level.h"
#include "game/shell/ui.h"
#include "host/ads.h"
#include "host/capture.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/log.h"
#include "host/prefs.h"
#include "host/share.h"

namespace Tidewell::Snake {

namespace {

// Shared by the named handlers and the ad listeners, so an event logs the same line by either
// route.
constexpr std::string_view kLoaded = "Ads HandleRewardedAdLoaded";
constexpr std::string_view kEarned = "Ads HandleUserEarnedReward";
constexpr std::string_view kClosed = "Ads HandleRewardedAdClosed";
constexpr std::string_view kFailedToLoad = "Ads HandleRewardedAdFailedToLoad event received with message: ";
constexpr std::string_view kFailedToShow = "Ads HandleRewardedAdFailedToShow event received with message: ";
constexpr std::string_view kInterstitialFailed =
    "Ads UI HandleInterstitialFailedToLoad event received with message: ";

std::string Line(std::string_view head, const std::string& message) {
  return std::string(head) + message;
}

}  // namespace

// Static, with the log and state passed in, so a listener can run it without touching the shell.
// The line is logged even when the state is then left alone: Earned followed by Closed stays
// Earned, while Loaded followed by Closed becomes Closed.
void UI::RewardedEvent(host::Log& log, const SharedState& state, std::string_view line,
                       RewardedAdsState next) {
  log.Info(line);
  // Closing after the reward keeps the reward: the results screen has yet to act on it.
  if (next == RewardedAdsState::Closed && state->load() == RewardedAdsState::Earned) return;
  state->store(next);
}

void UI::HandleRewardedAdLoaded() {
  RewardedEvent(GetLog(), videoAdsState, kLoaded, RewardedAdsState::Loaded);
}

void UI::HandleUserEarnedReward() {
  RewardedEvent(GetLog(), videoAdsState, kEarned, RewardedAdsState::Earned);
}

void UI::HandleRewardedAdClosed() {
  RewardedEvent(GetLog(), videoAdsState, kClosed, RewardedAdsState::Closed);
}

void UI::HandleRewardedAdFailedToLoad(const std::string& message) {
  RewardedEvent(GetLog(), videoAdsState, Line(kFailedToLoad, message), RewardedAdsState::Failed);
}

void UI::HandleRewardedAdFailedToShow(const std::string& message) {
  RewardedEvent(GetLog(), videoAdsState, Line(kFailedToShow, message), RewardedAdsState::Failed);
}

// Only logs, because the shared state describes the rewarded video and not the interstitial.
void UI::HandleInterstitialFailedToLoad(const std::string& message) {
  GetLog().Info(Line(kInterstitialFailed, message));
}

// False when there is no shell, and in every state but Loaded.
bool UI::VideoReady() {
  const UI* ui = Instance();
  return ui && ui->VideoAdsState() == RewardedAdsState::Loaded;
}

void UI::InitializeAds() {
  // A Ref and not a bare pointer, so a callback that comes after the shell is gone does nothing.
  host::Ref<UI> self = this;
  GetEngine().GetAds().Initialize([self] {
    if (UI* ui = self.Get()) ui->FinishAdsConfiguration();
  });
}

void UI::FinishAdsConfiguration() {
  GetLog().Info("Ads is initialized");
  // Set ahead of both loads, so that their requests are made under this configuration.
  GetEngine().GetAds().SetRequestConfiguration({true, testDeviceIds});
  LoadAds();
  LoadRewardedAds();
}

void UI::LoadAds() {
  GetLog().Info("Ads LoadAds");
  // An interstitial that is loaded but not yet shown is kept; otherwise a new one replaces it.
  if (interstitial && interstitial->IsLoaded()) {
    GetLog().Info("Interstitial is already loaded");
    return;
  }
  interstitial = GetEngine().GetAds().CreateInterstitial(staticAdUnitId);
  // The listeners hold the log, not the shell: the service may call them from its own thread.
  host::Log* log = &GetLog();
  interstitial->onFailedToLoad.AddListener(
      [log](const std::string& message) { log->Info(Line(kInterstitialFailed, message)); });
  // Comes after the listener is added, so even an immediate failure gets logged.
  interstitial->Load();
}

void UI::LoadRewardedAds() {
  GetLog().Info("Ads LoadRewardedAds");
  if (VideoAdsState() == RewardedAdsState::Loaded) {
    GetLog().Info("Video is already loaded");
    return;
  }
  // Clears the last ad's outcome. An old Earned, for one, would otherwise still read as a reward
  // while the new ad is being set up.
  videoAdsState->store(RewardedAdsState::NotInitialized);
  rewardedAd = GetEngine().GetAds().CreateRewarded(videoAdUnitId);
  host::Log* log = &GetLog();
  SharedState state = videoAdsState;
  // Events of a replaced ad still count: the handlers do not ask which ad raised them.
  rewardedAd->onLoaded.AddListener(
      [log, state] { RewardedEvent(*log, state, kLoaded, RewardedAdsState::Loaded); });
  rewardedAd->onUserEarnedReward.AddListener(
      [log, state] { RewardedEvent(*log, state, kEarned, RewardedAdsState::Earned); });
  rewardedAd->onClosed.AddListener(
      [log, state] { RewardedEvent(*log, state, kClosed, RewardedAdsState::Closed); });
  rewardedAd->onFailedToLoad.AddListener([log, state](const std::string& message) {
    RewardedEvent(*log, state, Line(kFailedToLoad, message), RewardedAdsState::Failed);
  });
  rewardedAd->onFailedToShow.AddListener([log, state](const std::string& message) {
    RewardedEvent(*log, state, Line(kFailedToShow, message), RewardedAdsState::Failed);
  });
  // Stored before Load, not after: the loaded event may come at once or on another thread, and a
  // later store would overwrite Loaded with Initialized.
  videoAdsState->store(RewardedAdsState::Initialized);
  rewardedAd->Load();
}

// Both paths end in LevelComplete, so the level is left or replayed whether or not an ad appears.
// The replay flag must be set before this call, as PlayAgain and ExitToMenu do.
void UI::ShowAds() {
  GetLog().Info("Ads ShowAds state " + std::string(ToString(VideoAdsState())));
  const auto& level = CurrentLevel::Get();
  if (level && level->ShowAds && interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    // Dropped before LevelComplete, whose LoadAds keeps any interstitial that still reports itself
    // loaded; with the pointer empty it creates the next one.
    interstitial.reset();
    LevelComplete();
    return;
  }
  GetLog().Info("Ads Not connected or ads is not loaded");
  LevelComplete();
}

void UI::ShowVideoAds() {
  GetLog().Info("Ads ShowVideoAds");
  // Asks the ad itself, not the shared state. The state is not changed here; it moves when the
  // ad's events arrive.
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  } else {
    GetLog().Info("Ads Video ads not loaded");
  }
}

void UI::ShareScreenShotUsingShareSheet() {
  host::Engine& engine = GetEngine();
  const std::filesystem::path shot = GetPrefs().File().parent_path() / "share-capture.png";
  engine.GetCapture().Capture(shot);
  host::ShareRequest request;
  request.text = "Look here!";
  // Read after Capture, so that the request names the picture just asked for.
  request.screenshot = engine.GetCapture().LastPath();
  request.popoverAnchor = engine.GetInput().LastTouchPosition();
  host::Ref<UI> self = this;
  // The request is moved away here and must not be used afterwards. The result may come after the
  // shell is gone, hence the Ref.
  engine.GetShare().Share(std::move(request), [self](int result) {
    if (UI* ui = self.Get()) ui->FinishedSharing(result);
  });
}

}  // namespace Tidewell::Snake
