// The results screen: run time, score, best, stars and thresholds, its popups and the medal popup.
#include "game/screens/snake_game_over.h"
#include "game/screens/medal_popup.h"

#include <memory>
#include <string>
#include <vector>

#include "game/arena/snake_fixture.h"
#include "game/progress/bonus_level.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "game/screens/economy_view.h"
#include "host/time.h"
#include "host/ui_controls.h"

namespace {

using arena_testing::SteeredSnake;
using Tidewell::Snake::BonusLevel;
using Tidewell::Snake::EconomyView;
using Tidewell::Snake::MedalPopup;
using Tidewell::Snake::SnakeGameOver;
using Tidewell::Snake::SnakeLevel;

// A results screen with every optional part present: three stars, three threshold labels in a stars
// popup, the three lines and a counter row.
class ResultsTest : public testing_support::World {
 protected:
  // The constructor builds the screen once, so a test that calls Restart() must call MakeScreen()
  // again to point screen and snake at the new objects.
  ResultsTest() { MakeScreen(); }

  void MakeScreen() {
    engine().Build([&] {
      host::Object& root = engine().CreateObject("Results");
      screen = &root.AddComponent<SnakeGameOver>();
      screen->timeLabel = root.CreateChild("Time").AddComponent<host::Text>();
      screen->totalLabel = root.CreateChild("Total").AddComponent<host::Text>();
      screen->bestLabel = root.CreateChild("Best").AddComponent<host::Text>();
      host::Object& row = root.CreateChild("Counters");
      screen->economyView = row.AddComponent<EconomyView>();
      // There is one label per trash kind, pushed in index order, so labels[k] belongs to kind k.
      for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k)
        screen->economyView->labels.push_back(row.CreateChild("Label").AddComponent<host::Text>());
      for (int i = 0; i < 3; ++i)
        screen->stars.push_back(root.CreateChild("Star" + std::to_string(i)));
      host::Object& popup = root.CreateChild("StarsPopup");
      screen->starsPopup = popup;
      // The threshold labels hang under the popup and start out as "old", which lets a test tell a
      // label that SetData wrote from one it left alone.
      for (int i = 0; i < 3; ++i)
        screen->starRequirements.push_back(popup.CreateChild("Need").AddComponent<host::Text>("old"));
      snake = &engine().CreateObject("Snake").AddComponent<SteeredSnake>();
      snake->MaxMoveSpeed = 1;
    });
    Step();
  }

  // A snake that has moved for `seconds` and then stopped, as a dead hero does.
  void RunFor(float seconds) {
    snake->wish = {0, 1, 0};
    // The whole run is a single frame of the given length, so even the case of 3725 seconds costs
    // one step.
    engine().StepWith(seconds);
    snake->wish = {};
    snake->moveSpeed = 0;
  }

  // The thresholds are listed in rising order, one per star: with {10, 20, 30} a run of 25 pieces
  // earns two stars.
  std::shared_ptr<SnakeLevel> Level(std::vector<int> thresholds) {
    auto level = std::make_shared<SnakeLevel>("Beach");
    level->minStarTrash = std::move(thresholds);
    return level;
  }

  // Reads each star's own active flag in the order of screen->stars, so the result can be compared
  // with a literal list.
  std::vector<bool> StarsLit() const {
    std::vector<bool> lit;
    for (const auto& star : screen->stars)
      lit.push_back(star->ActiveSelf());
    return lit;
  }

  SnakeGameOver* screen = nullptr;
  SteeredSnake* snake = nullptr;
};

TEST_F(ResultsTest, TheTimeLineShowsMinutesAndSecondsOfTheRun) {
  // The fraction of a second is cut off after the rounding to milliseconds: 125.4 s is 2 min 5.4 s
  // and shows 2:05, while 59.9996 s first becomes 60.000 s and shows 1:00. 3725 s is 1 h 2 min 5 s
  // and loses its hour.
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {
      {0, "0:00"},        {125.4f, "2:05"},   {3725, "2:05"},  // whole hours are dropped
      {59.9996f, "1:00"},                                      // to the nearest millisecond first
      {59.9994f, "0:59"}, {3599.5f, "59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Each case gets a fresh engine and a new snake, so the moving time of one case does not add
    // to the next.
    Restart();
    MakeScreen();
    if (c.seconds > 0) RunFor(c.seconds);
    // Checks the input first: if the snake's clock were off, a wrong label would say nothing about
    // the formatting.
    ASSERT_FLOAT_EQ(snake->MovingTime(), c.seconds);
    screen->SetData(snake, Level({10, 20, 30}));
    EXPECT_EQ(screen->timeLabel->GetText(), std::string("<sprite index=0> Time: <b>") + c.shown + "</b>");
  }
}

TEST_F(ResultsTest, TotalBestStarsAndThresholds) {
  auto level = Level({10, 20, 30});
  // The seven counts add up to 5 + 10 + 3 + 7 = 25, which passes the thresholds 10 and 20 but not
  // 30.
  snake->SetTrash({5, 10, 0, 0, 3, 0, 7});  // 25
  // The run's stars are recorded on the level before SetData, because the screen lights what the
  // level holds for the latest run.
  level->RecordStars(snake->Trash());
  level->RecordTotalTrash(40);  // an earlier, better run
  screen->SetData(snake, level);

  EXPECT_EQ(screen->totalLabel->GetText(), "<sprite index=7> Total: <b>25</b>");
  EXPECT_EQ(screen->bestLabel->GetText(), "Best Score: <b>40</b>");
  EXPECT_EQ(StarsLit(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(screen->starRequirements[0]->GetText(), "10");
  EXPECT_EQ(screen->starRequirements[1]->GetText(), "20");
  EXPECT_EQ(screen->starRequirements[2]->GetText(), "30");
  // Entry 6 is the last of the seven counts given to SetTrash, so the counter row shows 7 there.
  EXPECT_EQ(screen->economyView->labels[6]->GetText(), "<sprite index=6>\n<b>7</b>");
  EXPECT_EQ(screen->snake.Get(), snake);

  // The stars are this run's, not the best: a poorer run after it lights fewer.
  snake->SetTrash({});
  level->RecordStars(snake->Trash());
  screen->SetData(snake, level);
  EXPECT_EQ(StarsLit(), (std::vector<bool>{false, false, false}));
  // The empty run recorded no star, yet the level still reports the two of the earlier run as its
  // best.
  EXPECT_EQ(level->Stars(), 2);
}

TEST_F(ResultsTest, ThresholdLabelsBeyondTheLevelsThresholdsKeepTheirText) {
  // With two thresholds for three labels, the loop that fills them has to stop at the shorter
  // list; the third label still reads "old" from MakeScreen().
  screen->SetData(snake, Level({4, 8}));
  EXPECT_EQ(screen->starRequirements[0]->GetText(), "4");
  EXPECT_EQ(screen->starRequirements[1]->GetText(), "8");
  EXPECT_EQ(screen->starRequirements[2]->GetText(), "old");
}

TEST_F(ResultsTest, ALevelThatIsNotASnakeLevelFillsNoThresholdsAndLightsNoStar) {
  // The stars are lit beforehand so that finding them dark proves SetData switched them off, not
  // merely that it left them as they were.
  for (const auto& star : screen->stars)
    star->SetActive(true);
  snake->SetTrash({50, 0, 0, 0, 0, 0, 0});
  // The level type matters only for thresholds and stars here; the total of 50 is still written.
  screen->SetData(snake, std::make_shared<BonusLevel>("Belt"));
  EXPECT_EQ(StarsLit(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(screen->starRequirements[0]->GetText(), "old");
  EXPECT_EQ(screen->totalLabel->GetText(), "<sprite index=7> Total: <b>50</b>");
}

TEST_F(ResultsTest, AScreenWithoutItsOptionalPartsStillCreditsTheRun) {
  screen->timeLabel.Reset();
  screen->totalLabel.Reset();
  screen->bestLabel.Reset();
  screen->starsPopup.Reset();
  snake->SetTrash({0, 0, 2, 0, 0, 0, 0});
  auto level = Level({1, 2, 3});
  // Two pieces against {1, 2, 3} light two stars, so a count equal to its threshold is enough.
  level->RecordStars(snake->Trash());
  screen->SetData(snake, level);
  // The wallet is credited by SetData itself, whether or not there are labels to show the run on.
  EXPECT_EQ(Tidewell::Snake::Economy::GetTrash(Tidewell::Snake::TrashType::Plastic), 2);
  EXPECT_EQ(screen->starRequirements[0]->GetText(), "old") << "no popup: its labels are left alone";
  EXPECT_EQ(StarsLit(), (std::vector<bool>{true, true, false}));
}

// The popup is opened by an authored button; it closes by itself after its lifetime, counted from the
// first frame it is seen open, on the unscaled clock so a paused game does not keep it up.
TEST_F(ResultsTest, TheStarsPopupClosesItselfOnTheUnscaledClock) {
  host::Object& popup = *screen->starsPopup;
  EXPECT_FALSE(popup.ActiveSelf()) << "closed when the screen was enabled";
  screen->starsPopupLifeTime = 1;
  // With a time scale of 0 scaled time stands still, so a popup that closes now must be counting
  // unscaled time.
  engine().GetTime().SetTimeScale(0);
  popup.SetActive(true);
  // At 60 frames a second 55 frames are about 0.92 s, just short of the one-second lifetime; the
  // next 10 bring it to about 1.08 s. The margins on both sides leave room for the count starting
  // on the first frame the popup is seen open.
  Step(55);
  EXPECT_TRUE(popup.ActiveSelf());
  Step(10);
  EXPECT_FALSE(popup.ActiveSelf());

  // Showing the screen again closes a popup left open.
  popup.SetActive(true);
  // Switching the screen off and on runs its enabling again, and the popup is checked with no
  // frame in between, so it is closed at once and not by its lifetime.
  screen->GetObject().SetActive(false);
  screen->GetObject().SetActive(true);
  EXPECT_FALSE(popup.ActiveSelf());
}

using MedalPopupTest = testing_support::World;

TEST_F(MedalPopupTest, NamesTheKindAndShowsItsMonster) {
  MedalPopup* popup = nullptr;
  engine().Build([&] {
    host::Object& root = engine().CreateObject("Medal");
    popup = &root.AddComponent<MedalPopup>();
    popup->message = root.CreateChild("Message").AddComponent<host::Text>();
    popup->monster = root.CreateChild("Monster").AddComponent<host::Image>();
    // Names and monsters are both indexed by trash kind, so their order must match the enum: glass
    // is index 3 and yields "glass" and "m3".
    popup->trashNames = {"organic", "paper", "plastic", "glass", "metal", "e-waste", "toxic"};
    popup->monsters = {"m0", "m1", "m2", "m3", "m4", "m5", "m6"};
  });
  popup->SetData(Tidewell::Snake::TrashType::Glass);
  EXPECT_EQ(popup->message->GetText(), "You have won a gold medal from the glass monster!");
  EXPECT_EQ(popup->monster->sprite, "m3");
}

}  // namespace
