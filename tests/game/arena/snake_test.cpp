// Snake motion: acceleration, boost and its cooldown, turning, waiting for a first wish, the trailing body.
#include <cmath>

#include "game/arena/snake_fixture.h"

namespace {

using arena_testing::SnakeWorld;
using arena_testing::SteeredSnake;
using host::kPi;
using host::Vec3;

// Expected values use this frame length, which takes 60 steps as one second of play.
constexpr float kFrame = 1.0f / 60.0f;

// Adds nothing to the fixture; it just groups these tests under their own name.
class SnakeMotion : public SnakeWorld {};

// Two seconds to a top speed of 3 means 1.5 units per second squared, so 60 frames give 1.5 and
// 120 give 3.
TEST_F(SnakeMotion, AcceleratesToTopSpeedInTwoSecondsAndBoostDoublesIt) {
  auto& snake = MakeSnake({0, 0, 0}, 3);
  snake.wish = {0, -1, 0};
  Step(60);
  EXPECT_NEAR(snake.moveSpeed, 1.5f, 1e-3f);
  Step(60);
  EXPECT_NEAR(snake.moveSpeed, 3, 1e-3f);
  Step(60);
  EXPECT_FLOAT_EQ(snake.moveSpeed, 3) << "never past the top speed";

  // Measured after the top speed is reached, so half a second covers a plain 3 * 0.5 units with no
  // acceleration mixed in.
  const float before = At(snake).y;
  Step(30);
  EXPECT_NEAR(before - At(snake).y, 1.5f, 1e-3f) << "3 units per second, facing down";

  // The cooldown counts from time zero when no boost has been used yet, so the default of ten
  // seconds would still refuse this one.
  snake.boostCooldown = 0.5f;  // the game clock is only at 3.5 s
  ASSERT_TRUE(snake.BoostIsAvailable());
  snake.ActivateBoost();
  const float boostStart = At(snake).y;
  Step(30);
  EXPECT_TRUE(snake.IsBoosted());
  EXPECT_NEAR(boostStart - At(snake).y, 3, 1e-3f) << "6 units per second while boosted";
  EXPECT_NEAR(snake.moveSpeed, 3, 1e-6f) << "the boost scales the motion, not the speed itself";
}

TEST_F(SnakeMotion, BoostCooldownRunsFromTheActivation) {
  auto& snake = MakeSnake();
  // A single long frame brings the clock to exactly 5 and then 10, where 60ths of a second would
  // gather rounding error and blur the boundary check.
  engine().StepWith(5.0f);
  EXPECT_NEAR(snake.NormalizedBoostPreparation(), 0.5f, 1e-6f);
  engine().StepWith(5.0f);
  ASSERT_DOUBLE_EQ(engine().GetTime().GameTime(), 10.0);
  EXPECT_FALSE(snake.BoostIsAvailable()) << "exactly the cooldown is not enough";
  EXPECT_FLOAT_EQ(snake.NormalizedBoostPreparation(), 1);
  // An activation during the cooldown is ignored: it neither boosts nor restarts the cooldown, so
  // the recorded time stays 0.
  snake.ActivateBoost();
  EXPECT_FALSE(snake.IsBoosted());
  EXPECT_FLOAT_EQ(snake.lastBoostActivation, 0);

  engine().StepWith(0.001f);
  EXPECT_TRUE(snake.BoostIsAvailable());
  snake.ActivateBoost();
  EXPECT_TRUE(snake.IsBoosted());
  EXPECT_FLOAT_EQ(snake.NormalizedRemainingBoost(), 1);
  EXPECT_NEAR(snake.lastBoostActivation, 10.001f, 1e-4f);
  EXPECT_FALSE(snake.BoostIsAvailable());
  EXPECT_NEAR(snake.NormalizedBoostPreparation(), 0, 1e-6f);

  // The boost is over after a second, but the next is ready only ten seconds after this one began.
  snake.wish = {0, 1, 0};
  // The clock goes from 10.001 to 11.501 here, then to 19.501 and 20.101. That is 9.5 and 10.1
  // seconds after the activation, on either side of the cooldown.
  Step(90);
  EXPECT_FALSE(snake.IsBoosted());
  EXPECT_FLOAT_EQ(snake.NormalizedRemainingBoost(), 0);
  engine().StepWith(8.0f);
  EXPECT_FALSE(snake.BoostIsAvailable());
  engine().StepWith(0.6f);
  EXPECT_TRUE(snake.BoostIsAvailable());
}

TEST_F(SnakeMotion, BoostTimerStandsStillWhileWaitingOrStuckAndCancelKeepsTheCooldown) {
  auto& snake = MakeSnake();
  engine().StepWith(10.5f);
  snake.ActivateBoost();
  Step(30);
  EXPECT_FLOAT_EQ(snake.remainingBoostTime, 1) << "a waiting snake keeps its boost";

  snake.wish = {0, -1, 0};
  // Movement starts in the first of these frames, so 30 of them use up half of the one-second
  // boost.
  Step(30);
  EXPECT_NEAR(snake.NormalizedRemainingBoost(), 0.5f, 1e-4f);

  // Zero speed after the snake has set off is what reads as stuck; a snake still waiting for its
  // first wish does not.
  snake.moveSpeed = 0;
  Step(30);
  ASSERT_TRUE(snake.IsStuck());
  EXPECT_NEAR(snake.NormalizedRemainingBoost(), 0.5f, 1e-4f) << "a stuck snake keeps it too";

  snake.CancelBoost();
  EXPECT_FALSE(snake.IsBoosted());
  EXPECT_FLOAT_EQ(snake.NormalizedRemainingBoost(), 0);
  EXPECT_FALSE(snake.BoostIsAvailable()) << "cancelling does not give the cooldown back";
}

TEST_F(SnakeMotion, ZeroCooldownOrDurationReadsAsReadyAndEmpty) {
  auto& snake = MakeSnake();
  snake.boostCooldown = 0;
  snake.boostDuration = 0;
  // The cooldown must be strictly exceeded, so the clock has to leave zero before even a cooldown
  // of 0 counts as over. The activation below is then held back by the empty duration alone.
  Step();
  EXPECT_FLOAT_EQ(snake.NormalizedBoostPreparation(), 1);
  snake.ActivateBoost();
  EXPECT_FALSE(snake.IsBoosted());
  EXPECT_FLOAT_EQ(snake.NormalizedRemainingBoost(), 0);
}

TEST_F(SnakeMotion, TurnsTheShortWayAtTurnSpeedWithoutOvershooting) {
  struct Case {
    float startAngle;
    Vec3 wish;
    float finalAngle;
    float firstStep;  // change of the angle in the first frame
    const char* what;
  };
  // That is 0.15 radians per frame: a quarter turn needs 11 frames and a half turn 21, so every
  // case is finished within its 60.
  const float turn = 9 * kFrame;  // top speed 3 times the turn multiplier 3
  // Angle 0 faces up and angles grow clockwise, so right is pi / 2 and down is pi. Rounding
  // matters in the half turns: 0 is exactly up, while 4 * kPi as a float lies just right of up, so
  // the two turn down in opposite directions.
  const Case cases[] = {
      {kPi, {1, 0, 0}, kPi / 2, -turn, "down, wish right: counter-clockwise"},
      {kPi, {-1, 0, 0}, 3 * kPi / 2, turn, "down, wish left: clockwise"},
      {kPi, {0, 1, 0}, 2 * kPi, turn, "down, wish up: the float heading lies just left of down"},
      {0, {0, -1, 0}, -kPi, -turn, "up, wish down: no cross product counts as counter-clockwise"},
      {kPi / 2, {0, 0.55f, 0}, 0, -turn, "a long enough wish of any length turns"},
      {kPi, {0.3f, 0, 0}, kPi, 0, "a short wish moves straight on"},
      {4 * kPi, {0, -2, 0}, 5 * kPi, turn, "angles are never wrapped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& snake = MakeSnake();
    snake.angle = c.startAngle;
    snake.wish = c.wish;
    Step();
    EXPECT_NEAR(snake.angle - c.startAngle, c.firstStep, 1e-4f);
    // The remaining frames outlast the turn, so a heading that overshot or swung around its target
    // would show here.
    Step(59);
    EXPECT_NEAR(snake.angle, c.finalAngle, 1e-4f);
    snake.GetObject().Destroy();
  }
}

TEST_F(SnakeMotion, QuarterTurnAtNineRadiansPerSecondTakesElevenFrames) {
  auto& snake = MakeSnake();
  snake.wish = {1, 0, 0};
  // Ten frames turn 1.5 of the 1.571 radians, leaving about 0.071. The eleventh may turn 0.15 but
  // must stop at what is left.
  Step(10);
  EXPECT_GT(snake.angle, kPi / 2 + 0.05f);
  Step();
  EXPECT_NEAR(snake.angle, kPi / 2, 1e-5f);
  const Vec3 before = At(snake);
  Step();
  const Vec3 moved = At(snake) - before;
  EXPECT_GT(moved.x, 0);
  EXPECT_NEAR(moved.y, 0, 1e-6f) << "heading right once the turn is done";
}

TEST_F(SnakeMotion, AnAngleSetBetweenFramesIsTheNextFramesHeading) {
  auto& snake = MakeSnake();
  snake.wish = {0, -1, 0};
  Step(30);
  snake.wish = {};  // a moving snake without a wish goes straight on
  for (const float angle : {kPi / 2, 0.0f, 3 * kPi / 2}) {
    SCOPED_TRACE(angle);
    // Set directly, with no wish to steer by, so the motion can only match if the direction is
    // taken from the angle anew in this frame.
    snake.angle = angle;
    const Vec3 before = At(snake);
    Step();
    const Vec3 moved = At(snake) - before;
    // The snake is still accelerating, and the speed is read after the step: the expected distance
    // holds because a frame raises the speed before it moves the snake.
    EXPECT_NEAR(moved.x, std::sin(angle) * snake.moveSpeed * kFrame, 1e-6f);
    EXPECT_NEAR(moved.y, std::cos(angle) * snake.moveSpeed * kFrame, 1e-6f);
  }
}

TEST_F(SnakeMotion, WaitsForAFirstWishAndStartsMovingInThatSameFrame) {
  auto& snake = MakeSnake({2, 2, 0.25f});
  Step(20);
  EXPECT_FALSE(snake.IsMoving());
  EXPECT_FALSE(snake.IsStuck());
  EXPECT_FLOAT_EQ(snake.MovingTime(), 0);
  EXPECT_EQ(At(snake), (Vec3{2, 2, 0.25f}));

  // Long enough to set the snake off but too short to turn it, so the angle below stays at pi.
  snake.wish = {0.3f, 0, 0};
  Step();
  EXPECT_TRUE(snake.IsMoving());
  EXPECT_NEAR(snake.moveSpeed, 1.5f * kFrame, 1e-6f);
  EXPECT_NEAR(snake.MovingTime(), kFrame, 1e-7f);
  EXPECT_FLOAT_EQ(snake.angle, kPi);
  // The first frame already moves at its new speed of 0.025, which makes about 0.0004 units.
  EXPECT_NEAR(At(snake).y, 2 - 1.5f * kFrame * kFrame, 1e-6f);
  EXPECT_FLOAT_EQ(At(snake).z, 0.25f) << "moving keeps the drawing depth";

  snake.wish = {};
  Step();
  EXPECT_NEAR(snake.moveSpeed, 3 * kFrame, 1e-6f) << "once moving, a zero wish goes on straight";
}

TEST_F(SnakeMotion, AStoppedSnakeWaitsAgainAfterContinuingAndRestartsFromRest) {
  auto& snake = MakeSnake();
  snake.wish = {1, 0, 0};
  // Two seconds bring the snake to top speed and complete the turn to the right, so the heading
  // kept below differs from the starting one.
  Step(120);
  snake.moveSpeed = 0;
  ASSERT_TRUE(snake.IsStuck());
  const Vec3 stoppedAt = At(snake);
  const float heading = snake.angle;
  const float movingTime = snake.MovingTime();
  Step(30);
  EXPECT_EQ(At(snake), stoppedAt);
  EXPECT_FLOAT_EQ(snake.MovingTime(), movingTime);

  // Continuing clears the stuck state and returns the snake to waiting, while position and heading
  // stay as they were.
  snake.ContinueByAds();
  EXPECT_FALSE(snake.IsStuck());
  snake.wish = {};
  Step(10);
  EXPECT_EQ(At(snake), stoppedAt) << "waiting again";

  snake.wish = {0, 1, 0};
  Step();
  EXPECT_NEAR(snake.moveSpeed, 1.5f * kFrame, 1e-6f);
  EXPECT_NEAR(snake.angle, heading - 9 * kFrame, 1e-4f) << "the heading was kept: up is a left turn from it";
}

TEST_F(SnakeMotion, TrashCountsStartAtZeroAndAreKeptAcrossAContinue) {
  auto& snake = MakeSnake();
  for (int count : snake.Trash())
    EXPECT_EQ(count, 0);
  // A copy, because auto drops any reference; the change reaches the snake through SetTrash.
  auto counts = snake.Trash();
  counts[Tidewell::Snake::TrashIndex(Tidewell::Snake::TrashType::Glass)] += 2;
  snake.SetTrash(counts);
  snake.ContinueByAds();
  // The literal index also pins glass to slot 3, so reordering the trash types fails here.
  EXPECT_EQ(snake.Trash()[3], 2);
}

TEST_F(SnakeMotion, TheBodyStaysPutUntilTheHeadIsSegmentsDistanceAway) {
  auto& snake = MakeSnake({0, 0, 0}, 3);
  // Starting at top speed leaves out the acceleration, which keeps the step per frame constant for
  // the counts below.
  snake.moveSpeed = 3;
  snake.Grow(nullptr, segment);
  snake.Grow(nullptr, segment);
  auto body = Body(snake);
  // The links are laid out above the head, behind it once it goes down, and closer together than
  // the spacing of 0.5.
  body[0]->GetObject().SetPosition({0, 0.2f, 0});
  body[1]->GetObject().SetPosition({0, 0.4f, 0});
  snake.wish = {0, -1, 0};

  // The head goes down at 3 units per second: 0.05 per frame. It is 0.5 from the neck after 6 frames.
  Step(5);
  EXPECT_EQ(At(*body[0]), (Vec3{0, 0.2f, 0}));
  // The checks skip frame 6, where the gap is 0.5 give or take rounding. After 5 frames it is
  // 0.45; after 7 it would be 0.55, so the neck is pulled to 0.15.
  Step(2);
  EXPECT_NEAR(At(*body[0]).y, At(snake).y + 0.5f, 1e-5f);
  EXPECT_EQ(At(*body[1]), (Vec3{0, 0.4f, 0})) << "still closer than the spacing to the neck";
  // The neck now trails the head at 0.5, so it is that far from the next link after 12 frames.
  Step(4);
  EXPECT_EQ(At(*body[1]), (Vec3{0, 0.4f, 0}));
  // The same margin around frame 12: after 11 frames the neck is at -0.05, 0.45 from the next
  // link, and after 14 it is at -0.2, which pulls that link to 0.3.
  Step(3);
  EXPECT_NEAR(At(*body[1]).y, At(*body[0]).y + 0.5f, 1e-5f);
}

TEST_F(SnakeMotion, GrownLinksLeaveTheTailOneByOneAndTrailAtTheSpacing) {
  auto& snake = MakeSnake();
  snake.segmentsDistance = 0.25f;
  snake.wish = {1, 0, 0};
  for (int i = 0; i < 3; ++i)
    snake.Grow(nullptr, segment);
  // Four seconds carry the head several units, far more than the 0.75 that three links need to
  // spread out from their common starting place.
  Step(240);
  Vec3 leader = At(snake);
  for (auto* link : Body(snake)) {
    const Vec3 at = At(*link);
    EXPECT_NEAR(Vec3::Distance(leader, at), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 0) << "a moved link lands at depth 0";
    // The next link is measured against this one, not against the head, as links follow their
    // direct predecessor.
    leader = at;
  }
}

}  // namespace
