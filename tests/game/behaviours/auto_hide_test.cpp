// Auto-hide: the object hides once its time is up and starts over on each activation.
#include "game/behaviours/auto_hide.h"

#include "host/engine.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::AutoHide;

class AutoHideTest : public testing_support::World {
 protected:
  // Steps until the object has hidden itself; the frames it took, or -1 after `limit` frames.
  int FramesUntilHidden(const host::Object& o, int limit = 1000) {
    for (int frames = 1; frames <= limit; ++frames) {
      Step();
      if (!o.ActiveSelf()) return frames;
    }
    return -1;
  }
  double GameTime() { return engine().GetTime().GameTime(); }
};

TEST_F(AutoHideTest, HidesOnTheFirstTickAtOrAfterTheDurationAndRestartsOnEachActivation) {
  Step(600);
  ASSERT_NEAR(GameTime(), 10, 1e-5);
  host::Object& notice = engine().CreateObject("Notice");
  notice.AddComponent<AutoHide>();

  // 180 steps of 1/60 s make 3 s: it goes on the frame whose game time reaches 13, not one later.
  EXPECT_EQ(FramesUntilHidden(notice), 180);
  EXPECT_NEAR(GameTime(), 13, 1e-5);

  Step(30);
  notice.SetActive(true);
  Step(60);
  notice.SetActive(false);
  notice.SetActive(true);
  EXPECT_EQ(FramesUntilHidden(notice), 180);

  // Paused frames do not count.
  notice.SetActive(true);
  Step(60);
  engine().GetTime().SetTimeScale(0);
  Step(100);
  EXPECT_TRUE(notice.ActiveSelf());
  engine().GetTime().SetTimeScale(1);
  EXPECT_EQ(FramesUntilHidden(notice), 120);
}

}  // namespace
