// Levels on the map: titles, stars, play buttons where unlocked, the highlight and refreshes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map_fixture.h"

namespace {

using map_testing::MapTest;
using map_testing::Snake::BonusLevel;
using map_testing::Snake::Decorator;
using map_testing::Snake::Level;
using map_testing::Snake::LevelView;
using map_testing::Snake::SnakeLevel;

// Beach is open from the start; the bonus yard and the park wait for it, the park for the bench too.
class LevelMap : public MapTest {
 protected:
  LevelMap() {
    beach = std::make_shared<SnakeLevel>("Beach");
    beach->AlwaysUnlocked = true;
    beach->Title = "Level 1: Sandy Beach";
    yard = std::make_shared<BonusLevel>("Yard");
    yard->Title = "Bonus: Recycling Yard";
    yard->CompletionDependencies = {beach};
    bench = std::make_shared<Decorator>("Bench");
    park = std::make_shared<SnakeLevel>("Park");
    park->Title = "Level 2: Park: North gate";
    park->CompletionDependencies = {beach};
    park->Dependencies = {bench};
    MakeShell();
    MakeEconomy({beach, yard, park});
    // At the smallest zoom the map is the screen, so the views lie where they are placed.
    MakeMap({1, 1.5f, 2, 3}, 0);
  }
  // The middle of the play button of the view in place `index`, shown or not.
  host::Vec2 PlayButtonOf(int index) {
    return Views()[index]->playButton->GetObject().GetComponent<host::UIRect>()->WorldRect().Center();
  }

  std::shared_ptr<SnakeLevel> beach;
  std::shared_ptr<BonusLevel> yard;
  std::shared_ptr<Decorator> bench;
  std::shared_ptr<SnakeLevel> park;
};

TEST_F(LevelMap, AFirstLaunchShowsTitlesStarsAndAPlayButtonOnlyWhereUnlocked) {
  const auto views = ShowMap();
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[0]->level, beach);
  EXPECT_EQ(views[1]->level, yard);
  EXPECT_EQ(views[2]->level, park);

  EXPECT_EQ(views[0]->title->GetText(), "Level 1:\nSandy Beach");
  EXPECT_EQ(views[1]->title->GetText(), "Bonus:\nRecycling Yard");
  EXPECT_EQ(views[2]->title->GetText(), "Level 2:\nPark:\nNorth gate");

  EXPECT_TRUE(Shown(views[0]->playButton));
  EXPECT_FALSE(Shown(views[1]->playButton));
  EXPECT_FALSE(Shown(views[2]->playButton));
  for (LevelView* v : views) {
    EXPECT_FALSE(Shown(v->locked)) << v->level->Name();
    EXPECT_EQ(StarsShown(*v), 0) << v->level->Name();
  }
  // The locked park keeps its star row; the bonus level has none.
  EXPECT_TRUE(views[0]->stars[0]->Parent()->ActiveSelf());
  EXPECT_FALSE(views[1]->stars[0]->Parent()->ActiveSelf());
  EXPECT_TRUE(views[2]->stars[0]->Parent()->ActiveSelf());
}

TEST_F(LevelMap, StoredStarsShowOnTheirSnakeLevel) {
  for (int stars : {1, 2, 3}) {
    SetStars("Beach", stars);
    SetStars("Park", 3 - stars);
    const auto views = ShowMap();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(StarsShown(*views[0]), stars);
    EXPECT_EQ(StarsShown(*views[2]), 3 - stars);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Shown(views[0]->stars[i]), i < stars) << "star " << i << " of " << stars;
    HideMap();
  }
}

TEST_F(LevelMap, TheHighlightSitsOnTheLastUnlockedLevelUntilEveryLevelIsDone) {
  struct Case {
    const char* progress;
    std::function<void()> apply;
    std::optional<int> highlighted;
  };
  const std::vector<Case> cases = {
      {"first launch", [] {}, 0},
      // The yard opens after the beach while the park still waits for the bench: the yard is last.
      {"beach done", [&] { SetStars("Beach", 2); }, 1},
      {"bench unlocked", [&] { bench->Unlock(); }, 2},
      // A level later in the list that is still locked does not take the highlight from an open one.
      {"yard done", [&] { yard->RecordCompletion(); }, 2},
      {"everything done", [&] { SetStars("Park", 1); }, std::nullopt},
  };
  for (const Case& c : cases) {
    c.apply();
    const auto views = ShowMap();
    ASSERT_EQ(views.size(), 3u);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Shown(views[i]->currentLevelHighlight), c.highlighted == i) << c.progress << ", view " << i;
    HideMap();
  }
}

TEST_F(LevelMap, TappingAPlayButtonLogsTheViewAndHandsTheLevelToTheShellOnce) {
  ShowMap();
  Tap(PlayButtonOf(0));
  EXPECT_EQ(log().Count(host::Log::Level::Info, "OnClickPlayLevel LevelView"), 1);
  ASSERT_EQ(controller->asked.size(), 1u);
  EXPECT_EQ(controller->asked[0], beach);

  // A locked level has no button to tap.
  Tap(PlayButtonOf(2));
  EXPECT_EQ(log().Count(host::Log::Level::Info, "OnClickPlayLevel"), 1);

  // Shown again, and enabled again in place: still one start per tap.
  HideMap();
  ShowMap();
  auto* first = Views()[0];
  first->SetEnabled(false);
  first->SetEnabled(true);
  Step();
  Tap(PlayButtonOf(0));
  EXPECT_EQ(log().Count(host::Log::Level::Info, "OnClickPlayLevel LevelView"), 2);
  EXPECT_EQ(controller->asked.size(), 2u);
}

TEST_F(LevelMap, TheMapShownAgainAfterARunShowsTheNewStarsAndOpenedLevels) {
  ShowMap();
  HideMap();
  EXPECT_EQ(levels->ChildCount(), 0);
  // Hidden views leave nothing behind on the records they showed.
  EXPECT_EQ(beach->UpdateState.ListenerCount(), 0);
  EXPECT_EQ(park->UpdateState.ListenerCount(), 0);

  beach->RecordStars({20, 20, 20, 0, 0, 0, 0});  // thresholds of zero: three stars
  const auto views = ShowMap();
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(StarsShown(*views[0]), 3);
  EXPECT_TRUE(Shown(views[1]->playButton));
  EXPECT_TRUE(Shown(views[1]->currentLevelHighlight));
  EXPECT_FALSE(Shown(views[0]->currentLevelHighlight));
  EXPECT_EQ(beach->UpdateState.ListenerCount(), 1);
}

TEST_F(LevelMap, ALevelsChangeEventRefreshesItsPlayButtonWhileTheMapIsShown) {
  const auto views = ShowMap();
  ASSERT_EQ(views.size(), 3u);
  SetStars("Beach", 1);
  engine().GetPrefs().SetInt(bench->UnlockedKey(), 1);
  EXPECT_FALSE(Shown(views[2]->playButton)) << "nothing told the view yet";
  park->UpdateState.Invoke();
  EXPECT_TRUE(Shown(views[2]->playButton));
  Tap(PlayButtonOf(2));
  ASSERT_EQ(controller->asked.size(), 1u);
  EXPECT_EQ(controller->asked[0], park);
}

}  // namespace
