// Back from the menu screens once a level has been played, played again or continued and then left.
#include <gtest/gtest.h>

#include <tuple>

#include "content/scenes/main_flow_fixture.h"

namespace main_flow {
namespace {

// How the level is left for the menu after its first death.
enum class Way { Played, Replayed, Continued };

class NavigationAfterLevel : public MainFlow, public testing::WithParamInterface<Way> {
 protected:
  void PlayAndLeave(Way way) {
    StartApp();
    PlayToDeath("Beach");
    CloseUntilResults();
    ASSERT_TRUE(Shown(Paths::kResults));
    if (way == Way::Replayed) {
      Click(Paths::kPlayAgain);
      ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero(); }, 60));
      Frame();
      RunIntoTheWall();
      CloseUntilResults();
    } else if (way == Way::Continued) {
      ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kRewardVideo); }, 120));
      Click(Paths::kRewardVideo);
      ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI); }, 400));
      RunIntoTheWall({-1, 0});
      CloseUntilResults();
    }
    ASSERT_TRUE(Shown(Paths::kResults));
    Click(Paths::kExit);
    ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMapScreen); }, 60));
  }
  host::Object* Current() { return Shell().CurrentScreen(); }
};

TEST_P(NavigationAfterLevel, BackFromEveryMenuScreenLeadsHomeAndNeverIntoTheLevel) {
  PlayAndLeave(GetParam());
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Current(), &At(Paths::kMapScreen));
  EXPECT_EQ(Shell().HistorySize(), 1u) << "the history the level found: the start screen";

  // Each screen the map opens goes back to the map.
  for (const auto& [open, screen, back] :
       {std::tuple{Paths::kMapSettings, Paths::kSettingsScreen, Paths::kSettingsBack},
        std::tuple{Paths::kMapPlant, Paths::kPlantScreen, Paths::kPlantBack},
        std::tuple{Paths::kMapAchievements, Paths::kAchievementsScreen, Paths::kAchievementsBack}}) {
    Click(open);
    ASSERT_EQ(Current(), &At(screen)) << open;
    Click(back);
    EXPECT_EQ(Current(), &At(Paths::kMapScreen)) << back;
  }
  Click(Paths::kMapBack);
  EXPECT_EQ(Current(), &At(Paths::kStartScreen));
  EXPECT_EQ(Shell().HistorySize(), 0u);
  // From the start screen the screens it opens go back to it, and Back there has nowhere to go.
  Click(Paths::kStartAchievements);
  ASSERT_EQ(Current(), &At(Paths::kAchievementsScreen));
  Click(Paths::kAchievementsBack);
  EXPECT_EQ(Current(), &At(Paths::kStartScreen));
  Shell().GoBack();
  EXPECT_EQ(Current(), &At(Paths::kStartScreen));
  EXPECT_FALSE(Shown(Paths::kLoadingScreen));
}

INSTANTIATE_TEST_SUITE_P(Ways, NavigationAfterLevel,
                         testing::Values(Way::Played, Way::Replayed, Way::Continued),
                         [](const testing::TestParamInfo<Way>& info) {
                           switch (info.param) {
                             case Way::Played:
                               return "Played";
                             case Way::Replayed:
                               return "Replayed";
                             case Way::Continued:
                               return "Continued";
                           }
                           return "";
                         });

// While the level runs its own screens are on the history as any screen; leaving restores the menu's.
TEST_F(MainFlow, TheLevelsScreensAreOnTheHistoryOnlyWhileItRuns) {
  StartApp();
  PlayToDeath("Beach");
  CloseUntilResults();
  // Start screen, map, loading screen, level interface under the results.
  EXPECT_EQ(Shell().HistorySize(), 4u);
  Click(Paths::kExit);
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMapScreen); }, 60));
  EXPECT_EQ(Shell().HistorySize(), 1u);
  // A second level from the same map starts from the same history.
  PlayFromMap("Beach");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI); }, 60));
  EXPECT_EQ(Shell().HistorySize(), 3u);
}

}  // namespace
}  // namespace main_flow
