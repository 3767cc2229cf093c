// The run counter over a level: the trash eaten against the next star, counted as the hero eats and
// started afresh by another run.
#include <gtest/gtest.h>

#include "content/scenes/main_flow_fixture.h"

namespace main_flow {
namespace {

constexpr const char* kCount = "LevelUI/RunProgress/Face/Count";

class RunProgress : public MainFlow {
 protected:
  std::string Count() { return TextAt(kCount); }
  std::string StarSprite(int i) {
    return At("LevelUI/RunProgress/Face/Star" + std::to_string(i)).GetComponent<host::Image>()->sprite;
  }
};

TEST_F(RunProgress, TheCounterFollowsWhatTheHeroEatsAgainstTheNextStar) {
  // Beach gives its stars at 10, 25 and 40.
  StartApp();
  ToMap();
  PlayFromMap("Beach");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero(); }, 30));
  Frame();
  EXPECT_TRUE(Shown(kCount));
  EXPECT_EQ(Count(), "0 / 10");
  EXPECT_EQ(StarSprite(0), "ui_star_small_off");

  LayTrashAhead({Snake::TrashType::Organic, Snake::TrashType::Paper, Snake::TrashType::Plastic});
  Steer({1, 0});
  ASSERT_TRUE(FramesUntil([&] { return Total(Hero()->Trash()) == 3; }, 300));
  Frame();
  EXPECT_EQ(Count(), "3 / 10") << "updated as the hero eats";

  // Past a threshold the star fills and the next one is aimed at; past the last the total stands alone.
  struct Case {
    int organic;
    std::string text;
    int filled;
  };
  const Case cases[] = {{9, "12 / 25", 1}, {36, "39 / 40", 2}, {37, "40", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Hero()->SetTrash({c.organic, 1, 2, 0, 0, 0, 0});
    Frame();
    EXPECT_EQ(Count(), c.text);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(StarSprite(i), i < c.filled ? "ui_star_small_on" : "ui_star_small_off") << i;
  }

  // A new run starts from nothing, whatever the last one showed.
  ASSERT_TRUE(FramesUntil([&] { return Hero()->IsStuck(); }, 3000));
  Lift();
  Frame();
  CloseUntilResults();
  Click(Paths::kPlayAgain);
  ASSERT_TRUE(
      FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero() && Total(Hero()->Trash()) == 0; }, 600));
  Frame();
  EXPECT_EQ(Count(), "0 / 10");
}

}  // namespace
}  // namespace main_flow
