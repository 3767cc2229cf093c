// Frame animations: picking a frame by heading and time, and the player drawing them on its targets.
#include "game/presentation/frame_animation.h"

#include <limits>

#include "game/presentation/frame_animation_fixture.h"
#include "game/presentation/frame_animation_player.h"
#include "host/engine.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::FrameAnimationPlayer;
using Tidewell::Snake::FrameAnimationSet;

// Checks how a FrameAnimationSet turns an animation name, a heading and a time into a sprite name,
// and how a FrameAnimationPlayer repeats that lookup as the engine steps and writes the result to
// a sprite renderer and an image. The set tests call GetFrame directly, and a name such as
// Rat_Walk_Back_0 spells out which animation, direction and frame were picked. The player tests
// change public fields and then step the engine, since the targets are redrawn during a step.
TEST(FrameAnimationSetTest, HeadingPicksTheNearestOfEightDirections) {
  const auto rat = presentation_fixture::Rat();
  // Directions lie 45 degrees apart: 30 / 45 = 0.67 rounds to index 1, RightBack, and 350 / 45 =
  // 7.78 rounds to 8, which wraps to 0, Back. For ties, 67.5 / 45 = 1.5 goes up to 2 and 112.5 /
  // 45 = 2.5 goes down to 2, both Right. At 1e9 neighbouring floats are 64 apart, so taking off
  // 360 again and again would drift away from the right remainder.
  const struct {
    float angle;
    const char* direction;
  } cases[] = {
      {0, "Back"},
      {45, "RightBack"},
      {90, "Right"},
      {135, "RightFront"},
      {180, "Front"},
      {225, "LeftFront"},
      {270, "Left"},
      {315, "LeftBack"},
      // Ties go to the even index.
      {22.5f, "Back"},
      {67.5f, "Right"},
      {112.5f, "Right"},
      {337.5f, "Back"},
      {30, "RightBack"},
      {350, "Back"},
      {359.9f, "Back"},
      // Any number of turns either way.
      {-45, "LeftBack"},
      {720, "Back"},
      {-720.5f, "Back"},
      {405, "RightBack"},
      {1e9f, "Left"},  // 2777777 turns and 280°
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << "°");
    EXPECT_EQ(rat->GetFrame("Walk", c.angle, 0), std::string("Rat_Walk_") + c.direction + "_0");
  }
}

TEST(FrameAnimationSetTest, AnInfiniteOrUndefinedHeadingShowsTheBackInsteadOfHanging) {
  const auto rat = presentation_fixture::Rat();
  // Taking 360 off infinity leaves infinity, so a loop that wraps the heading by subtraction would
  // never end, and NaN has no nearest direction. Index 0, Back, is the answer for all three.
  for (float angle : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(angle);
    EXPECT_EQ(rat->GetFrame("Walk", angle, 0), "Rat_Walk_Back_0");
  }
}

TEST(FrameAnimationSetTest, TimePicksTheFrameByLoopAndFreezeRules) {
  const auto rat = presentation_fixture::Rat();
  // At 10 frames a second a frame lasts 0.1 s. Walk loops over 4 frames, so 1.3 s is frame 13 and
  // 13 mod 4 = 1. Eat and EatHold both run out at 0.5 s; from then on the first shows frame 0 and
  // the second stays on frame 4.
  const struct {
    const char* animation;
    float time;
    int frame;
  } cases[] = {
      {"Walk", 0, 0},        {"Walk", 0.099f, 0},  {"Walk", 0.1f, 1}, {"Walk", 0.35f, 3}, {"Walk", 0.4f, 0},
      {"Walk", 1.25f, 0},    {"Walk", 1.3f, 1},    {"Eat", 0.45f, 4}, {"Eat", 0.5f, 0},   {"Eat", 7, 0},
      {"EatHold", 0.45f, 4}, {"EatHold", 0.5f, 4}, {"EatHold", 7, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animation << " at " << c.time << " s");
    EXPECT_EQ(rat->GetFrame(c.animation, 90, c.time),
              std::string("Rat_") + c.animation + "_Right_" + std::to_string(c.frame));
  }
}

TEST(FrameAnimationSetTest, NoFrameForAnUnknownAnimationAFramelessOneOrAMissingSprite) {
  auto rat = presentation_fixture::Rat();
  EXPECT_EQ(rat->GetFrame("Swim", 0, 0), "");
  EXPECT_EQ(rat->GetFrame("walk", 0, 0), "") << "names match exactly";
  EXPECT_EQ(rat->GetFrame("Empty", 0, 0.3f), "") << "no frames: nothing to wrap around";
  // Unlike an infinite heading, an infinite time has no fallback frame. Converting infinity to an
  // integer is undefined in C++, so it must be caught before a frame number is computed.
  EXPECT_EQ(rat->GetFrame("Walk", 0, std::numeric_limits<float>::infinity()), "");
  // With this name gone from the list, 0.25 s gives an empty string rather than a neighbouring
  // frame, while frame 3 is still found.
  std::erase(rat->frames, "Rat_Walk_Front_2");
  EXPECT_EQ(rat->GetFrame("Walk", 180, 0.25f), "");
  EXPECT_EQ(rat->GetFrame("Walk", 180, 0.35f), "Rat_Walk_Front_3");
}

TEST(FrameAnimationSetTest, TheFirstAnimationOfANameWinsAndThePatternPlacesEveryArgument) {
  FrameAnimationSet set("Gull");
  set.pattern = "{3}-{2}-{1}-{0}";
  // At 0.5 s the frame number is 5, which wraps to 5 mod 2 = 1 in the first entry but stays 5 in
  // the second. Both resulting sprites are listed, so picking the wrong entry would show up as
  // 5-Left-Fly-Gull.
  set.animations = {{"Fly", 2, 10, true, false}, {"Fly", 9, 10, true, false}};
  set.frames = {"1-Left-Fly-Gull", "5-Left-Fly-Gull"};
  EXPECT_EQ(set.GetFrame("Fly", 270, 0.5f), "1-Left-Fly-Gull");
}

class FrameAnimationPlayerTest : public testing_support::World {
 protected:
  // A player on an object that carries both targets, neither of them authored.
  FrameAnimationPlayer& MakePlayer() {
    FrameAnimationPlayer* player = nullptr;
    // Targets, set and animation name are all assigned within one Build call; when it returns, the
    // player has already found the two targets on its own object.
    engine().Build([&] {
      host::Object& o = engine().CreateObject("Rat");
      renderer = &o.AddComponent<host::SpriteRenderer>();
      image = &o.AddComponent<host::Image>();
      player = &o.AddComponent<FrameAnimationPlayer>();
      player->character = presentation_fixture::Rat();
      player->animation = "Walk";
    });
    return *player;
  }
  // Null until MakePlayer runs, as in the test that builds its own objects.
  host::SpriteRenderer* renderer = nullptr;
  host::Image* image = nullptr;
};

TEST_F(FrameAnimationPlayerTest, DrawsOnBothTargetsAndAdvancesOnGameTime) {
  FrameAnimationPlayer& player = MakePlayer();
  EXPECT_EQ(player.spriteRenderer.Get(), renderer);
  EXPECT_EQ(player.image.Get(), image);
  player.angle = 270;
  engine().StepWith(0.15f);
  EXPECT_FLOAT_EQ(player.time, 0.15f);
  EXPECT_EQ(renderer->Sprite(), "Rat_Walk_Left_1");
  EXPECT_EQ(image->sprite, "Rat_Walk_Left_1");

  engine().GetTime().SetTimeScale(0);
  engine().StepWith(0.3f);
  EXPECT_FLOAT_EQ(player.time, 0.15f) << "a paused game holds the frame";
  engine().GetTime().SetTimeScale(1);

  player.Stop();
  engine().StepWith(0.3f);
  EXPECT_FLOAT_EQ(player.time, 0.15f);
  // Without the rewind, another 0.05 s would bring the time to 0.2 s, past frame 0.
  player.Rewind();
  player.Play();
  engine().StepWith(0.05f);
  EXPECT_EQ(renderer->Sprite(), "Rat_Walk_Left_0");
}

TEST_F(FrameAnimationPlayerTest, AnEndedAnimationKeepsPlayingOnItsFirstFrameAndANewNameKeepsTheTime) {
  FrameAnimationPlayer& player = MakePlayer();
  player.animation = "Eat";
  engine().StepWith(0.45f);
  EXPECT_EQ(renderer->Sprite(), "Rat_Eat_Back_4");
  engine().StepWith(0.1f);
  EXPECT_TRUE(player.playing);
  EXPECT_EQ(renderer->Sprite(), "Rat_Eat_Back_0");
  player.animation = "Walk";
  // Frame 6 wraps to 6 mod 4 = 2. Had the new name restarted the clock, 0.1 s would show frame 1.
  engine().StepWith(0.1f);
  EXPECT_EQ(renderer->Sprite(), "Rat_Walk_Back_2") << "0.65 s into the walk";
}

TEST_F(FrameAnimationPlayerTest, AnUnknownAnimationDrawsNothingUntilAKnownOneIsSet) {
  FrameAnimationPlayer& player = MakePlayer();
  Step();
  // A sprite must be showing first, or the empty results below would prove nothing.
  ASSERT_FALSE(renderer->Sprite().empty());
  player.animation = "Swim";
  Step();
  EXPECT_EQ(renderer->Sprite(), "");
  EXPECT_EQ(image->sprite, "");
  player.animation = "Idle";
  Step();
  EXPECT_EQ(renderer->Sprite(), "Rat_Idle_Back_0");
}

TEST_F(FrameAnimationPlayerTest, AuthoredTargetsAreKeptAndMissingOnesAreSkipped) {
  host::SpriteRenderer* elsewhere = nullptr;
  FrameAnimationPlayer* player = nullptr;
  engine().Build([&] {
    elsewhere = &engine().CreateObject("Shadow").AddComponent<host::SpriteRenderer>();
    host::Object& o = engine().CreateObject("Rat");
    o.AddComponent<host::SpriteRenderer>("untouched");
    player = &o.AddComponent<FrameAnimationPlayer>();
    // Set inside the build, so the player finds a target in place and must not swap it for the
    // renderer on its own object.
    player->spriteRenderer = elsewhere;
    player->character = presentation_fixture::Rat();
    player->animation = "Idle";
  });
  Step();
  EXPECT_EQ(elsewhere->Sprite(), "Rat_Idle_Back_0");
  EXPECT_EQ(player->GetObject().GetComponent<host::SpriteRenderer>()->Sprite(), "untouched");
  EXPECT_FALSE(player->image);

  // An unknown name clears the sprite while a set is present. With the set gone as well the old
  // sprite stays, so the missing set has to be handled before the name is looked up.
  player->character = nullptr;
  player->animation = "Swim";
  Step();
  EXPECT_EQ(elsewhere->Sprite(), "Rat_Idle_Back_0") << "without a set there is nothing to change";
}

TEST_F(FrameAnimationPlayerTest, TheSameMomentRedrawsWhatChangedAroundIt) {
  FrameAnimationPlayer& player = MakePlayer();
  player.Stop();
  Step();
  ASSERT_EQ(renderer->Sprite(), "Rat_Walk_Back_0");

  // Neither the time nor the animation moves from here on.
  renderer->SetSprite("painted over");
  image->sprite = "painted over";
  Step();
  EXPECT_EQ(renderer->Sprite(), "Rat_Walk_Back_0") << "a target written by someone else is drawn again";
  EXPECT_EQ(image->sprite, "Rat_Walk_Back_0");

  player.angle = 90;
  Step();
  EXPECT_EQ(renderer->Sprite(), "Rat_Walk_Right_0");

  // Another set that resolves the moment to the same animation, direction and frame number.
  auto mouse = presentation_fixture::Rat();
  mouse->pattern = "Mouse-{1}-{2}-{3}";
  // Walk, Right and 0 are the same as before and only the resulting name differs. A player that
  // skipped drawing by comparing those three, without the set, would keep showing
  // Rat_Walk_Right_0.
  mouse->frames = {"Mouse-Walk-Right-0"};
  player.character = mouse;
  Step();
  EXPECT_EQ(renderer->Sprite(), "Mouse-Walk-Right-0");
}

}  // namespace
