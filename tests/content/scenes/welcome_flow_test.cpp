// The welcome page at every start: how to play on a first launch, a greeting and the next level after.
#include <gtest/gtest.h>

#include "content/scenes/main_flow_fixture.h"
#include "game/screens/settings.h"

namespace main_flow {
namespace {

constexpr const char* kTitle = "WelcomePage/Card/Title";
constexpr const char* kMessage = "WelcomePage/Card/Message";

// Each case stores a player's name and stars, starts the app and compares the card's two texts
// with what that player should read.
TEST_F(MainFlow, TheWelcomePageTeachesANewPlayerAndPointsAReturningOneAtTheNextLevel) {
  struct Case {
    const char* who;
    const char* name;
    std::vector<std::string> done;  // stored progress keys set to 1
    const char* title;
    const char* message;
  };
  // The stored stars decide which level is named: none gives Sandy Beach, a star on Beach gives
  // City Park, and stars on Beach, Park and Harbour give the bonus game, which has its own
  // wording.
  const Case cases[] = {
      {"first launch",
       "",
       {},
       "<b>Welcome to Tidewell!</b>",
       "Steer the snake, gobble up the trash, and keep clear of walls and monsters."},
      {"named, nothing played",
       "Zoe",
       {},
       "<b>Welcome back, Zoe!</b>",
       "Next up: Sandy Beach. Tap Play and find it on the map."},
      {"one star on the beach",
       "Zoe",
       {"Beach.Stars"},
       "<b>Welcome back, Zoe!</b>",
       "Next up: City Park. Tap Play and find it on the map."},
      {"the bonus game is next",
       "Zoe",
       {"Beach.Stars", "Park.Stars", "Harbour.Stars"},
       "<b>Welcome back, Zoe!</b>",
       "Next up: Recycling Yard, the bonus game. Flick each item into its monster!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // Every case goes through a restart first, and its name and stars are stored before StartApp
    // because the page is read straight after the start.
    Restart();
    Snake::Settings::SetPlayerName(c.name);
    for (const std::string& key : c.done)
      engine().GetPrefs().SetInt(key, 1);
    StartApp();
    ASSERT_TRUE(Shown(Paths::kWelcomePage)) << "at every start";
    EXPECT_EQ(TextAt(kTitle), c.title);
    EXPECT_EQ(TextAt(kMessage), c.message);
  }
}

TEST_F(MainFlow, ALevelStartedStraightAwayClosesTheWelcomePageSoItsOwnIntroStandsAlone) {
  // The yard opens once the harbour has a star.
  engine().GetPrefs().SetInt("Harbour.Stars", 1);
  // Stored before the app starts, so the yard is already open when the shell is told to play it.
  StartApp();
  ASSERT_TRUE(Shown(Paths::kWelcomePage));
  Shell().PlayLevel(Shipped()->FindLevel("RecyclingYard"));
  // The welcome page was up before PlayLevel, so finding it gone once the level's intro shows
  // proves that starting the level closed it.
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMonsterMania); }, 60));
  EXPECT_FALSE(Shown(Paths::kWelcomePage));
}

}  // namespace
}  // namespace main_flow
