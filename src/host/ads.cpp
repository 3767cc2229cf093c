#include "host/ads.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>

#include "host/camera.h"
#include "host/engine.h"
#include "host/format.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace host {

namespace detail {

enum class AdEvent { InitComplete, Loaded, FailedToLoad, Shown, FailedToShow, EarnedReward, Closed };

struct Queued {
  std::int64_t due;     // the pump that delivers it
  std::uint64_t order;  // ties on `due` go in the order things were asked for
  AdEvent event;
  std::weak_ptr<FullScreenAd> ad;
  std::string message;
  std::function<void()> onInit;
};

// Strong, so that an ad dropped while its event is delivered lives until its listeners return.
struct Delivery {
  AdEvent event;
  std::shared_ptr<FullScreenAd> ad;
  std::string message;
  std::function<void()> onInit;
};

struct Showing {
  std::weak_ptr<FullScreenAd> ad;
  bool rewarded;
  ShowOutcome outcome;
  int duration;
  int closeAfter;  // frames after which it closes by itself
  int elapsed = 0;
};

// What the service and its ads share. Ads hold it too, so an ad that outlives the engine finds it still
// there, shut down.
struct AdsCore {
  mutable std::mutex mutex;
  AdsConfig config;
  RequestConfiguration request;
  std::int64_t pumps = 0;
  std::uint64_t nextOrder = 0;
  std::vector<Queued> queue;
  std::optional<Showing> showing;
  bool initialized = false;
  bool shutDown = false;
  // Lines for the log, written by the next pump: the log belongs to the main thread.
  std::vector<std::string> notes;

  // The caller holds the mutex. Nothing is due in the pump that is asking, except what that pump
  // itself decides (delay 0 from inside Advance).
  void Schedule(int delayFrames, AdEvent event, std::weak_ptr<FullScreenAd> ad, std::string message = {},
                std::function<void()> onInit = {}) {
    queue.push_back(Queued{pumps + delayFrames, nextOrder++, event, std::move(ad), std::move(message),
                           std::move(onInit)});
  }
  void Enqueue(int delayFrames, AdEvent event, std::weak_ptr<FullScreenAd> ad, std::string message = {},
               std::function<void()> onInit = {}) {
    Schedule(std::max(1, delayFrames), event, std::move(ad), std::move(message), std::move(onInit));
  }

  // The caller holds the mutex. Moves one frame on and hands out what is due, with the ads' state
  // already changed, so a listener asking IsLoaded() from any thread sees the news it is told.
  void Advance(std::vector<Delivery>& out) {
    ++pumps;
    if (showing && ++showing->elapsed >= showing->closeAfter) {
      if (showing->outcome == ShowOutcome::WatchedToReward) {
        if (showing->rewarded) Schedule(0, AdEvent::EarnedReward, showing->ad);
        Schedule(1, AdEvent::Closed, showing->ad);
      } else {
        Schedule(0, AdEvent::Closed, showing->ad);
      }
      showing.reset();
    }
    std::vector<Queued> due;
    auto rest =
        std::stable_partition(queue.begin(), queue.end(), [&](const Queued& q) { return q.due > pumps; });
    std::move(rest, queue.end(), std::back_inserter(due));
    queue.erase(rest, queue.end());
    std::sort(due.begin(), due.end(), [](const Queued& a, const Queued& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Queued& q : due) {
      if (q.event == AdEvent::InitComplete) {
        initialized = true;
        out.push_back(Delivery{q.event, nullptr, {}, std::move(q.onInit)});
        continue;
      }
      std::shared_ptr<FullScreenAd> ad = q.ad.lock();
      if (!ad) continue;
      if (q.event == AdEvent::Loaded) {
        ad->loading_ = false;
        ad->loaded_ = true;
      } else if (q.event == AdEvent::FailedToLoad) {
        ad->loading_ = false;
      }
      out.push_back(Delivery{q.event, std::move(ad), std::move(q.message), {}});
    }
  }
};

namespace {

void Deliver(Delivery& d) {
  switch (d.event) {
    case AdEvent::InitComplete:
      if (d.onInit) d.onInit();
      break;
    case AdEvent::Loaded:
      d.ad->onLoaded.Invoke();
      break;
    case AdEvent::FailedToLoad:
      d.ad->onFailedToLoad.Invoke(d.message);
      break;
    case AdEvent::Shown:
      d.ad->onShown.Invoke();
      break;
    case AdEvent::FailedToShow:
      d.ad->onFailedToShow.Invoke(d.message);
      break;
    case AdEvent::EarnedReward:
      if (auto* rewarded = dynamic_cast<RewardedAd*>(d.ad.get())) rewarded->onUserEarnedReward.Invoke();
      break;
    case AdEvent::Closed:
      d.ad->onClosed.Invoke();
      break;
  }
}

}  // namespace
}  // namespace detail

using detail::AdEvent;

// ---- ads ------------------------------------------------------------------------------------------

FullScreenAd::FullScreenAd(std::shared_ptr<detail::AdsCore> core, std::string adUnitId, bool rewarded)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), rewarded_(rewarded) {}

void FullScreenAd::Load() {
  std::lock_guard lock(core_->mutex);
  if (core_->shutDown) return;
  if (loading_ || loaded_) {
    core_->notes.push_back("Ads: load of \"" + adUnitId_ + "\" ignored, " +
                           (loaded_ ? "it is loaded" : "a load is under way"));
    return;
  }
  loading_ = true;
  const AdsConfig& c = core_->config;
  if (adUnitId_.empty()) {
    core_->Enqueue(c.loadDelayFrames, AdEvent::FailedToLoad, weak_from_this(), "Invalid ad unit id");
  } else if (c.loadFails) {
    core_->Enqueue(c.loadDelayFrames, AdEvent::FailedToLoad, weak_from_this(), c.loadFailMessage);
  } else {
    core_->Enqueue(c.loadDelayFrames, AdEvent::Loaded, weak_from_this());
  }
}

bool FullScreenAd::IsLoaded() const {
  std::lock_guard lock(core_->mutex);
  return loaded_;
}

void FullScreenAd::Show() {
  std::lock_guard lock(core_->mutex);
  if (core_->shutDown) return;
  if (!loaded_) {
    core_->notes.push_back("Ads: show of \"" + adUnitId_ + "\" ignored, it is not loaded");
    return;
  }
  if (core_->showing) {
    // The ad stays loaded: it can be shown once the other one has closed.
    core_->Enqueue(1, AdEvent::FailedToShow, weak_from_this(), "Another ad is already showing");
    return;
  }
  // An ad shows once, whether or not the showing works.
  loaded_ = false;
  const AdsConfig& c = core_->config;
  if (c.showOutcome == ShowOutcome::FailedToShow) {
    core_->Enqueue(1, AdEvent::FailedToShow, weak_from_this(), c.showFailMessage);
    return;
  }
  const int duration = std::max(1, c.showDurationFrames);
  const int closeAfter = c.showOutcome == ShowOutcome::ClosedEarly ? std::max(1, duration / 2) : duration;
  core_->showing = detail::Showing{weak_from_this(), rewarded_, c.showOutcome, duration, closeAfter};
  core_->Enqueue(1, AdEvent::Shown, weak_from_this());
}

// ---- the service ----------------------------------------------------------------------------------

Ads::Ads(Engine& engine) : engine_(&engine), core_(std::make_shared<detail::AdsCore>()) {}

Ads::~Ads() {
  std::vector<detail::Queued> dropped;
  {
    std::lock_guard lock(core_->mutex);
    core_->shutDown = true;
    dropped.swap(core_->queue);
    core_->showing.reset();
  }
  // Listeners may be running on a worker and may call back in (they find the service shut down).
  for (auto& w : workers_)
    w.join();
}

void Ads::Pump() {
  for (auto& w : workers_)
    w.join();
  workers_.clear();
  std::vector<detail::Delivery> due;
  std::vector<std::string> notes;
  bool onWorker = false;
  bool showing = false, rewarded = false;
  int elapsed = 0, framesLeft = 0;
  {
    std::lock_guard lock(core_->mutex);
    core_->Advance(due);
    notes.swap(core_->notes);
    onWorker = core_->config.deliverFromWorkerThread;
    if (core_->showing) {
      showing = true;
      rewarded = core_->showing->rewarded;
      elapsed = core_->showing->elapsed;
      framesLeft = core_->showing->duration - core_->showing->elapsed;
    }
  }
  UpdateCard(showing, rewarded, elapsed, framesLeft);
  for (const std::string& n : notes)
    engine_->GetLog().Info(n);
  if (due.empty()) return;
  // Delivered without the lock held: listeners load and show again.
  if (onWorker) {
    workers_.emplace_back([batch = std::move(due)]() mutable {
      for (auto& d : batch)
        detail::Deliver(d);
    });
  } else {
    for (auto& d : due)
      detail::Deliver(d);
  }
}

void Ads::UpdateCard(bool showing, bool rewarded, int elapsed, int framesLeft) {
  if (!showing) {
    if (Object* card = card_.Get()) card->Destroy();
    card_ = nullptr;
    return;
  }
  // Made here rather than in Show, which may come from a service thread: objects belong to the main one.
  if (!card_) BuildCard(rewarded);
  constexpr int kFramesPerSecond = 60;
  const int seconds = (framesLeft + kFramesPerSecond - 1) / kFramesPerSecond;
  if (Text* text = countdown_.Get())
    text->SetText(Format(rewarded ? "Reward in {0}" : "Ad ends in {0}", seconds));
  if (Object* close = close_.Get()) close->SetActive(elapsed >= kCloseDelayFrames);
}

void Ads::BuildCard(bool rewarded) {
  const Screen& screen = engine_->GetScreen();
  // Sized by the shorter side, so the card reads alike on a phone and a tablet.
  const float unit = static_cast<float>(std::max(1, std::min(screen.Width(), screen.Height()))) / 720.0f;
  auto px = [unit](float v) { return v * unit; };
  auto font = [unit](int v) { return std::max(8, static_cast<int>(static_cast<float>(v) * unit)); };

  Object& root = engine_->CreateObject("AdCard");
  root.AddComponent<UIRect>().Stretch();
  // Over everything the game draws.
  root.AddComponent<Canvas>().sortOrder = 10000;
  // Opaque and a raycast target: a press meant for the game under it goes nowhere while the ad plays.
  root.AddComponent<Image>().color = {0.06f, 0.06f, 0.09f, 1};

  // Stacked about the middle of the screen at fixed spacings, so no shape of screen crowds them.
  auto label = [&](Object& parent, const char* name, float rise, Vec2 size, std::string text, int fontSize) {
    Object& o = engine_->CreateObject(name, &parent);
    o.AddComponent<UIRect>().Pin({0.5f, 0.5f}, {px(size.x), px(size.y)}, {0, px(rise)});
    Text& t = o.AddComponent<Text>(std::move(text));
    t.fontSize = font(fontSize);
    t.raycastTarget = false;
    return &t;
  };
  label(root, "Title", 150, {640, 70}, rewarded ? "<b>Your video is playing</b>" : "<b>Advertisement</b>",
        44);
  label(root, "Note", 70, {640, 60},
        rewarded ? "Watch it to the end to go on with your run." : "The game goes on after it.", 30);
  countdown_ = *label(root, "Countdown", -40, {640, 90}, "", 60);

  Object& close = engine_->CreateObject("Close", &root);
  close.AddComponent<UIRect>().Pin({1, 1}, {px(150), px(70)}, {-px(100), -px(60)});
  close.AddComponent<Image>().color = {0.28f, 0.28f, 0.33f, 1};
  close.AddComponent<Button>().onClick.AddListener([this] { CloseShowingAd(); });
  Text* closeText = label(close, "Label", 0, {150, 70}, "Close", 30);
  closeText->GetObject().GetComponent<UIRect>()->Stretch();
  close.SetActive(false);
  close_ = close;
  card_ = root;
}

void Ads::Initialize(std::function<void()> onComplete) {
  std::lock_guard lock(core_->mutex);
  if (core_->shutDown) return;
  core_->Enqueue(core_->config.initDelayFrames, AdEvent::InitComplete, {}, {}, std::move(onComplete));
}

bool Ads::IsInitialized() const {
  std::lock_guard lock(core_->mutex);
  return core_->initialized;
}

void Ads::SetRequestConfiguration(host::RequestConfiguration request) {
  std::lock_guard lock(core_->mutex);
  core_->request = std::move(request);
}

host::RequestConfiguration Ads::RequestConfiguration() const {
  std::lock_guard lock(core_->mutex);
  return core_->request;
}

std::shared_ptr<InterstitialAd> Ads::CreateInterstitial(const std::string& adUnitId) {
  return std::make_shared<InterstitialAd>(detail::AdKey{}, core_, adUnitId);
}

std::shared_ptr<RewardedAd> Ads::CreateRewarded(const std::string& adUnitId) {
  return std::make_shared<RewardedAd>(detail::AdKey{}, core_, adUnitId);
}

void Ads::SetConfig(AdsConfig config) {
  std::lock_guard lock(core_->mutex);
  core_->config = std::move(config);
}

const AdsConfig& Ads::Config() const {
  return core_->config;
}

bool Ads::IsShowingAd() const {
  std::lock_guard lock(core_->mutex);
  return core_->showing.has_value();
}

int Ads::ShowingFramesLeft() const {
  std::lock_guard lock(core_->mutex);
  return core_->showing ? core_->showing->duration - core_->showing->elapsed : 0;
}

void Ads::CloseShowingAd() {
  std::lock_guard lock(core_->mutex);
  if (!core_->showing) return;
  core_->Enqueue(1, AdEvent::Closed, core_->showing->ad);
  core_->showing.reset();
}

}  // namespace host
