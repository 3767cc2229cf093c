// How a snake shows itself: idle or walking figure, its heading, and the boost's sound.
#include "game/arena/snake_fixture.h"
#include "game/presentation/character.h"
#include "game/presentation/frame_animation_player.h"
#include "game/sound/one_shot_source.h"
#include "game/sound/sounds_system.h"
#include "host/audio.h"
#include "host/render.h"

namespace {

using arena_testing::SnakeWorld;
using host::kPi;
using Tidewell::Snake::Character;
using Tidewell::Snake::FrameAnimationPlayer;
using Tidewell::Snake::SoundsSystem;

// Checks what a snake passes on to its figure and to the sound system. Each frame the snake first
// tells the figure its speed, then accelerates and turns, and then tells it the new heading, which
// it does only while moving. The tests read the speed from the animator and the heading from the
// animation player, so both must be attached before the first step.
constexpr float kFrame = 1.0f / 60.0f;
// Lies outside the range of headings and speeds, so a value still equal to it was not written.
constexpr float kUnset = -1000;

// A figure that reports both what it is told about speed (its state machine) and heading (its player).
class SnakeDisplay : public SnakeWorld {
 protected:
  SnakeDisplay() {
    host::Object& container = snake.GetObject().CreateChild("Character");
    host::Object& figure = container.CreateChild("Rat");
    snake.characterContainer = container;
    snake.character = figure.AddComponent<Character>();
    animator = &figure.AddComponent<host::Animator>();
    animator->SetFloat("Speed", kUnset);
    player = &figure.CreateChild("Body").AddComponent<FrameAnimationPlayer>();
    player->angle = kUnset;
  }
  float ToldSpeed() const { return animator->GetFloat("Speed"); }

  // Initialised after the base class and before the constructor body, so the arena already exists
  // here and the body can attach the figure to the snake.
  arena_testing::SteeredSnake& snake = MakeSnake();
  host::Animator* animator = nullptr;
  FrameAnimationPlayer* player = nullptr;
};

TEST_F(SnakeDisplay, AWaitingSnakeShowsIdleAndKeepsItsFigureTurnedAsItWas) {
  Step(3);
  EXPECT_FLOAT_EQ(ToldSpeed(), 0);
  EXPECT_EQ(player->animation, "Idle");
  EXPECT_FLOAT_EQ(player->angle, kUnset);
}

TEST_F(SnakeDisplay, AMovingSnakeShowsLastFramesSpeedAndThisFramesHeading) {
  snake.wish = {1, 0, 0};
  Step();
  EXPECT_FLOAT_EQ(ToldSpeed(), 0) << "told before this frame's acceleration";
  // The snake starts facing down, at 180 degrees, and turns 9 radians a second: 0.15 radians in
  // one frame, leaving about 171.4 degrees.
  EXPECT_NEAR(player->angle, (kPi - 9 * kFrame) * 57.29578f, 1e-3f) << "told after this frame's turn";
  Step();
  EXPECT_NEAR(ToldSpeed(), 1.5f * kFrame, 1e-6f);
  EXPECT_EQ(player->animation, "Walk");

  Step(120);
  EXPECT_NEAR(player->angle, 90, 1e-3f);
  snake.boostCooldown = 1;
  snake.ActivateBoost();
  Step();
  // Twice the top speed of 3 that MakeSnake sets by default.
  EXPECT_NEAR(ToldSpeed(), 6, 1e-4f) << "boost included";

  // The wish still points right, but speed is told before the frame accelerates, so this frame
  // reports 0.
  snake.moveSpeed = 0;
  player->angle = kUnset;
  Step();
  EXPECT_FLOAT_EQ(ToldSpeed(), 0);
  EXPECT_EQ(player->animation, "Idle") << "a stopped snake shows idle";
  EXPECT_FLOAT_EQ(player->angle, kUnset) << "and is not turned any more";
}

TEST_F(SnakeDisplay, AFigureThatIsGoneIsNoLongerTold) {
  snake.wish = {0, 1, 0};
  Step(10);
  snake.character->GetObject().Destroy();
  Step();
  // The reference turns empty once the figure is destroyed.
  EXPECT_FALSE(snake.character);
  const host::Vec3 before = At(snake);
  Step(10);
  EXPECT_NE(At(snake), before) << "the snake moves on without its figure";
}

TEST_F(SnakeDisplay, ABoostSoundsOnlyWhenTheBoostStarts) {
  host::AudioClips clips;
  const host::ClipRef boost = clips.Register({"boost", 0.5f, ""});
  SoundsSystem* sounds = nullptr;
  engine().Build([&] {
    sounds = &engine().CreateObject("Sounds").AddComponent<SoundsSystem>();
    sounds->sourceTemplate = Tidewell::Snake::OneShotSourceTemplate();
    sounds->boost = boost;
  });
  auto boostsPlaying = [&] {
    int n = 0;
    for (host::Object* child : sounds->GetObject().Children()) {
      const auto* source = child->GetComponent<host::AudioSource>();
      if (source && source->Clip() == boost && source->IsPlaying()) ++n;
    }
    return n;
  };
  Step();
  snake.ActivateBoost();
  EXPECT_EQ(boostsPlaying(), 0) << "not available yet";
  // One long frame of ten seconds makes the boost available.
  engine().StepWith(10.0f);
  snake.ActivateBoost();
  EXPECT_EQ(boostsPlaying(), 1);
  snake.ActivateBoost();
  // No step separates the two calls, so the first sound cannot have ended and hidden a second one.
  EXPECT_EQ(boostsPlaying(), 1) << "cooling down";
}

}  // namespace
