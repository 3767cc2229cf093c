#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/instance_slot.h"
#include "game/shell/rewarded_ads_state.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"

namespace host {
class Canvas;
class Log;
class InterstitialAd;
class RewardedAd;
}  // namespace host

namespace Tidewell::Snake {

class Level;
class LevelPlayer;
class MapScale;
class ScreenEntrance;

// The app shell: the one always-active component of the menu scene. It owns screen navigation with a
// back history, starts and leaves levels through the level controllers, and carries the game's use of
// the ads service and the share sheet. Its object is never deactivated, so long-running sequences of
// other parts run on it.
class UI : public host::Component {
 public:
  static UI* Instance() { return instance_.Get(); }

  void OnCreated() override;
  void OnDestroyed() override;
  void OnFirstActive() override;
  void OnFrameTick() override;

  // Navigation.
  void ShowScreen(host::Object* screen);
  void ShowScreen(host::Object* screen, bool stack);
  void GoBack();
  host::Object* CurrentScreen() const { return currentScreen.Get(); }
  std::size_t HistorySize() const { return screenStack.size(); }
  host::Canvas* Canvas() const { return canvas.Get(); }
  MapScale* Map() const { return map.Get(); }
  // The screen is close to 4:3 (longer side over shorter side at most 1.3666667).
  bool IsiPad() const;
  // Shows the menu a level returns to. When the level was started from the menus, the history goes back
  // to what it was then, so the level's own screens (loading, interface, results) cannot be gone back
  // to once the level is left; a level started otherwise shows the menu as any screen.
  void ShowMenuAfterLevel(host::Object* menu);

  // Levels.
  void PlayLevel(const std::shared_ptr<Level>& level);
  void PlayAgain();
  void ExitToMenu();
  void LevelComplete();
  void AddTrash();

  // Ads and sharing.
  void InitializeAds();
  void FinishAdsConfiguration();
  void LoadAds();
  void LoadRewardedAds();
  void ShowAds();
  void ShowVideoAds();
  void ContinueByAds();
  void ShareScreenShotUsingShareSheet();
  void FinishedSharing(int result) { (void)result; }
  RewardedAdsState VideoAdsState() const { return videoAdsState->load(); }
  static bool VideoReady();

  // The rewarded ad's events. They may arrive on a thread of the ads service, so they only log and set
  // the state, which the results screen reads from its frame tick.
  void HandleRewardedAdLoaded();
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleInterstitialFailedToLoad(const std::string& message);

  // The screenshot key's file for a local time of day.
  static std::string ScreenshotName(int hour, int minute, int second);

  // Authored, in declaration order.
  host::Ref<host::Object> welcomePage;
  std::shared_ptr<host::InterstitialAd> interstitial;
  bool replay = false;
  std::string staticAdUnitId;
  std::shared_ptr<host::RewardedAd> rewardedAd;
  std::string videoAdUnitId;
  std::vector<host::Ref<host::Object>> screens;
  host::Ref<host::Object> startScreen;
  std::vector<host::Ref<LevelPlayer>> levelControllers;
  host::Ref<MapScale> map;
  host::Ref<host::Canvas> canvas;
  // Deployment settings beside the ad unit ids: devices that receive test ads.
  std::vector<std::string> testDeviceIds;
  // Where the screenshot key writes; empty: a "screenshots" folder beside the preferences.
  std::filesystem::path screenshotFolder;
  // Plays each screen's arrival; may be absent.
  host::Ref<ScreenEntrance> entrance;

 private:
  static InstanceSlot<UI> instance_;

  using SharedState = std::shared_ptr<std::atomic<RewardedAdsState>>;
  // What the rewarded ad's listeners and the named handlers share: log, then set the state.
  static void RewardedEvent(host::Log& log, const SharedState& state, std::string_view line,
                            RewardedAdsState next);

  // Shared with the ad's listeners, which may outlive the shell on a service thread.
  SharedState videoAdsState =
      std::make_shared<std::atomic<RewardedAdsState>>(RewardedAdsState::NotInitialized);
  host::Ref<host::Object> currentScreen;
  std::stack<host::Ref<host::Object>> screenStack;
  // The navigation as it stood when a level was started from the menus, until the level is left.
  struct History {
    host::Ref<host::Object> current;
    std::stack<host::Ref<host::Object>> stack;
  };
  std::optional<History> beforeLevel_;
};

}  // namespace Tidewell::Snake
