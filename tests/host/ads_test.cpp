// The ads service: initialising, rewarded and interstitial outcomes on later frames, misuse, threads.
#include "host/ads.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/camera.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"
#include "support/world.h"

namespace {

using host::AdsConfig;
using host::FullScreenAd;
using host::RewardedAd;
using host::ShowOutcome;
using Trace = std::vector<std::string>;

// Scripts the ads service through its config and checks which events an ad raises, and on which
// frame. A typical test sets the config with Script, records events with Watch, moves time with
// Step and compares the trace that Take hands over and clears. Load and Show only start something:
// their events come on later frames, so a Show at frame 2 is heard at frame 3. The tests with
// worker delivery use atomics in place of the trace, because their listeners run on another
// thread.
class AdsTest : public testing_support::World {
 protected:
  host::Ads& ads() { return engine().GetAds(); }
  long Frame() { return static_cast<long>(engine().GetTime().FrameCount()); }
  Trace Take() { return std::exchange(trace, {}); }

  // Short delays keep the frame numbers in the expectations readable.
  void Script(void (*tweak)(AdsConfig&) = nullptr) {
    // Starts from the config in force and applies the tweak last, so a test can override the short
    // delays as well as the outcome.
    AdsConfig c = ads().Config();
    c.loadDelayFrames = 2;
    c.showDurationFrames = 4;
    if (tweak) tweak(c);
    ads().SetConfig(c);
  }

  // Every event as "<frame>:<event>[:<message>]", main thread only.
  void Watch(FullScreenAd& ad) {
    ad.onLoaded.AddListener([this] { Say("loaded"); });
    ad.onFailedToLoad.AddListener([this](std::string m) { Say("failed-to-load:" + m); });
    ad.onShown.AddListener([this] { Say("shown"); });
    ad.onFailedToShow.AddListener([this](std::string m) { Say("failed-to-show:" + m); });
    ad.onClosed.AddListener([this] { Say("closed"); });
    // Only a rewarded ad has the reward event, so an interstitial's trace can never contain
    // "earned".
    if (auto* r = dynamic_cast<RewardedAd*>(&ad))
      r->onUserEarnedReward.AddListener([this] { Say("earned"); });
  }
  void Say(const std::string& what) { trace.push_back(std::to_string(Frame()) + ":" + what); }

  Trace trace;
};

TEST_F(AdsTest, InitializeCompletesOnALaterFrame) {
  struct Case {
    int delay;
    long frame;
  };
  // A delay of 0 still waits for the next frame: the game's code after Initialize runs first.
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
    // Each case needs a fresh engine: the frame count starts again from 0 and the service is not
    // yet initialised.
    Restart();
    AdsConfig config;
    config.initDelayFrames = c.delay;
    ads().SetConfig(config);
    // -1 stands for not called yet, since 0 is a real frame number.
    long completedAt = -1;
    ads().Initialize([&] { completedAt = Frame(); });
    EXPECT_FALSE(ads().IsInitialized());
    EXPECT_EQ(completedAt, -1) << "delay " << c.delay;
    Step(5);
    EXPECT_EQ(completedAt, c.frame) << "delay " << c.delay;
    EXPECT_TRUE(ads().IsInitialized());
  }
}

TEST_F(AdsTest, EveryScriptedOutcomeOfARewardedAdInOrderOnLaterFrames) {
  struct Case {
    const char* name;
    void (*tweak)(AdsConfig&);
    Trace expected;
  };
  // Load at frame 0 (due at 2), show after frame 2, the video lasts 4 frames.
  const Case cases[] = {
      {"watched", [](AdsConfig&) {}, {"2:loaded", "3:shown", "6:earned", "7:closed"}},
      {"closed early",
       [](AdsConfig& c) { c.showOutcome = ShowOutcome::ClosedEarly; },
       {"2:loaded", "3:shown", "4:closed"}},
      {"fails to show",
       [](AdsConfig& c) {
         c.showOutcome = ShowOutcome::FailedToShow;
         c.showFailMessage = "Renderer lost";
       },
       {"2:loaded", "3:failed-to-show:Renderer lost"}},
      {"fails to load", [](AdsConfig& c) { c.loadFails = true; }, {"2:failed-to-load:No fill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Script(c.tweak);
    auto ad = ads().CreateRewarded("test-rewarded");
    Watch(*ad);
    ad->Load();
    Step();
    EXPECT_EQ(Take(), Trace{}) << "nothing before the load delay";
    Step();
    const bool loaded = ad->IsLoaded();
    EXPECT_EQ(loaded, !ads().Config().loadFails);
    // Called in the failed-load case too, where it must add no event: that trace ends with the
    // load failure.
    ad->Show();
    // The service counts as showing from the call itself, one frame before the shown event
    // arrives.
    EXPECT_EQ(ads().IsShowingAd(), loaded && ads().Config().showOutcome != ShowOutcome::FailedToShow);
    // Runs to frame 10, beyond the last expected event at frame 7, so a late or repeated event
    // would also land in the trace.
    Step(8);
    EXPECT_EQ(Take(), c.expected);
    EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
    EXPECT_FALSE(ads().IsShowingAd());
  }
}

TEST_F(AdsTest, InterstitialOutcomes) {
  Script([](AdsConfig& c) { c.loadFailMessage = "Network error"; });
  auto failing = ads().CreateInterstitial("test-interstitial");
  auto unnamed = ads().CreateInterstitial("");
  AdsConfig c = ads().Config();
  c.loadFails = true;
  // This config covers only the load requested next. That load still fails after loadFails is set
  // back below, because its outcome is already settled.
  ads().SetConfig(c);
  std::vector<std::string> messages;
  failing->onFailedToLoad.AddListener([&](std::string m) { messages.push_back(m); });
  failing->Load();
  // Outcomes are taken when a load is asked for, so this one loads.
  c.loadFails = false;
  ads().SetConfig(c);
  unnamed->onFailedToLoad.AddListener([&](std::string m) { messages.push_back(m); });
  unnamed->Load();
  auto good = ads().CreateInterstitial("test-interstitial");
  Watch(*good);
  good->Load();
  Step(2);
  // Both failures fall due on the same frame and arrive in the order the loads were asked for.
  EXPECT_EQ(messages, (std::vector<std::string>{"Network error", "Invalid ad unit id"}));
  EXPECT_FALSE(failing->IsLoaded());
  ASSERT_TRUE(good->IsLoaded());
  good->Show();
  Step(6);
  // No reward for an interstitial, even watched to the end.
  EXPECT_EQ(Take(), (Trace{"2:loaded", "3:shown", "7:closed"}));
}

TEST_F(AdsTest, MisuseIsIgnoredWithALogLine) {
  Script();
  auto ad = ads().CreateRewarded("test-rewarded");
  Watch(*ad);
  ad->Show();  // before any load
  ad->Load();
  // Neither restarts the delay nor causes a second loaded event: the trace has just one, at frame
  // 2.
  ad->Load();  // while loading
  Step(3);
  // Shown at frame 3 here, so the events fall one frame later than in the outcome table: 4, 7 and
  // 8.
  ad->Show();
  Step(10);
  EXPECT_EQ(Take(), (Trace{"2:loaded", "4:shown", "7:earned", "8:closed"}));
  EXPECT_EQ(log().Count(host::Log::Level::Info, "not loaded"), 1);
  EXPECT_EQ(log().Count(host::Log::Level::Info, "a load is under way"), 1);
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

TEST_F(AdsTest, SecondAdCannotShowOverTheFirstAndStaysLoaded) {
  Script();
  auto first = ads().CreateInterstitial("a");
  auto second = ads().CreateRewarded("b");
  Watch(*second);
  first->Load();
  second->Load();
  Step(2);
  first->Show();
  // Refused because the first ad took the screen on the line above. The refusal does not use up
  // the loaded ad, so it can be shown later without another load.
  second->Show();
  Step();
  EXPECT_EQ(Take(), (Trace{"2:loaded", "3:failed-to-show:Another ad is already showing"}));
  EXPECT_TRUE(second->IsLoaded());
  // Moves on to frame 8. The first ad began at frame 2 and lasts 4 frames, so by now it has ended
  // and the screen is free.
  Step(5);
  second->Show();
  Step(6);
  EXPECT_EQ(Take(), (Trace{"9:shown", "12:earned", "13:closed"}));
}

TEST_F(AdsTest, CloseControlEndsARewardedVideoWithoutReward) {
  Script([](AdsConfig& c) { c.showDurationFrames = 10; });
  auto ad = ads().CreateRewarded("test-rewarded");
  Watch(*ad);
  ad->Load();
  Step(2);
  ad->Show();
  EXPECT_EQ(ads().ShowingFramesLeft(), 10);
  Step(3);
  EXPECT_EQ(ads().ShowingFramesLeft(), 7);
  // Closed at frame 5 with 7 frames left, so the closed event comes at frame 6 and no reward is
  // due.
  ads().CloseShowingAd();
  EXPECT_FALSE(ads().IsShowingAd());
  EXPECT_EQ(ads().ShowingFramesLeft(), 0);
  ads().CloseShowingAd();  // a second tap on the same control
  // Goes well past frame 12, where the video would have ended by itself, to show that no reward or
  // second close follows.
  Step(20);
  EXPECT_EQ(Take(), (Trace{"2:loaded", "3:shown", "6:closed"}));
}

TEST_F(AdsTest, DroppedAdDeliversNothing) {
  Script();
  int heard = 0;
  auto hear = [&heard] { ++heard; };
  auto loading = ads().CreateRewarded("loading");
  loading->onLoaded.AddListener(hear);
  loading->Load();
  auto showing = ads().CreateRewarded("showing");
  showing->Load();
  Step(2);
  showing->onShown.AddListener(hear);
  showing->onUserEarnedReward.AddListener(hear);
  showing->onClosed.AddListener(hear);
  // The one event is the first ad's load. The listeners on the showing ad were added after it had
  // loaded, so its own load is not counted.
  ASSERT_EQ(heard, 1);
  auto another = ads().CreateRewarded("another");
  another->onLoaded.AddListener(hear);
  another->Load();
  showing->Show();
  // The game replaces its ads while their events are still queued.
  another.reset();
  showing.reset();
  loading.reset();
  EXPECT_TRUE(ads().IsShowingAd()) << "the service's panel stays up without the game's object";
  Step(10);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(ads().IsShowingAd());
}

TEST_F(AdsTest, ListenerMayDropTheAdItIsHearing) {
  Script();
  std::shared_ptr<RewardedAd> held = ads().CreateRewarded("test-rewarded");
  Trace heard;
  held->onLoaded.AddListener([&] {
    heard.push_back("first");
    // Gives up the test's only reference in the middle of a delivery. The second listener must
    // still run, so the listener list has to outlive this call.
    held.reset();
  });
  held->onLoaded.AddListener([&] { heard.push_back("second"); });
  held->Load();
  Step(3);
  EXPECT_EQ(heard, (Trace{"first", "second"}));
  EXPECT_EQ(held, nullptr);
}

TEST_F(AdsTest, AdOutlivingTheServiceIsInert) {
  auto ad = ads().CreateRewarded("test-rewarded");
  bool heard = false;
  ad->onLoaded.AddListener([&] { heard = true; });
  ad->Load();
  // Destroys the service while a load is pending. The ad object remains, and its calls must do
  // nothing instead of reaching for the service that has gone; ads() cannot be used from here on.
  engine_.reset();
  ad->Load();
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_FALSE(heard);
}

TEST_F(AdsTest, WorkerThreadDeliversInOrderOffTheMainThread) {
  Script([](AdsConfig& c) { c.deliverFromWorkerThread = true; });
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> sequence{0};
  std::atomic<int> loadedAt{0}, earnedAt{0}, closedAt{0}, reloadedAt{0};
  std::atomic<bool> offMain{true};
  // Gives each event its place in one shared sequence starting at 1, so 0 means it has not
  // happened. Any call on the main thread clears the flag checked at the end.
  auto note = [&](std::atomic<int>& slot) {
    if (std::this_thread::get_id() == mainThread) offMain = false;
    slot = ++sequence;
  };
  auto ad = ads().CreateRewarded("test-rewarded");
  ad->onLoaded.AddListener([&] {
    // The same listener hears both loads; the first fills one slot and the reload after closing
    // fills the other.
    if (loadedAt == 0)
      note(loadedAt);
    else
      note(reloadedAt);
  });
  ad->onUserEarnedReward.AddListener([&] { note(earnedAt); });
  // As a game may: load the next video as soon as this one closes, from the service's thread.
  ad->onClosed.AddListener([&] {
    note(closedAt);
    ad->Load();
  });
  ad->Load();
  Step(3);  // loaded at 2; the worker has surely finished once frame 3 has pumped
  ASSERT_NE(loadedAt, 0);
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  Step(6);
  // Checked first because an earnedAt of 0 would pass the comparison below without any reward
  // having come.
  EXPECT_NE(earnedAt, 0);
  EXPECT_LT(earnedAt, closedAt);
  // The reload was asked for when the ad closed, around frame 8, and takes 2 frames. Three more
  // steps from frame 9 leave room for the worker.
  Step(3);
  EXPECT_GT(reloadedAt, closedAt);
  EXPECT_TRUE(offMain);
}

TEST_F(AdsTest, ServiceWaitsForARunningDeliveryWhenItGoes) {
  Script([](AdsConfig& c) { c.deliverFromWorkerThread = true; });
  std::atomic<bool> finished{false};
  auto ad = ads().CreateRewarded("test-rewarded");
  ad->onLoaded.AddListener([&] {
    // Long enough that the engine is being torn down while this runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ad->Load();
    finished = true;
  });
  ad->Load();
  Step(2);
  // Must block until the listener returns. If it came back early, the flag would still be false
  // and the listener would go on using locals of a test that had ended.
  engine_.reset();
  EXPECT_TRUE(finished);
}

TEST_F(AdsTest, RequestConfigurationReadsBack) {
  ads().SetRequestConfiguration(
      {true, {"E58CBF4A3136ECAD96EE48E849C9B153", "673d4b34ce730b1f1536215afcb202b7"}});
  const host::RequestConfiguration r = ads().RequestConfiguration();
  EXPECT_TRUE(r.tagForChildDirectedTreatment);
  // The device ids come back in the order given and with their letter case unchanged.
  EXPECT_EQ(r.testDeviceIds, (std::vector<std::string>{"E58CBF4A3136ECAD96EE48E849C9B153",
                                                       "673d4b34ce730b1f1536215afcb202b7"}));
}

}  // namespace

namespace {

// A missing child gives "(none)", so a comparison fails with a readable text. A child that is
// found must carry a Text component.
std::string CardText(host::Object& card, const char* name) {
  host::Object* o = card.FindChild(name);
  return o ? o->GetComponent<host::Text>()->GetText() : "(none)";
}

TEST_F(AdsTest, AShowingAdLaysACardOverTheGameWithACountdownAndALateCloseControl) {
  engine().GetScreen().SetSize(720, 1280);
  Script([](AdsConfig& c) { c.showDurationFrames = 150; });
  auto ad = ads().CreateRewarded("test-rewarded");
  Watch(*ad);
  ad->Load();
  Step(2);
  EXPECT_EQ(ads().Card(), nullptr);
  ad->Show();
  Step();
  host::Object* card = ads().Card();
  ASSERT_NE(card, nullptr);
  EXPECT_GT(card->GetComponent<host::Canvas>()->sortOrder, 1000);
  // 149 frames to go: a little under two and a half seconds, shown as the seconds still to come.
  EXPECT_EQ(CardText(*card, "Countdown"), "Reward in 3");
  host::Object* close = card->FindChild("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->ActiveSelf()) << "a stray tap at the start must not throw the reward away";
  // The countdown rounds up at 60 frames a second: 149 frames are 2.48 s and read 3. The 2 below
  // means that between 61 and 120 frames are left after this wait.
  Step(host::Ads::kCloseDelayFrames);
  EXPECT_TRUE(close->ActiveSelf());
  EXPECT_EQ(CardText(*card, "Countdown"), "Reward in 2");

  // The close control, pressed as a player does, ends it without the reward and the card goes.
  host::FrameInput tap;
  tap.pointerPosition = close->GetComponent<host::UIRect>()->WorldRect().Center();
  // Press and release in one frame make a complete tap at the centre of the control.
  tap.pointerDown = tap.pointerUp = true;
  engine().GetInput().Queue(tap);
  Step(3);
  EXPECT_FALSE(ads().IsShowingAd());
  EXPECT_EQ(ads().Card(), nullptr);
  EXPECT_EQ(engine().FindFirst<host::Canvas>(), nullptr) << "nothing of the card is left";
  const Trace heard = Take();
  // Needed before back() below, which must not be called on an empty trace.
  ASSERT_FALSE(heard.empty());
  // The frame of the close depends on the close delay, so the number before the colon is cut off
  // and only the event is compared.
  EXPECT_EQ(heard.back().substr(heard.back().find(':')), ":closed");
  for (const std::string& e : heard)
    EXPECT_EQ(e.find("earned"), std::string::npos);
}

TEST_F(AdsTest, TheCardGoesWhenTheVideoEndsByItself) {
  Script([](AdsConfig& c) { c.showDurationFrames = 10; });
  auto ad = ads().CreateInterstitial("test-interstitial");
  ad->Load();
  Step(2);
  ad->Show();
  Step();
  ASSERT_NE(ads().Card(), nullptr);
  // 9 of the 10 frames are left, 0.15 s, which rounds up to 1. An interstitial's card speaks of
  // the ad ending, where a rewarded one speaks of the reward.
  EXPECT_EQ(CardText(*ads().Card(), "Countdown"), "Ad ends in 1");
  Step(10);
  EXPECT_EQ(ads().Card(), nullptr);
  EXPECT_FALSE(ads().IsShowingAd());
}

}  // namespace
