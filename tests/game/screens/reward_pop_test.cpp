// A reward's picture bursts past its size and settles back on its own scale, even over a paused game.
#include "game/screens/reward_pop.h"

#include "support/world.h"

namespace {

using Tidewell::Snake::RewardPop;
using Tidewell::Snake::RewardScale;

class RewardPopTest : public testing_support::World {
 protected:
  RewardPopTest() {
    engine().Build([&] {
      host::Object& medal = engine().CreateObject("Medal");
      medal.SetLocalScale({2, 2, 1});
      pop = &medal.AddComponent<RewardPop>();
    });
    Step();
  }
  float Scale() const { return pop->GetObject().LocalScale().x; }

  RewardPop* pop = nullptr;
};

TEST_F(RewardPopTest, BurstsPastItsSizeAndSettlesOnItsOwnScale) {
  engine().GetTime().SetTimeScale(0);
  pop->Pop();
  EXPECT_EQ(Scale(), 0);
  float most = 0;
  for (int i = 0; i < 40; ++i) {
    Step();
    most = std::max(most, Scale());
  }
  EXPECT_GT(most, 2 * 1.3f);
  EXPECT_FALSE(pop->Popping());
  EXPECT_FLOAT_EQ(Scale(), 2);
}

TEST_F(RewardPopTest, APopOverAPopAndASwitchOffLeaveItsOwnScale) {
  pop->Pop();
  Step(5);
  pop->Pop();  // its scale now is mid-pop; the rest scale is still the one it had
  Step(5);
  pop->GetObject().SetActive(false);
  EXPECT_FLOAT_EQ(Scale(), 2);
}

TEST(RewardScale, StartsFromNothingAndEndsOnTheSize) {
  EXPECT_EQ(RewardScale(0, 1.5f), 0);
  EXPECT_FLOAT_EQ(RewardScale(0.4f, 1.5f), 1.5f);
  EXPECT_EQ(RewardScale(1, 1.5f), 1);
}

}  // namespace
