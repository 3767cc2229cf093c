// The ping animation: a pulse that follows game time.
#include "game/behaviours/ping_animation.h"

#include "host/engine.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::PingAnimation;

class PingAnimationTest : public testing_support::World {};

TEST_F(PingAnimationTest, PulsesWithGameTime) {
  host::Object& o = engine().CreateObject("Ping");
  o.SetLocalScale({3, 3, 3});
  o.AddComponent<PingAnimation>();
  constexpr float kPi = 3.14159265f;
  // Each step lands game time on the moment to check; at scale 0 it stays at 0.
  const struct {
    float timeScale, step, scale;
  } cases[] = {{0, 0.5f, 1}, {1, kPi / 8, 1.2f}, {1, kPi / 4, 0.8f}, {1, kPi / 8, 1}};
  for (const auto& c : cases) {
    engine().GetTime().SetTimeScale(c.timeScale);
    engine().StepWith(c.step);
    SCOPED_TRACE(engine().GetTime().GameTime());
    const host::Vec3 s = o.LocalScale();
    EXPECT_NEAR(s.x, c.scale, 1e-5f);
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.x, s.z);
  }
}

}  // namespace
