// The bot's fingers: the steering finger's touches, its reach near the edge and the double tap that boosts.
#include "apps/sim/bot_fingers.h"

#include <cmath>

#include "game/input/input_manager.h"
#include "support/world.h"

namespace {

using host::TouchPhase;
using host::Vec2;
using Tidewell::Sim::BotFingers;

const Vec2 kScreen{1080, 1920};

const host::Touch* Finger(const host::FrameInput& f, int id) {
  for (const host::Touch& t : f.touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

TEST(BotFingers, TheSteeringFingerGoesDownOnceThenSlidesOrRests) {
  BotFingers fingers;
  const float reach = BotFingers::kReach * std::sqrt(1080.0f * 1080 + 1920.0f * 1920);
  const auto first = fingers.Next({540, 960}, {1, 0}, false, kScreen);
  ASSERT_EQ(first.touches.size(), 1u);
  EXPECT_EQ(first.touches[0].fingerId, BotFingers::kSteeringFinger);
  EXPECT_EQ(first.touches[0].phase, TouchPhase::Began);
  EXPECT_NEAR(first.touches[0].position.x, 540 + reach, 1e-3f);
  EXPECT_NEAR(first.touches[0].position.y, 960, 1e-3f);

  const auto same = fingers.Next({540, 960}, {1, 0}, false, kScreen);
  EXPECT_EQ(same.touches[0].phase, TouchPhase::Stationary);
  const auto turned = fingers.Next({540, 960}, {0, -1}, false, kScreen);
  EXPECT_EQ(turned.touches[0].phase, TouchPhase::Moved);
  EXPECT_NEAR(turned.touches[0].position.y, 960 - reach, 1e-3f);
  EXPECT_NEAR(turned.touches[0].deltaPosition.x, -reach, 1e-3f);
}

TEST(BotFingers, NearTheScreenEdgeTheReachShrinksAlongTheSameLine) {
  BotFingers fingers;
  const Vec2 hero{1000, 1850};
  const Vec2 dir = Vec2{1, 1}.Normalized();
  const Vec2 p = fingers.Next(hero, dir, false, kScreen).touches[0].position;
  EXPECT_LE(p.x, kScreen.x);
  EXPECT_LE(p.y, kScreen.y);
  EXPECT_NEAR(Vec2::Cross(p - hero, dir), 0, 1e-2f) << "still on the line from the hero";
  EXPECT_GT(Vec2::Dot(p - hero, dir), 0);
}

TEST(BotFingers, ABoostIsOneDoubleTapOfTheSecondFingerAndNoSecondWhileItRuns) {
  BotFingers fingers;
  using P = std::optional<TouchPhase>;
  const P expected[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended, std::nullopt,
                        TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended, std::nullopt};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    // The second request comes while the first double tap is still under way.
    const bool boost = i == 0 || i == 4;
    const auto f = fingers.Next({540, 960}, {0, 1}, boost, kScreen);
    const host::Touch* tap = Finger(f, BotFingers::kTapFinger);
    ASSERT_EQ(tap != nullptr, expected[i].has_value());
    if (tap) {
      EXPECT_EQ(tap->phase, *expected[i]);
    }
    EXPECT_EQ(f.touches.front().fingerId, BotFingers::kSteeringFinger);
  }
  EXPECT_FALSE(fingers.Tapping());
}

// The fingers as the input manager of the target style reads them: it steers along the asked direction
// and sees one double tap per boost asked for.
class BotFingersOnTheInputManager : public testing_support::World {};

TEST_F(BotFingersOnTheInputManager, TargetStyleSteersWhereAskedAndRaisesOneDoubleTap) {
  auto& manager = engine().CreateObject("input").AddComponent<Tidewell::Snake::InputManager>();
  manager.SetInputStyle(Tidewell::Snake::InputStyle::Target);
  const Vec2 hero = manager.Target();  // the screen centre until a hero reports itself
  BotFingers fingers;
  const Vec2 dir = Vec2{-0.6f, 0.8f};
  int activations = 0;
  for (int frame = 0; frame < 60; ++frame) {
    engine().GetInput().Queue(fingers.Next(hero, dir, frame == 30, kScreen));
    Step();
    activations += manager.DoubleTapActivated() ? 1 : 0;
    ASSERT_NEAR(manager.Direction().x, dir.x, 1e-4f);
    ASSERT_NEAR(manager.Direction().y, dir.y, 1e-4f);
  }
  EXPECT_EQ(activations, 1);
}

}  // namespace
