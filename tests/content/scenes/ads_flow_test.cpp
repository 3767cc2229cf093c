// Ads in the running app: the service starting, rewarded videos continuing a run, and interstitials.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/main_flow_fixture.h"
#include "game/progress/economy.h"

namespace main_flow {
namespace {

using Counts = std::array<int, Tidewell::Snake::kTrashKinds>;

// Indexed by kind just like the hero's own counts, so that the two can be compared directly.
Counts Wallet() {
  Counts out{};
  for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k)
    out[k] = Snake::Economy::GetTrash(Tidewell::Snake::TrashFromIndex(k));
  return out;
}

class AdsFlow : public MainFlow {
 protected:
  // Played to the results screen with the video loaded long before.
  void ToResults(const std::string& level, const std::vector<Tidewell::Snake::TrashType>& food = {}) {
    PlayToDeath(level, food);
    CloseUntilResults();
    ASSERT_TRUE(Shown(Paths::kResults));
  }
  // Changes the outcome alone and keeps the rest of the configuration, such as the loading delay.
  // It has to be called before the press that shows the video.
  void Outcome(host::ShowOutcome outcome) {
    host::AdsConfig config = engine().GetAds().Config();
    config.showOutcome = outcome;
    engine().GetAds().SetConfig(config);
  }
};

TEST_F(AdsFlow, TheAdsServiceStartsWithTheAppAndLoadsBothAds) {
  StartApp();
  Step(40);
  EXPECT_TRUE(engine().GetAds().IsInitialized());
  const auto lines = AdsLines();
  // Takes at most four lines. With fewer in the log, the min keeps the range within the vector,
  // and the comparison then fails in the ordinary way.
  const std::vector<std::string> start(lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 4));
  EXPECT_EQ(start, (std::vector<std::string>{"Ads is initialized", "Ads LoadAds", "Ads LoadRewardedAds",
                                             "Ads HandleRewardedAdLoaded"}));
  EXPECT_EQ(Shell().VideoAdsState(), Snake::RewardedAdsState::Loaded);
  EXPECT_EQ(engine().GetAds().RequestConfiguration().testDeviceIds.size(), 8u)
      << "from the deployment settings";
}

TEST_F(AdsFlow, AnEarnedVideoContinuesTheRunAndTheNextDeathCreditsTheWholeRunAgain) {
  StartApp();
  ToResults("Beach", {Tidewell::Snake::TrashType::Paper, Tidewell::Snake::TrashType::Plastic});
  const Counts first = Hero()->Trash();
  // The run must have brought something in, or the comparisons of the wallet below would hold with
  // nothing but zeros.
  ASSERT_GE(Total(first), 2);
  // The death has already credited the run once by the time the results are up.
  ASSERT_EQ(Wallet(), first);
  ASSERT_TRUE(Shown(Paths::kRewardVideo)) << "the video had loaded before the results came up";

  Click(Paths::kRewardVideo);
  EXPECT_FALSE(Shown(Paths::kRewardVideo)) << "hidden at once";
  EXPECT_TRUE(engine().GetAds().IsShowingAd());
  ASSERT_TRUE(FramesUntil([&] { return !Shown(Paths::kResults); }, 400));
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kLevelUI));
  EXPECT_FALSE(Shown(Paths::kLoadingScreen));
  EXPECT_TRUE(engine().FindScene("SnakeLevel")) << "the same scenes";
  // The hero waits for the player, where it died.
  Snake::Hero* hero = Hero();
  // The place and the moving time are checked again after 60 frames without a touch, which shows
  // that the continued hero does not set off by itself.
  const host::Vec3 at = hero->GetObject().Position();
  Step(60);
  EXPECT_EQ(hero->MovingTime(), 0);
  EXPECT_EQ(hero->GetObject().Position(), at);
  EXPECT_EQ(Wallet(), first) << "nothing credited yet";

  // Away from the wall it died on, across to the other one.
  RunIntoTheWall({-1, 0});
  CloseUntilResults();
  ASSERT_TRUE(Shown(Paths::kResults));
  const Counts whole = Hero()->Trash();
  for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k) {
    EXPECT_GE(whole[k], first[k]) << "the hero keeps what it had";
    // The second death credits everything the hero carries, including what the first one credited.
    // If a kind stood at 1 at the first death and at 3 at the second, the wallet holds 1 + 3 = 4.
    EXPECT_EQ(Wallet()[k], first[k] + whole[k]) << k;
  }
  const auto lines = AdsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Ads ContinueLevelByAds"), lines.end());
  EXPECT_TRUE(Shown(Paths::kRewardVideo)) << "the next video was asked for and has loaded";
}

TEST_F(AdsFlow, AVideoThatLoadsOnlyAfterTheResultsAreUpOffersNoButtonThere) {
  // The delay of 600 frames outlasts the run, which has to be over before frame 500. The wait of
  // up to 700 frames further down then covers the rest of the loading.
  StartApp(720, 1280, [](host::AdsConfig& c) { c.loadDelayFrames = 600; });
  ToResults("Beach");
  ASSERT_LT(engine().GetTime().FrameCount(), 500) << "the run must end before the video loads";
  EXPECT_NE(Shell().VideoAdsState(), Snake::RewardedAdsState::Loaded);
  ASSERT_TRUE(FramesUntil([&] { return Shell().VideoAdsState() == Snake::RewardedAdsState::Loaded; }, 700));
  EXPECT_TRUE(Shown(Paths::kResults));
  EXPECT_FALSE(Shown(Paths::kRewardVideo)) << "the button is decided when the screen appears";
}

TEST_F(AdsFlow, AVideoClosedEarlyOrFailingGivesNoContinue) {
  struct Case {
    host::ShowOutcome outcome;
    Snake::RewardedAdsState state;
  };
  const Case cases[] = {{host::ShowOutcome::ClosedEarly, Snake::RewardedAdsState::Closed},
                        {host::ShowOutcome::FailedToShow, Snake::RewardedAdsState::Failed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Each case gets an app of its own, so the video state and the outcome set for one do not
    // reach the next.
    Restart();
    StartApp();
    ToResults("Beach");
    const Counts wallet = Wallet();
    // Set only after the video has loaded, so that what differs between the cases is the showing
    // and not the loading.
    Outcome(c.outcome);
    Click(Paths::kRewardVideo);
    // A fixed wait, since there is no change to wait for: the reward must still not have come
    // after the time in which an earned video continues the run.
    Step(400);
    EXPECT_EQ(Shell().VideoAdsState(), c.state);
    EXPECT_TRUE(Shown(Paths::kResults)) << "no continue";
    EXPECT_FALSE(Shown(Paths::kRewardVideo));
    // A continue would have set the moving time back to 0, so a time above 0 shows that this is
    // still the hero of the ended run.
    EXPECT_EQ(Hero()->MovingTime() > 0, true);
    EXPECT_EQ(Wallet(), wallet);
    Controller()->ExitToMenu();
    Step(10);
  }
}

TEST_F(AdsFlow, AVideoThatFailsToLoadOffersNoButtonOnTheNextResults) {
  StartApp();
  ToResults("Beach");
  // The loaded video fails to show, and the one asked for on playing again fails to load.
  host::AdsConfig config = engine().GetAds().Config();
  config.showOutcome = host::ShowOutcome::FailedToShow;
  config.loadFails = true;
  engine().GetAds().SetConfig(config);
  Click(Paths::kRewardVideo);
  // Gives the failure to show time to arrive before the next game starts.
  Step(2);
  Click(Paths::kPlayAgain);
  // The hero is missing until the level's scene is up, so the wait asks for both the screen and
  // the hero before anything steers it.
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero(); }, 30));
  Frame();
  RunIntoTheWall();
  CloseUntilResults();
  ASSERT_TRUE(Shown(Paths::kResults));
  EXPECT_EQ(Shell().VideoAdsState(), Snake::RewardedAdsState::Failed);
  EXPECT_FALSE(Shown(Paths::kRewardVideo));
  // The state alone would not tell the two failures apart, as a video that fails to show ends in
  // Failed too. This line comes from the loading.
  EXPECT_TRUE(Logged("Ads HandleRewardedAdFailedToLoad event received with message: No fill"));
  EXPECT_TRUE(Logged("Ads UpdateVideoButton state:Failed"));
}

TEST_F(AdsFlow, TheVideoPlaysOnACardAndTheContinuedHeroAsksForATouchUntilItMoves) {
  constexpr const char* kPrompt = "LevelUI/ContinuePrompt";
  StartApp();
  ToMap();
  PlayFromMap("Beach");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero(); }, 30));
  Frame();
  EXPECT_FALSE(Shown(kPrompt)) << "a first start has the boost hint and the finger's own cue";
  RunIntoTheWall();
  CloseUntilResults();
  ASSERT_TRUE(Shown(Paths::kRewardVideo));

  Click(Paths::kRewardVideo);
  Frame();
  // The card goes away with the video, so this pointer serves only until the wait below, and the
  // card is asked for again after it.
  host::Object* card = engine().GetAds().Card();
  ASSERT_NE(card, nullptr) << "the results do not just sit there while the video plays";
  EXPECT_TRUE(card->ActiveInScene());
  // Only the fixed words are compared, because the rest of the text changes as the time runs down.
  EXPECT_NE(card->FindChild("Countdown")->GetComponent<host::Text>()->GetText().find("Reward in"),
            std::string::npos);
  ASSERT_TRUE(FramesUntil([&] { return !Shown(Paths::kResults); }, 400));
  Frame();
  EXPECT_EQ(engine().GetAds().Card(), nullptr);

  // The prompt has to stay for as long as the hero waits, not just flash up when the level
  // returns.
  Step(30);
  EXPECT_TRUE(Shown(kPrompt));
  EXPECT_EQ(TextAt(std::string(kPrompt) + "/Label"), "<b>Touch to go on</b>");
  EXPECT_EQ(Hero()->MovingTime(), 0);
  Steer({0, 1});
  ASSERT_TRUE(FramesUntil([&] { return Hero()->IsMoving(); }, 30));
  // One more frame, so that the screen can follow the hero's first movement before the prompt is
  // looked at.
  Frame();
  EXPECT_FALSE(Shown(kPrompt));
  EXPECT_TRUE(Hero()->Protected()) << "the blinking grace goes on after the prompt";
}

TEST_F(AdsFlow, AnInterstitialShowsOnlyForLevelsThatAskAndOnlyOncePerLoad) {
  StartApp();
  // Opens Park, which comes second.
  engine().GetPrefs().SetInt("Beach.Stars", 1);
  // Beach does not show ads.
  ToResults("Beach");
  Click(Paths::kPlayAgain);
  EXPECT_FALSE(engine().GetAds().IsShowingAd());
  EXPECT_TRUE(Logged("Ads Not connected or ads is not loaded"));
  Controller()->ExitToMenu();
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMapScreen); }, 30));

  // Park does; the interstitial shown is gone, and the next one fails to load.
  PlayFromMap("Park");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero(); }, 30));
  Frame();
  RunIntoTheWall();
  CloseUntilResults();
  // The next interstitial is asked for as soon as the present one opens, as the lines below show,
  // so loading has to be set to fail before the press.
  host::AdsConfig config = engine().GetAds().Config();
  config.loadFails = true;
  engine().GetAds().SetConfig(config);
  // Remembers how long the log was, so that what is left after the erase is only what this one
  // press wrote.
  const std::size_t before = AdsLines().size();
  Click(Paths::kPlayAgain);
  EXPECT_TRUE(engine().GetAds().IsShowingAd());
  std::vector<std::string> lines = AdsLines();
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
  // The order is part of the check. The replay comes last but within the same press, so the level
  // is started again without waiting for the ad to close.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Ads ShowAds state Loaded", "Ads OnAdsOpened", "Ads LoadRewardedAds",
                                      "Ads LoadAds", "Ads ReplayCurrentLevel"}));
  // Waits for the ad to end as well as for the level, since the level is started while the ad
  // still lies over it.
  ASSERT_TRUE(FramesUntil([&] { return !engine().GetAds().IsShowingAd() && Shown(Paths::kLevelUI); }, 400));
  Frame();
  RunIntoTheWall();
  CloseUntilResults();
  Click(Paths::kPlayAgain);
  // Park asks for an ad again, but the second one never loaded, so the press goes straight on to
  // the replay.
  EXPECT_FALSE(engine().GetAds().IsShowingAd());
  EXPECT_EQ(AdsLines().back(), "Ads ReplayCurrentLevel");
  EXPECT_TRUE(Logged("Ads UI HandleInterstitialFailedToLoad event received with message: No fill"));
}

}  // namespace
}  // namespace main_flow
