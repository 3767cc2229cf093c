#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/ads_config.h"
#include "host/event.h"
#include "host/ref.h"

namespace host {

class Engine;
class Ads;
class Object;
class Text;

namespace detail {
struct AdsCore;
// Only the service makes ads; the public constructors below need one of these.
class AdKey {
 private:
  friend class host::Ads;
  AdKey() = default;
};
}  // namespace detail

struct RequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  std::vector<std::string> testDeviceIds;
};

// One full-screen ad: loaded once, shown once. The events arrive on a later frame, during the frame's
// service pump, on the main thread, or on a thread of the service when the config asks for it; so
// listeners must be added before Load() or Show(), and must not assume the main thread.
//
// The game may drop its pointer at any time. What is still queued for a dropped ad is not delivered;
// an event that is being delivered keeps the ad alive until its listeners return, so a listener may
// drop the very ad it is listening to.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  // Loads with a default request. Ignored while a load is under way or an ad is loaded.
  void Load();
  bool IsLoaded() const;
  // Shows the loaded ad. Without one nothing happens on screen and no event comes (a log line says so).
  void Show();

  Event<> onLoaded;
  Event<std::string> onFailedToLoad;
  Event<> onShown;
  Event<std::string> onFailedToShow;
  Event<> onClosed;

 protected:
  FullScreenAd(std::shared_ptr<detail::AdsCore> core, std::string adUnitId, bool rewarded);

 private:
  friend struct detail::AdsCore;
  friend class Ads;

  std::shared_ptr<detail::AdsCore> core_;
  std::string adUnitId_;
  bool rewarded_;
  // Guarded by the core's mutex: Load and Show may come from a listener on a service thread.
  bool loading_ = false;
  bool loaded_ = false;
};

class InterstitialAd final : public FullScreenAd {
 public:
  InterstitialAd(detail::AdKey, std::shared_ptr<detail::AdsCore> core, std::string adUnitId)
      : FullScreenAd(std::move(core), std::move(adUnitId), false) {}
};

class RewardedAd final : public FullScreenAd {
 public:
  RewardedAd(detail::AdKey, std::shared_ptr<detail::AdsCore> core, std::string adUnitId)
      : FullScreenAd(std::move(core), std::move(adUnitId), true) {}

  // Before onClosed, when the video played to its end.
  Event<> onUserEarnedReward;
};

// The mobile ads service, simulated: what it answers comes from an AdsConfig. Only one ad shows at a
// time; while it does, a full-screen card of its own lies over the game's interface, drawn in the window
// and in every headless picture alike: a countdown to the video's end and, after its first second, a
// control that closes it early.
class Ads {
 public:
  explicit Ads(Engine& engine);
  // Waits for any delivery still running on a service thread.
  ~Ads();
  Ads(const Ads&) = delete;
  Ads& operator=(const Ads&) = delete;

  // Called by the engine once per frame, on the main thread: delivers what has come due.
  void Pump();

  void Initialize(std::function<void()> onComplete);
  bool IsInitialized() const;
  void SetRequestConfiguration(host::RequestConfiguration request);
  host::RequestConfiguration RequestConfiguration() const;

  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId);
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId);

  // Outcomes apply to loads and shows asked for after the change. Main thread only.
  void SetConfig(AdsConfig config);
  const AdsConfig& Config() const;

  bool IsShowingAd() const;
  // Frames until the showing ad ends by itself; 0 when none is showing.
  int ShowingFramesLeft() const;
  // The panel's close control: the ad closes on the next frame, a rewarded one without its reward.
  void CloseShowingAd();

  // The card while an ad shows, else none; its parts are named "Countdown" and "Close".
  Object* Card() const { return card_.Get(); }
  // Frames of a showing ad before its card offers to close it.
  static constexpr int kCloseDelayFrames = 60;

 private:
  // Main thread: makes, refreshes and removes the card as the showing ad comes and goes.
  void UpdateCard(bool showing, bool rewarded, int elapsed, int framesLeft);
  void BuildCard(bool rewarded);

  Engine* engine_;
  std::shared_ptr<detail::AdsCore> core_;
  // Deliveries of the previous frame; joined before the next ones start, so events keep their order.
  std::vector<std::thread> workers_;
  Ref<Object> card_;
  Ref<Text> countdown_;
  Ref<Object> close_;
};

}  // namespace host
