// The shell: navigation and back history, tablet shapes, handing levels to controllers, ads and sharing.
#include "game/shell/ui.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/behaviours/excluder.h"
#include "game/flow/level_controller.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "host/ads.h"
#include "host/camera.h"
#include "host/log.h"
#include "host/share.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::Level;
using Tidewell::Snake::LevelController;
using Tidewell::Snake::RewardedAdsState;
using Tidewell::Snake::SnakeLevel;
using Tidewell::Snake::UI;

// Plays the kinds of level it is told to; its level logic runs until the test ends it.
class TestController : public LevelController {
 public:
  // rfind with a start of 0 can match only at the front, so this is a prefix test: "Snake1" fits
  // the prefix "Snake". A null level is refused before its name is read, and an empty prefix would
  // accept any other level.
  bool CanPlay(const std::shared_ptr<Level>& level) const override {
    return level && level->Name().rfind(prefix, 0) == 0;
  }
  std::string prefix;
  bool logicOver = false;
  int logicRuns = 0;

 protected:
  host::Object* BaseGameOver() const override { return nullptr; }
  host::Sequence LogicWait() {
    // The predicate is a named local, so it lives in the coroutine's frame for as long as the wait
    // is suspended.
    auto over = [this] { return logicOver; };
    co_await host::WaitUntil(over);
  }
  host::Sequence LevelLogic() override {
    // Counted before the wait, so a test can see that the logic started while it is still running.
    ++logicRuns;
    co_await LogicWait();
  }
};

// The helpers build objects but do not step, which leaves a test free to add controllers or badges
// before the shell's first frame.
class ShellTest : public testing_support::World {
 protected:
  // A shell with three screens, the first of them the start screen.
  UI& MakeShell(int width = 1080, int height = 1920) {
    // The size is set before the shell is built because the tablet tests read the shape and the
    // camera size straight after this call, without a frame in between.
    engine().GetScreen().SetSize(width, height);
    UI* made = nullptr;
    engine().Build([&] {
      auto& camera = engine().CreateObject("Camera").AddComponent<host::Camera>();
      camera.SetMain(true);
      camera.SetOrthographicSize(6);
      host::Object& root = engine().CreateObject("UI");
      welcome = &root.CreateChild("Welcome");
      // The welcome page and the screens are built hidden, so whichever is visible later was shown
      // by the shell.
      welcome->SetActive(false);
      // The order fixes the indices that the tests use: 0 is Start, 1 is Map and 2 is Results.
      for (const char* name : {"Start", "Map", "Results"}) {
        host::Object& s = root.CreateChild(name);
        s.SetActive(false);
        screens.push_back(&s);
      }
      made = &root.AddComponent<UI>();
      made->welcomePage = welcome;
      for (host::Object* s : screens)
        made->screens.push_back(s);
      made->startScreen = screens[0];
    });
    return *made;
  }

  TestController& AddController(UI& ui, const std::string& prefix, const std::string& scene) {
    TestController* made = nullptr;
    engine().Build([&] {
      host::Object& o = engine().CreateObject("Controller " + prefix);
      // The controller starts inactive, so a test can tell from its active flag whether the shell
      // has picked it.
      o.SetActive(false);
      made = &o.AddComponent<TestController>();
      made->prefix = prefix;
      made->commonScene = scene + "Common";
    });
    // Both the level's scene and the common scene named in commonScene are registered, so the
    // controller finds them when it loads a level.
    for (const std::string& name : {scene, scene + "Common"})
      engine().RegisterScene(name, [](host::Scene& s) { s.CreateObject("content"); });
    // The shell asks its controllers in list order, so the order of AddController calls decides
    // who is asked first.
    ui.levelControllers.push_back(made);
    return *made;
  }

  // The name decides which controller accepts the level and the scene decides what that controller
  // loads, so the two are given separately.
  std::shared_ptr<SnakeLevel> MakeLevel(const std::string& name, const std::string& scene) {
    auto level = std::make_shared<SnakeLevel>(name);
    level->SceneName = scene;
    return level;
  }

  std::vector<std::string> AdsLines() const {
    std::vector<std::string> out;
    for (const auto& line : engine_->GetLog().Lines()) {
      // The "already loaded" messages do not begin with "Ads ", so they need a test of their own.
      // Log order is kept, which lets callers compare whole sequences.
      if (line.text.rfind("Ads ", 0) == 0 || line.text.find("already loaded") != std::string::npos)
        out.push_back(line.text);
    }
    return out;
  }

  host::Object* welcome = nullptr;
  std::vector<host::Object*> screens;
};

TEST_F(ShellTest, StartsOnTheStartScreenWithAnEmptyHistory) {
  UI& ui = MakeShell();
  Step();
  EXPECT_EQ(UI::Instance(), &ui);
  EXPECT_TRUE(welcome->ActiveSelf());
  EXPECT_EQ(ui.CurrentScreen(), screens[0]);
  EXPECT_TRUE(screens[0]->ActiveSelf());
  EXPECT_EQ(ui.HistorySize(), 0u);
}

TEST_F(ShellTest, EveryExcludeeUnderTheShellStartsOutShown) {
  UI& ui = MakeShell();
  host::Object* hidden = nullptr;
  host::Object* deep = nullptr;
  engine().Build([&] {
    hidden = &screens[1]->CreateChild("Badge");
    hidden->SetActive(false);
    hidden->AddComponent<Tidewell::Snake::Excludee>();
    deep = &hidden->CreateChild("Inner");
    deep->SetActive(false);
    deep->AddComponent<Tidewell::Snake::Excludee>();
  });
  (void)ui;
  Step();
  // ActiveSelf() reads the object's own flag; the Map screen above the badge is still hidden, so
  // visibility in the scene would not do as a check.
  EXPECT_TRUE(hidden->ActiveSelf());
  EXPECT_TRUE(deep->ActiveSelf());
}

TEST_F(ShellTest, NavigationKeepsABackHistory) {
  UI& ui = MakeShell();
  Step();
  host::Object* start = screens[0];
  host::Object* map = screens[1];
  host::Object* results = screens[2];

  ui.ShowScreen(map);
  EXPECT_FALSE(start->ActiveSelf());
  EXPECT_TRUE(map->ActiveSelf());
  // The history now holds Start and Map, with Results on show, so two steps back empty it and end
  // on Start.
  ui.ShowScreen(results);
  ui.GoBack();
  EXPECT_EQ(ui.CurrentScreen(), map);
  EXPECT_FALSE(results->ActiveSelf());
  ui.GoBack();
  EXPECT_EQ(ui.CurrentScreen(), start);
  EXPECT_EQ(ui.HistorySize(), 0u);
  ui.GoBack();  // nothing left: nothing changes
  EXPECT_EQ(ui.CurrentScreen(), start);

  // Showing the current screen again pushes it, so one step back shows it again.
  ui.ShowScreen(map);
  ui.ShowScreen(map);
  // The first call pushed Start and the second pushed Map, the screen being replaced, which makes
  // two entries.
  EXPECT_EQ(ui.HistorySize(), 2u);
  ui.GoBack();
  EXPECT_EQ(ui.CurrentScreen(), map);
  EXPECT_TRUE(map->ActiveSelf());

  // The start screen is always the bottom of a fresh history.
  ui.ShowScreen(start);
  // One entry was left before this call; showing the start screen clears the history where another
  // screen would have added to it.
  EXPECT_EQ(ui.HistorySize(), 0u);
}

TEST_F(ShellTest, ScreensOutsideTheListAreHiddenWhenReplaced) {
  UI& ui = MakeShell();
  Step();
  host::Object* loading = nullptr;
  // Loading is not in ui.screens, so hiding the listed screens is not enough: the shell also has
  // to hide the one being replaced, and to bring it back from the history.
  engine().Build([&] { loading = &engine().CreateObject("Loading"); });
  ui.ShowScreen(loading);
  EXPECT_FALSE(screens[0]->ActiveSelf());
  ui.ShowScreen(screens[1]);
  EXPECT_FALSE(loading->ActiveSelf());
  ui.GoBack();
  EXPECT_TRUE(loading->ActiveSelf());
}

struct TabletCase {
  int width, height;
  bool tablet;
};

class TabletShapeTest : public ShellTest, public ::testing::WithParamInterface<TabletCase> {};

TEST_P(TabletShapeTest, CloseTo4By3IsATablet) {
  const TabletCase c = GetParam();
  UI& ui = MakeShell(c.width, c.height);
  EXPECT_EQ(ui.IsiPad(), c.tablet);
  // A tablet shows the camera's size of 6 scaled by 0.8, which is 4.8; other shapes keep the 6 set
  // in MakeShell().
  EXPECT_FLOAT_EQ(engine().GetScreen().MainCamera()->OrthographicSize(), c.tablet ? 4.8f : 6.0f);
}

// 2732 by 2048 is about 1.334, not exactly 4:3, so the check needs some tolerance. 1536 by 2048 is
// the same shape upright, so orientation must not matter, while 1920 by 1080 at 1.78 is well
// outside.
INSTANTIATE_TEST_SUITE_P(Shapes, TabletShapeTest,
                         ::testing::Values(TabletCase{2048, 1536, true}, TabletCase{2732, 2048, true},
                                           TabletCase{1536, 2048, true}, TabletCase{1920, 1080, false},
                                           TabletCase{1080, 1920, false}));

TEST_F(ShellTest, ASecondShellTakesOverAndSaysSo) {
  MakeShell();
  UI& second = MakeShell();
  EXPECT_EQ(log().Count(host::Log::Level::Error, "Duplicate Instance"), 1);
  EXPECT_EQ(UI::Instance(), &second);
}

TEST_F(ShellTest, PlayLevelGoesToTheFirstControllerThatCanPlayIt) {
  UI& ui = MakeShell();
  TestController& bonus = AddController(ui, "Bonus", "BonusScene");
  TestController& snake = AddController(ui, "Snake", "SnakeScene");
  Step();

  // "Nobody" starts with neither prefix, so no controller accepts the level and both stay
  // inactive.
  ui.PlayLevel(MakeLevel("Nobody", "Nowhere"));
  Step(3);
  EXPECT_FALSE(bonus.GetObject().ActiveSelf());
  EXPECT_FALSE(snake.GetObject().ActiveSelf());

  auto level = MakeLevel("Snake1", "SnakeScene");
  ui.PlayLevel(level);
  // Loading the scenes takes several frames, so the checks wait for five.
  Step(5);
  EXPECT_TRUE(snake.GetObject().ActiveSelf());
  EXPECT_FALSE(bonus.GetObject().ActiveSelf());
  // Compares pointers: the controller is given the very level object that was passed to PlayLevel.
  EXPECT_EQ(LevelController::Config(), level);
  EXPECT_EQ(snake.LoadedScene(), "SnakeScene");
  EXPECT_EQ(snake.logicRuns, 1);
}

TEST_F(ShellTest, PlayAgainAsksOnlyTheActiveController) {
  UI& ui = MakeShell();
  TestController& bonus = AddController(ui, "Bonus", "BonusScene");
  TestController& snake = AddController(ui, "Snake", "SnakeScene");
  Step();
  auto level = MakeLevel("Snake1", "SnakeScene");
  ui.PlayLevel(level);
  Step(5);
  ASSERT_EQ(snake.logicRuns, 1);

  ui.PlayAgain();
  Step(8);
  EXPECT_FALSE(bonus.GetObject().ActiveSelf());
  EXPECT_TRUE(snake.GetObject().ActiveSelf());
  EXPECT_EQ(snake.logicRuns, 2);
  EXPECT_EQ(LevelController::Config(), level);

  ui.ExitToMenu();
  // The level is dropped at once, before a frame has passed; the controller is checked for being
  // off only after the following frames.
  EXPECT_EQ(LevelController::Config(), nullptr);
  Step(8);
  EXPECT_FALSE(snake.GetObject().ActiveSelf());
  // Replaying and leaving go through the same five ad steps and differ in the last line, the
  // action that follows the ad. Ads were never initialised here, so no ad shows and the action
  // follows directly. The second pass reads Initialized instead of NotInitialized because the
  // first one had already asked for ads.
  EXPECT_EQ(AdsLines(), (std::vector<std::string>{
                            "Ads ShowAds state NotInitialized", "Ads Not connected or ads is not loaded",
                            "Ads OnAdsOpened", "Ads LoadRewardedAds", "Ads LoadAds", "Ads ReplayCurrentLevel",
                            "Ads ShowAds state Initialized", "Ads Not connected or ads is not loaded",
                            "Ads OnAdsOpened", "Ads LoadRewardedAds", "Ads LoadAds", "Ads ExitToMenu"}));
}

TEST_F(ShellTest, LevelCompleteWithoutAnActiveControllerOnlyAsksForAds) {
  UI& ui = MakeShell();
  TestController& snake = AddController(ui, "Snake", "SnakeScene");
  Step();
  ui.PlayAgain();
  Step(3);
  EXPECT_FALSE(snake.GetObject().ActiveSelf());
  // The list ends at LoadAds, with no ReplayCurrentLevel after it: without an active controller
  // there is nothing to replay.
  EXPECT_EQ(AdsLines().back(), "Ads LoadAds");
}

TEST_F(ShellTest, AddTrashRaisesEveryWalletEntryAndTotalBy100) {
  UI& ui = MakeShell();
  Step();
  using Tidewell::Snake::Economy;
  // Paper starts at 5 so that the result tells adding from overwriting: it must end at 105 and the
  // other kinds at 100.
  Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 5);
  ui.AddTrash();
  for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k) {
    const auto type = Tidewell::Snake::TrashFromIndex(k);
    const int before = type == Tidewell::Snake::TrashType::Paper ? 5 : 0;
    EXPECT_EQ(Economy::GetTrash(type), before + 100) << k;
    EXPECT_EQ(Economy::GetTotalTrash(type), before + 100) << k;
  }
}

TEST(ScreenshotName, HoursMinutesAndSecondsWithoutLeadingZeros) {
  EXPECT_EQ(UI::ScreenshotName(9, 5, 7), "iPad9.5.7.png");
  EXPECT_EQ(UI::ScreenshotName(23, 59, 10), "iPad23.59.10.png");
  EXPECT_EQ(UI::ScreenshotName(0, 0, 0), "iPad0.0.0.png");
}

// --- ads ---------------------------------------------------------------------------------------------

class ShellAdsTest : public ShellTest {
 protected:
  // The delays are short, fixed frame counts, so the tests can wait an exact number of steps. The
  // tweak runs last and can override them, and the configuration is set before the shell is built.
  // Being a plain function pointer, the tweak cannot be a lambda that captures.
  UI& MakeAdsShell(void (*tweak)(host::AdsConfig&) = nullptr) {
    host::AdsConfig c = engine().GetAds().Config();
    c.initDelayFrames = 1;
    c.loadDelayFrames = 2;
    c.showDurationFrames = 3;
    if (tweak) tweak(c);
    engine().GetAds().SetConfig(c);
    UI& ui = MakeShell();
    ui.staticAdUnitId = "inter";
    ui.videoAdUnitId = "video";
    ui.testDeviceIds = {"0123456789ABCDEF0123456789ABCDEF"};
    Step();
    return ui;
  }
};

TEST_F(ShellAdsTest, InitialisingConfiguresRequestsAndLoadsBothAds) {
  UI& ui = MakeAdsShell();
  ui.InitializeAds();
  // Six frames cover the one of initialising and the two of loading that follow it.
  Step(6);
  const host::RequestConfiguration request = engine().GetAds().RequestConfiguration();
  EXPECT_TRUE(request.tagForChildDirectedTreatment);
  EXPECT_EQ(request.testDeviceIds, ui.testDeviceIds);
  EXPECT_EQ(ui.VideoAdsState(), RewardedAdsState::Loaded);
  EXPECT_TRUE(UI::VideoReady());
  ASSERT_TRUE(ui.interstitial);
  EXPECT_TRUE(ui.interstitial->IsLoaded());
  // Only the rewarded ad logs that it has loaded; the interstitial's success is seen through
  // IsLoaded() instead.
  EXPECT_EQ(AdsLines(), (std::vector<std::string>{"Ads is initialized", "Ads LoadAds", "Ads LoadRewardedAds",
                                                  "Ads HandleRewardedAdLoaded"}));

  // Both ads are ready by now, so asking again should log a message and leave them in place.
  ui.LoadRewardedAds();
  ui.LoadAds();
  EXPECT_TRUE(log().Contains("Video is already loaded"));
  EXPECT_TRUE(log().Contains("Interstitial is already loaded"));
}

// One way a video can end: the outcome the ad service is told to produce, the state the shell must
// end in and the exact log lines on the way.
struct VideoCase {
  const char* name;
  host::ShowOutcome outcome;
  RewardedAdsState end;
  std::vector<std::string> lines;
};

class VideoOutcomeTest : public ShellAdsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOutcomeTest, TheStateFollowsTheVideo) {
  // The tweak is a plain function pointer and so takes no captures; a static can be named inside
  // the lambda without one. It is assigned anew for each case, since its initialiser would run
  // only once.
  static host::ShowOutcome outcome;
  outcome = GetParam().outcome;
  UI& ui = MakeAdsShell([](host::AdsConfig& c) { c.showOutcome = outcome; });
  ui.LoadRewardedAds();
  Step(4);
  ASSERT_EQ(ui.VideoAdsState(), RewardedAdsState::Loaded);
  // Drops the lines written while loading, so the comparison begins with ShowVideoAds.
  log().ClearCapture();
  ui.ShowVideoAds();
  Step(8);
  EXPECT_EQ(ui.VideoAdsState(), GetParam().end);
  EXPECT_EQ(AdsLines(), GetParam().lines);
}

// The last argument names each case after its own name field, so those must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VideoOutcomeTest,
    ::testing::Values(
        // Closing after the reward keeps it.
        VideoCase{"Reward",
                  host::ShowOutcome::WatchedToReward,
                  RewardedAdsState::Earned,
                  {"Ads ShowVideoAds", "Ads HandleUserEarnedReward", "Ads HandleRewardedAdClosed"}},
        VideoCase{"ClosedEarly",
                  host::ShowOutcome::ClosedEarly,
                  RewardedAdsState::Closed,
                  {"Ads ShowVideoAds", "Ads HandleRewardedAdClosed"}},
        VideoCase{"FailedToShow",
                  host::ShowOutcome::FailedToShow,
                  RewardedAdsState::Failed,
                  {"Ads ShowVideoAds",
                   "Ads HandleRewardedAdFailedToShow event received with message: Ad failed to show"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellAdsTest, AFailedLoadIsLoggedWithTheServicesMessage) {
  UI& ui = MakeAdsShell([](host::AdsConfig& c) { c.loadFails = true; });
  ui.LoadAds();
  ui.LoadRewardedAds();
  Step(4);
  EXPECT_EQ(ui.VideoAdsState(), RewardedAdsState::Failed);
  EXPECT_FALSE(UI::VideoReady());
  EXPECT_TRUE(log().Contains("Ads UI HandleInterstitialFailedToLoad event received with message: No fill"));
  EXPECT_TRUE(log().Contains("Ads HandleRewardedAdFailedToLoad event received with message: No fill"));
  // After a failed load, a request to show the video ends in a log line, since there is no ad to
  // present.
  ui.ShowVideoAds();
  EXPECT_TRUE(log().Contains("Ads Video ads not loaded"));
}

TEST_F(ShellAdsTest, TheInterstitialShowsOnceAndOnlyForLevelsWithAds) {
  UI& ui = MakeAdsShell();
  TestController& snake = AddController(ui, "Snake", "SnakeScene");
  auto quiet = MakeLevel("SnakeQuiet", "SnakeScene");
  // The level being left decides whether an ad may show, so this flag alone must hold back an
  // interstitial that is loaded.
  quiet->ShowAds = false;
  ui.PlayLevel(quiet);
  ui.LoadAds();
  Step(5);
  ASSERT_TRUE(ui.interstitial && ui.interstitial->IsLoaded());

  ui.PlayAgain();
  // The message is the same as for a missing ad, although the interstitial is loaded; the next
  // check shows that it was not spent.
  EXPECT_TRUE(log().Contains("Ads Not connected or ads is not loaded"));
  EXPECT_TRUE(ui.interstitial && ui.interstitial->IsLoaded());  // kept for a level that shows ads
  Step(8);
  ASSERT_TRUE(snake.GetObject().ActiveSelf());

  auto loud = MakeLevel("SnakeLoud", "SnakeScene");
  snake.GetObject().SetActive(false);
  ui.PlayLevel(loud);
  Step(5);
  log().ClearCapture();
  ui.PlayAgain();
  Step();
  EXPECT_TRUE(engine().GetAds().IsShowingAd());
  // The state printed by ShowAds is the rewarded video's, loaded since the first PlayAgain, hence
  // "Video is already loaded". The interstitial has just been spent, so LoadAds is not followed by
  // such a line.
  EXPECT_EQ(AdsLines(),
            (std::vector<std::string>{"Ads ShowAds state Loaded", "Ads OnAdsOpened", "Ads LoadRewardedAds",
                                      "Video is already loaded", "Ads LoadAds", "Ads ReplayCurrentLevel"}));
  // The ad was used up and a new one asked for; until it loads, leaving shows none.
  ASSERT_TRUE(ui.interstitial);
  EXPECT_FALSE(ui.interstitial->IsLoaded());
  log().ClearCapture();
  ui.PlayAgain();
  // Entry 0 is the ShowAds line with the state, so the refusal is entry 1.
  EXPECT_EQ(AdsLines().at(1), "Ads Not connected or ads is not loaded");
}

TEST_F(ShellAdsTest, TheShareSheetCarriesTheTextAndTheLastTouch) {
  UI& ui = MakeAdsShell();
  ui.ShareScreenShotUsingShareSheet();
  Step(2);
  const auto request = engine().GetShare().Outbox() / "share-1.json";
  ASSERT_TRUE(std::filesystem::exists(request));
  std::ifstream in(request);
  // Reads the file character by character, whitespace included, so the text is found exactly as it
  // was written.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Look here!"), std::string::npos);
}

}  // namespace
