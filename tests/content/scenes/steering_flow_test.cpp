// Steering in a level started from the map: the hero answers a finger in the very frame it moves.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/main_flow_fixture.h"
#include "game/input/input_manager.h"

namespace main_flow {
namespace {

class Steering : public MainFlow {
 protected:
  // One frame with a finger at `offset` pixels from the middle of the screen, in `phase`.
  void Finger(host::TouchPhase phase, host::Vec2 offset) {
    const host::Vec2 centre{engine().GetScreen().Width() * 0.5f, engine().GetScreen().Height() * 0.5f};
    host::FrameInput in;
    in.touches.push_back({kFinger, phase, centre + offset, {}});
    engine().GetInput().Queue(std::move(in));
    Step();
  }
  static constexpr int kFinger = 5;
};

// The input manager is built with the main scene and the hero with the level, loaded later: the manager
// has its turn first, so the hero steers by this frame's finger and not by the last frame's.
TEST_F(Steering, TheHeroStartsTurnsAndStopsTurningInTheFrameTheFingerSaysSo) {
  StartApp();
  ToMap();
  PlayFromMap("Beach");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero(); }, 30));
  Frame();
  Snake::Hero& hero = *Hero();
  ASSERT_EQ(Snake::InputManager::Instance()->InputStyle(), Snake::InputStyle::Arrow);
  ASSERT_FALSE(hero.IsMoving());
  // Across the hero's heading (clockwise from up), so it has a quarter turn to make.
  const host::Vec2 across = host::Vec2{std::cos(hero.angle), -std::sin(hero.angle)} * 120.0f;

  const host::Vec3 start = hero.GetObject().Position();
  Finger(host::TouchPhase::Began, {0, 0});
  EXPECT_EQ(hero.GetObject().Position(), start) << "a finger that has not moved does not steer";

  const float before = hero.angle;
  Finger(host::TouchPhase::Moved, across);
  EXPECT_TRUE(hero.IsMoving()) << "the first steer starts the hero in its own frame";
  EXPECT_NE(hero.GetObject().Position(), start);
  EXPECT_NE(hero.angle, before) << "and turns it";

  const float turning = hero.angle;
  Finger(host::TouchPhase::Stationary, across);
  ASSERT_NE(hero.angle, turning) << "still on its way round";

  const float lifted = hero.angle;
  const host::Vec3 at = hero.GetObject().Position();
  Finger(host::TouchPhase::Ended, across);
  EXPECT_EQ(hero.angle, lifted) << "a lifted finger stops the turn in the frame it lifts";
  EXPECT_NE(hero.GetObject().Position(), at) << "while the hero goes on";
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

}  // namespace
}  // namespace main_flow
