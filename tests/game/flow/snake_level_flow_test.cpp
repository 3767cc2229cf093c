// A snake level's run: loading, death, toxic notice, best score, medals, play again, leaving, videos.
#include <memory>
#include <string>
#include <vector>

#include "game/arena/trash_fixture.h"
#include "game/flow/level_flow_fixture.h"
#include "host/ads.h"

namespace {

using flow_testing::LevelFlowWorld;
using Tidewell::Snake::Economy;
using Tidewell::Snake::Hero;
using Tidewell::Snake::LevelController;
using Tidewell::Snake::SnakeLevelController;

constexpr int kDeathPauseFrames = 30;  // 0.5 s at 1/60 s a frame

class SnakeFlowTest : public LevelFlowWorld {
 protected:
  // The default medal thresholds are 100000 a kind, far above these runs, so no medal popup comes
  // between a death and the results.
  SnakeFlowTest() { MakeMain(); }
};

TEST_F(SnakeFlowTest, AFirstPlayLoadsTheLevelNextToTheMenuAndWaitsForTheHero) {
  ui->PlayLevel(level);
  EXPECT_EQ(ui->CurrentScreen(), loading);
  EXPECT_EQ(LevelController::Config(), level);
  EXPECT_EQ(SnakeLevelController::Config(), level);
  EXPECT_EQ(sounds->MusicVolume(), 0) << "nothing to unload: the menu music only fades out";

  ASSERT_TRUE(StepUntil([&] { return controller->LoadedScene().has_value(); }));
  // The probes write as their scenes are built: the level's own scene loads before the shared one
  // that holds the hero.
  EXPECT_EQ(journal, (std::vector<std::string>{"load BeachScene", "load SnakeCommon"}));
  EXPECT_EQ(*controller->LoadedScene(), kLevelScene);
  EXPECT_EQ(sounds->music->Clip(), levelMusic);
  EXPECT_EQ(sounds->MusicVolume(), 1);
  EXPECT_EQ(ui->CurrentScreen(), levelUI);
  EXPECT_FALSE(loading->ActiveSelf());

  Hero* hero = CurrentHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hints->hero.Get(), hero);
  // Nothing steers here, so two seconds of frames must leave the moving time at zero.
  Step(120);
  EXPECT_EQ(hero->MovingTime(), 0) << "the hero waits for the player";
  EXPECT_FALSE(Results().ActiveSelf());
}

TEST_F(SnakeFlowTest, ADeathShakesTheCameraThenRecordsAndFillsTheResults) {
  PlayToLevelInterface();
  // Four pieces already in the wallet show that a run adds to it and does not replace it: 4 + 12
  // gives the 16 expected below.
  Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 4);
  MoveAndDie({3, 12, 0, 0, 0, 0, 10});  // 25: two stars of 10, 20 and 30
  Step(2);
  EXPECT_GT(shaker->range, 0.9f) << "shaken with power 1";
  // The pause is 30 frames: 2 + 25 = 27 lie inside it, and the next 5 reach 32, just past it.
  Step(kDeathPauseFrames - 5);
  EXPECT_EQ(level->Stars(), 0) << "nothing recorded during the pause";
  EXPECT_EQ(level->BestTrashCount(), 0);
  Step(5);
  EXPECT_EQ(level->Stars(), 2);
  EXPECT_EQ(level->CurrentStars(), 2);
  EXPECT_EQ(level->BestTrashCount(), 25);

  EXPECT_EQ(ui->CurrentScreen(), &Results());
  EXPECT_FALSE(levelUI->ActiveSelf());
  // 150 frames are 2.5 s; the label drops the fraction and does not round up.
  EXPECT_EQ(Text(gameOver->timeLabel), "<sprite index=0> Time: <b>0:02</b>");  // 150 frames of moving
  EXPECT_EQ(Text(gameOver->totalLabel), "<sprite index=7> Total: <b>25</b>");
  EXPECT_EQ(Text(gameOver->bestLabel), "Best Score: <b>25</b>");
  EXPECT_EQ(StarsLit(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Text(gameOver->starRequirements[0]), "10");
  EXPECT_EQ(Text(gameOver->starRequirements[2]), "30");
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Organic), 3);
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Paper), 16);
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Toxic), 10);
  // The medals read this total through its stored key, so a run has to raise it along with the
  // wallet.
  EXPECT_EQ(Economy::GetTotalTrash(Tidewell::Snake::TrashType::Paper), 16);
  EXPECT_FALSE(bestPopup->ActiveSelf()) << "a first play beats no earlier best";
  EXPECT_FALSE(toxicNotice->ActiveSelf());
  EXPECT_FALSE(medalPopup->GetObject().ActiveSelf());
}

TEST_F(SnakeFlowTest, AToxicDeathWaitsForTheNoticeBeforeRecordingAnything) {
  Hero& hero = PlayToLevelInterface();
  hero.SetTrash({0, 15, 0, 0, 0, 0, 0});
  // MoveAndDie calls GameOver directly, so a toxic death has to happen in the arena: steering down
  // takes the hero into this item.
  arena_testing::MakeTrash(engine(), {0, -2, 0}, "6battery");
  Steer({0, -1}, 200);
  ASSERT_TRUE(StepUntil([&] { return hero.IsStuck(); }));
  ASSERT_TRUE(hero.KilledByToxic());
  // Two frames past the pause the notice is up, and the logic then waits for as long as it stays
  // active, here one more second.
  Step(kDeathPauseFrames + 2);
  EXPECT_TRUE(toxicNotice->ActiveSelf());
  Step(60);
  EXPECT_EQ(level->BestTrashCount(), 0);
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Paper), 0);
  EXPECT_NE(ui->CurrentScreen(), &Results());

  toxicNotice->SetActive(false);  // the player dismisses it
  Step(2);
  EXPECT_EQ(level->BestTrashCount(), 15);
  // 15 lies between the star limits 10 and 20, and the toxic item itself adds nothing to the
  // count.
  EXPECT_EQ(level->Stars(), 1);
  EXPECT_EQ(ui->CurrentScreen(), &Results());
}

// A way out while the run is still being wound up (a pause panel, a button on the notice): the hero goes
// with its scene before the logic moves on, and the logic must then neither touch it nor put the results
// screen up over the way to the menu.
TEST_F(SnakeFlowTest, LeavingWhileTheToxicNoticeIsUpGoesStraightToTheMenu) {
  Hero& hero = PlayToLevelInterface();
  hero.SetTrash({0, 15, 0, 0, 0, 0, 0});
  arena_testing::MakeTrash(engine(), {0, -2, 0}, "6battery");
  Steer({0, -1}, 200);
  ASSERT_TRUE(StepUntil([&] { return toxicNotice->ActiveSelf(); }));

  // The order matters: the hero must be gone while the notice is still up, so that hiding the
  // notice comes when there is no hero left to read. Hiding it first would be an ordinary toxic
  // death.
  ui->ExitToMenu();
  ASSERT_TRUE(StepUntil([&] { return CurrentHero() == nullptr; }, 10));
  toxicNotice->SetActive(false);
  // Looked at in each of the 30 frames, since a results screen that flashed up and went away again
  // would escape a check at the end.
  bool resultsSeen = false;
  for (int i = 0; i < 30; ++i) {
    Step();
    resultsSeen = resultsSeen || Results().ActiveSelf();
  }
  EXPECT_FALSE(resultsSeen);
  EXPECT_EQ(ui->CurrentScreen(), menu);
  EXPECT_FALSE(controller->GetObject().ActiveSelf());
  EXPECT_EQ(level->BestTrashCount(), 0);
}

// Three runs of 10, 15 and 12 pieces: the first meets a best of 0, the second beats 10, the third
// falls short of 15.
TEST_F(SnakeFlowTest, OnlyARunThatBeatsAnEarlierBestShowsTheBestScorePopup) {
  PlayToLevelInterface();
  MoveAndDie({10, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return ui->CurrentScreen() == &Results(); }));
  EXPECT_FALSE(bestPopup->ActiveSelf()) << "the first run stores a best but beats none";

  ui->PlayAgain();
  // PlayAgain has already begun the start, so the PlayLevel call inside this helper adds no second
  // one; the helper serves here as the wait for the interface.
  PlayToLevelInterface();
  MoveAndDie({15, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return bestPopup->ActiveSelf(); }));
  // The new best is stored by the time the popup is up, not when it is dismissed.
  EXPECT_EQ(level->BestTrashCount(), 15);
  Step(60);
  EXPECT_NE(ui->CurrentScreen(), &Results()) << "the results wait for the popup";
  bestPopup->SetActive(false);
  Step(2);
  EXPECT_EQ(ui->CurrentScreen(), &Results());
  EXPECT_EQ(Text(gameOver->bestLabel), "Best Score: <b>15</b>");

  ui->PlayAgain();
  PlayToLevelInterface();
  MoveAndDie({12, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return ui->CurrentScreen() == &Results(); }));
  EXPECT_FALSE(bestPopup->ActiveSelf()) << "below the best";
}

TEST_F(SnakeFlowTest, PlayAgainUnloadsAndReloadsBothScenesForAFreshHero) {
  // A Ref turns false once its object is destroyed, so the test can still ask about the old hero
  // after the reload.
  host::Ref<Hero> first = &PlayToLevelInterface();
  MoveAndDie({5, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return ui->CurrentScreen() == &Results(); }));
  journal.clear();

  ui->PlayAgain();
  EXPECT_EQ(LevelController::Config(), level);
  EXPECT_EQ(ui->CurrentScreen(), loading);
  // The wait needs the level interface as well as a hero, so the old hero is not returned while
  // the loading screen is up.
  Hero& second = PlayToLevelInterface();
  // Scenes unload in the reverse of their load order, and both are gone before either loads again.
  EXPECT_EQ(journal, (std::vector<std::string>{"unload SnakeCommon", "unload BeachScene", "load BeachScene",
                                               "load SnakeCommon"}));
  EXPECT_FALSE(first) << "the old hero went with its scene";
  EXPECT_EQ(second.MovingTime(), 0);
  EXPECT_EQ(second.Trash(), Hero::TrashCounts{});
  EXPECT_EQ(LevelController::Config(), level);
  EXPECT_EQ(engine().FindAll<Hero>().size(), 1u);
}

TEST_F(SnakeFlowTest, LeavingShowsTheMenuOnlyOnceBothScenesAreGone) {
  PlayToLevelInterface();
  MoveAndDie({5, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return ui->CurrentScreen() == &Results(); }));
  journal.clear();

  ui->ExitToMenu();
  EXPECT_EQ(LevelController::Config(), nullptr) << "from the moment the player leaves";
  EXPECT_EQ(ui->CurrentScreen(), loading);
  // Each round checks the music before the step and the menu after it, so neither may come back
  // early. The limit of 20 frames only ends the loop; if the menu never appeared, the checks below
  // would fail.
  for (int i = 0; i < 20 && !menu->ActiveSelf(); ++i) {
    EXPECT_NE(sounds->music->Clip(), menuMusic);
    Step();
    if (engine().FindScene(kLevelScene)) {
      EXPECT_FALSE(menu->ActiveSelf()) << "frame " << i;
    }
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"unload SnakeCommon", "unload BeachScene"}));
  EXPECT_EQ(ui->CurrentScreen(), menu);
  EXPECT_EQ(sounds->music->Clip(), menuMusic);
  EXPECT_EQ(sounds->MusicVolume(), 1);
  EXPECT_FALSE(controller->GetObject().ActiveSelf());
  EXPECT_FALSE(controller->LoadedScene().has_value());
  EXPECT_EQ(CurrentHero(), nullptr);
}

// Two calls fall in one frame, a third comes two frames later and a fourth inside
// PlayToLevelInterface. The first one counts, and the others must add no load.
TEST_F(SnakeFlowTest, PlayLevelTwiceStartsOneRun) {
  ui->PlayLevel(level);
  ui->PlayLevel(level);
  Step(2);
  ui->PlayLevel(level);
  PlayToLevelInterface();
  // Ten more frames give a late second start time to show in the journal.
  Step(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"load BeachScene", "load SnakeCommon"}));
  EXPECT_EQ(engine().FindAll<Hero>().size(), 1u);
}

// Gold medals are announced one at a time between the end of the run and the results.
class MedalFlowTest : public LevelFlowWorld {};

TEST_F(MedalFlowTest, TwoNewGoldMedalsShowTwoPopupsInTurnBeforeTheResults) {
  // MakeMain copies the thresholds into the medals, so they are set before it runs. With these, 12
  // paper reaches 10 and 6 glass reaches 5, while the other kinds stay out of reach.
  auto medals = FarMedals();
  medals[1] = 10;  // paper
  medals[3] = 5;   // glass
  MakeMain(medals);
  PlayToLevelInterface();
  MoveAndDie({0, 12, 0, 6, 0, 0, 0});
  host::Object& popup = medalPopup->GetObject();
  ASSERT_TRUE(StepUntil([&] { return popup.ActiveSelf(); }));
  EXPECT_EQ(medalPopup->message->GetText(), "You have won a gold medal from the paper monster!");
  Step(60);
  EXPECT_NE(ui->CurrentScreen(), &Results());

  // Both medals use the same popup object, so two frames after it is hidden it is active again,
  // and only the text tells the second announcement from the first.
  popup.SetActive(false);
  Step(2);
  EXPECT_TRUE(popup.ActiveSelf());
  EXPECT_EQ(medalPopup->message->GetText(), "You have won a gold medal from the glass monster!");
  EXPECT_NE(ui->CurrentScreen(), &Results());

  popup.SetActive(false);
  Step(2);
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_EQ(ui->CurrentScreen(), &Results());
}

TEST_F(MedalFlowTest, WithoutANewMedalTheResultsFollowTheRunAtOnce) {
  auto medals = FarMedals();
  medals[1] = 10;
  MakeMain(medals);
  // The total is past 10 before the run, so going from 50 to 62 crosses no threshold and no medal
  // is new.
  Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 50);  // achieved before this run
  PlayToLevelInterface();
  MoveAndDie({0, 12, 0, 0, 0, 0, 0});
  // StepUntil tests its condition before each step and returns without a further one, so the next
  // line sees the very frame that recorded the run.
  ASSERT_TRUE(StepUntil([&] { return level->BestTrashCount() > 0; }));
  EXPECT_EQ(ui->CurrentScreen(), &Results()) << "in the frame the run was recorded";
  EXPECT_FALSE(medalPopup->GetObject().ActiveSelf());
}

// The player is never left on the loading screen: what did load is unloaded and the menu comes back.
class LoadFailureTest : public LevelFlowWorld {};

TEST_F(LoadFailureTest, ALevelWhoseSceneCannotLoadGoesBackToTheMenu) {
  // The level scene loads first: if it fails, the shared scene is not loaded and the journal stays
  // empty. If the shared scene fails, the level scene is already there and has to be unloaded
  // again.
  const struct {
    const char* name;
    std::string levelScene;
    std::string commonScene;
    std::vector<std::string> journal;
  } cases[] = {
      {"no level scene name", "", kCommonScene, {}},
      {"an unknown level scene", "Atlantis", kCommonScene, {}},
      {"no shared scene name", kLevelScene, "", {"load BeachScene", "unload BeachScene"}},
      {"an unknown shared scene", kLevelScene, "Nowhere", {"load BeachScene", "unload BeachScene"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Cleared after the restart, because the previous case ended with a loaded level whose entries
    // would stand before this case's own.
    journal.clear();
    MakeMain();
    level->SceneName = c.levelScene;
    controller->commonScene = c.commonScene;
    ui->PlayLevel(level);
    ASSERT_TRUE(StepUntil([&] { return !controller->GetObject().ActiveSelf(); }, 60));
    Step(2);
    EXPECT_EQ(log().Count(host::Log::Level::Error), 1);
    EXPECT_EQ(ui->CurrentScreen(), menu);
    EXPECT_EQ(LevelController::Config(), nullptr);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(engine().FindScene(kLevelScene), nullptr);
    EXPECT_EQ(sounds->music->Clip(), menuMusic);
    EXPECT_FALSE(levelUI->ActiveSelf());

    // The next level start works as if nothing had happened.
    level->SceneName = kLevelScene;
    // The controller and the shell are the same ones that just failed and only the names are
    // restored, so any state left over from the failure would block this load.
    controller->commonScene = kCommonScene;
    PlayToLevelInterface();
    EXPECT_TRUE(controller->LoadedScene().has_value());
  }
}

}  // namespace

namespace {

using Tidewell::Snake::RewardedAdsState;
using Tidewell::Snake::UI;

// The simulated ads service answers quickly: a video loads in 2 frames and plays for 3.
class VideoFlowTest : public LevelFlowWorld {
 protected:
  // Changes three values on top of the service's current configuration. The ad unit ids go on the
  // shell, which exists only after MakeMain.
  void MakeMainWithAds(host::ShowOutcome outcome) {
    host::AdsConfig c = engine().GetAds().Config();
    c.loadDelayFrames = 2;
    c.showDurationFrames = 3;
    c.showOutcome = outcome;
    engine().GetAds().SetConfig(c);
    MakeMain();
    ui->videoAdUnitId = "video";
    ui->staticAdUnitId = "inter";
  }
  void LoadVideo() {
    ui->LoadRewardedAds();
    // An ASSERT in a helper ends only the helper, so the calling test goes on after a failure
    // here.
    ASSERT_TRUE(StepUntil([] { return UI::VideoReady(); }, 10));
  }
  bool VideoButtonShown() const { return gameOver->rewardAdsbutton->ActiveSelf(); }
};

TEST_F(VideoFlowTest, AnEarnedVideoContinuesTheRunAndTheNextDeathCreditsItAllAgain) {
  MakeMainWithAds(host::ShowOutcome::WatchedToReward);
  Hero& hero = PlayToLevelInterface();
  // Loaded before the death, because the results screen decides about its video button when it
  // opens.
  LoadVideo();
  MoveAndDie({0, 12, 0, 0, 0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return ui->CurrentScreen() == &Results(); }));
  ASSERT_TRUE(VideoButtonShown());
  const std::vector<std::string> scenesBefore = journal;

  // The press shows the video and then continues the run; it doubles nothing, as the wallet still
  // holds 12 afterwards.
  gameOver->DoubleTrashByVideoAds();
  EXPECT_FALSE(VideoButtonShown()) << "hidden as soon as it is pressed";
  EXPECT_TRUE(engine().GetAds().IsShowingAd());
  bool loadingSeen = false;
  // The condition notes the loading screen before it tests for the end, so the last frame is
  // looked at too.
  ASSERT_TRUE(StepUntil(
      [&] {
        loadingSeen = loadingSeen || loading->ActiveSelf();
        return !Results().ActiveSelf();
      },
      30));
  EXPECT_FALSE(loadingSeen) << "a continue changes no scene";
  EXPECT_EQ(ui->CurrentScreen(), levelUI);
  EXPECT_NE(ui->VideoAdsState(), RewardedAdsState::Earned) << "acted on once, the next video is asked for";
  Step(60);
  EXPECT_EQ(hero.MovingTime(), 0) << "waits for the player to steer again";
  EXPECT_FALSE(hero.IsMoving());
  EXPECT_FALSE(Results().ActiveSelf());
  EXPECT_EQ(journal, scenesBefore) << "no scene was loaded or unloaded";
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Paper), 12);

  // 70 frames are about 1.17 s, shown as 0:01. A clock that ran on from the first part would stand
  // at 220 frames, about 3.67 s, and show 0:03.
  MoveAndDie({0, 12, 0, 0, 0, 0, 0}, 70);
  ASSERT_TRUE(StepUntil([&] { return ui->CurrentScreen() == &Results(); }));
  // The first death credited 12, and this one credits the hero's full 12 again and not just what
  // is new, which makes 24.
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Paper), 24) << "the whole count once more";
  EXPECT_EQ(Text(gameOver->timeLabel), "<sprite index=0> Time: <b>0:01</b>") << "timed from the continue";
  EXPECT_TRUE(VideoButtonShown()) << "the next video had loaded by then";
}

TEST_F(VideoFlowTest, WithoutAnEarnedVideoTheResultsStay) {
  const struct {
    const char* name;
    host::ShowOutcome outcome;
    bool loadBeforeResults;
    bool press;
    bool button;
  } cases[] = {
      {"no video loaded", host::ShowOutcome::WatchedToReward, false, false, false},
      {"closed early", host::ShowOutcome::ClosedEarly, true, true, true},
      {"failed to show", host::ShowOutcome::FailedToShow, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    journal.clear();
    MakeMainWithAds(c.outcome);
    const int wallet =
        Economy::GetTrash(Tidewell::Snake::TrashType::Paper);  // the store outlives the restart
    PlayToLevelInterface();
    if (c.loadBeforeResults) LoadVideo();
    MoveAndDie({0, 3, 0, 0, 0, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return ui->CurrentScreen() == &Results(); }));
    // Checked before the press, so true here means only that a loaded video was on offer when the
    // screen opened.
    EXPECT_EQ(VideoButtonShown(), c.button);
    if (!c.loadBeforeResults) {
      LoadVideo();
      EXPECT_FALSE(VideoButtonShown()) << "a video that loads while the screen is up is not offered";
    }
    if (c.press) gameOver->DoubleTrashByVideoAds();
    // Sixty frames are far longer than the 3 a video plays, so a late continue would show in the
    // checks that follow.
    Step(60);
    EXPECT_EQ(ui->CurrentScreen(), &Results());
    EXPECT_TRUE(Results().ActiveSelf());
    EXPECT_FALSE(log().Contains("Ads ContinueLevelByAds"));
    // Measured against the wallet read at the start of the case, since each case leaves its 3
    // pieces in the store for the next. One credit of 3 means the video added nothing.
    EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Paper), wallet + 3);
  }
}

}  // namespace
