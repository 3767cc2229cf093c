// A screen's arrival: a veil over it clears within a fifth of a second and never takes a tap.
#include "game/presentation/screen_entrance.h"

#include "host/ui_fixture.h"

namespace {

using Tidewell::Snake::ScreenEntrance;

class ScreenEntranceTest : public ui_testing::UiTest {
 protected:
  ScreenEntranceTest() {
    engine().Build([&] {
      MakeButton("Play", canvas, {400, 900}, {300, 120}, clicks);
      entrance = &engine().CreateObject("Shell").AddComponent<ScreenEntrance>();
    });
    Step();
  }

  ScreenEntrance* entrance = nullptr;
};

TEST_F(ScreenEntranceTest, ATapWhileTheScreenArrivesActsAtOnce) {
  entrance->Enter();
  Tap({520, 950});
  EXPECT_TRUE(entrance->Entering());
  EXPECT_GT(entrance->VeilAlpha(), 0);
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(ScreenEntranceTest, TheVeilClearsWithinAFifthOfASecondEvenWhileTheGameIsPaused) {
  engine().GetTime().SetTimeScale(0);
  entrance->Enter();
  float last = entrance->VeilAlpha();
  EXPECT_FLOAT_EQ(last, entrance->veilAlpha);
  // Twelve frames make the fifth of a second; one more absorbs the rounding of the steps.
  for (int i = 0; i < 13; ++i) {
    Step();
    EXPECT_LE(entrance->VeilAlpha(), last);
    last = entrance->VeilAlpha();
  }
  EXPECT_FALSE(entrance->Entering());
  EXPECT_EQ(entrance->VeilAlpha(), 0);
}

}  // namespace
