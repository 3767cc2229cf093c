// Pausing panels: game time stops while one is shown and runs again once the first closes.
#include "game/behaviours/pause_when_active.h"

#include "host/engine.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::PauseWhenActive;

// The tests show panels carrying the behaviour and watch the engine's one clock, which the panels
// share, as they open and close.
class PauseTest : public testing_support::World {
 protected:
  host::Time& time() { return engine().GetTime(); }
};

TEST_F(PauseTest, GameTimeStopsWhileShownAndRunsAtScaleOneAfterwards) {
  for (float before : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(before);
    // Set before the panel exists; 0.5 and 0 also end at 1, so the earlier scale is not restored.
    time().SetTimeScale(before);
    host::Object& panel = engine().CreateObject("Pause");
    panel.AddComponent<PauseWhenActive>();
    const double game = time().GameTime(), unscaled = time().UnscaledTime();
    Step(10);
    EXPECT_EQ(time().GameTime(), game);
    EXPECT_GT(time().UnscaledTime(), unscaled);
    panel.SetActive(false);
    // No step comes between, so closing resumes time at once.
    EXPECT_EQ(time().TimeScale(), 1);
    panel.Destroy();
    Step();
  }
}

TEST_F(PauseTest, TheFirstOfTwoPanelsToCloseResumes) {
  host::Object& a = engine().CreateObject("A");
  a.AddComponent<PauseWhenActive>();
  host::Object& b = engine().CreateObject("B");
  b.AddComponent<PauseWhenActive>();
  // `b` is still shown, yet this one close is enough: open panels are not counted.
  a.SetActive(false);
  EXPECT_EQ(time().TimeScale(), 1);
  EXPECT_TRUE(b.ActiveSelf());
}

}  // namespace
