// Characters: walk or idle by speed, keeping playback time, turning sprite and model figures.
#include "game/presentation/character.h"

#include "game/presentation/frame_animation_player.h"
#include "host/engine.h"
#include "host/render.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::Character;
using Tidewell::Snake::FrameAnimationPlayer;

// Builds small object trees in a test world, drives them through SetState and SetAngle, and reads
// the effect back from the component that should have received it. A sprite figure passes an
// animation name and an angle to a FrameAnimationPlayer below it, while a model figure gets a
// Speed value on its Animator and a rotation on its own root. The builders fill in the player,
// shadowPlayer and animator pointers, so a test has to call the matching one before it reads them.
constexpr float kTol = 1e-5f;

class CharacterTest : public testing_support::World {
 protected:
  // A sprite figure: the root, a body with the frame player, and a second player for a shadow further down.
  Character& SpriteFigure() {
    host::Object& root = engine().CreateObject("Rat");
    Character& character = root.AddComponent<Character>();
    host::Object& body = root.CreateChild("Body");
    player = &body.AddComponent<FrameAnimationPlayer>();
    // Hangs below the body's player, so a search going down from the root meets the body's player
    // first; the tests rely on that order.
    shadowPlayer = &body.CreateChild("Shadow").AddComponent<FrameAnimationPlayer>();
    return character;
  }
  // A 3D model under a turned parent: the root, and the model with its state machine.
  Character& ModelFigure() {
    host::Object& snake = engine().CreateObject("Snake");
    // Parent and root both start out turned, so a rotation that was combined with either of them,
    // or set in world space, would differ from the plain turn the model test expects.
    snake.SetLocalRotation(host::Quat::Euler(0, 0, 90));
    host::Object& root = snake.CreateChild("Turtle");
    root.SetLocalRotation(host::Quat::Euler(20, 0, 45));
    Character& character = root.AddComponent<Character>();
    animator = &root.CreateChild("Model").AddComponent<host::Animator>();
    return character;
  }

  FrameAnimationPlayer* player = nullptr;
  FrameAnimationPlayer* shadowPlayer = nullptr;
  host::Animator* animator = nullptr;
};

TEST_F(CharacterTest, StateWalksAtAnyPositiveSpeedAndIdlesOtherwise) {
  Character& sprite = SpriteFigure();
  Character& model = ModelFigure();
  const struct {
    float speed;
    const char* animation;
  } cases[] = {{0, "Idle"}, {0.001f, "Walk"}, {3.5f, "Walk"}, {-1, "Idle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    sprite.SetState(c.speed);
    EXPECT_EQ(player->animation, c.animation);
    model.SetState(c.speed);
    // The model gets the raw speed: -1 arrives unchanged, although the sprite shows Idle for it.
    EXPECT_EQ(animator->GetFloat("Speed"), c.speed);
  }
  EXPECT_EQ(shadowPlayer->animation, "") << "only the first player in the hierarchy is driven";
}

TEST_F(CharacterTest, SwitchingBetweenWalkAndIdleKeepsThePlaybackTime) {
  Character& sprite = SpriteFigure();
  // A time other than 0 is needed here, as a restart on either switch would leave 0 behind.
  player->time = 0.7f;
  sprite.SetState(2);
  sprite.SetState(0);
  EXPECT_FLOAT_EQ(player->time, 0.7f);
}

TEST_F(CharacterTest, AngleGoesToThePlayerAndLeavesTheSpriteFigureUnturned) {
  Character& sprite = SpriteFigure();
  sprite.SetAngle(135);
  EXPECT_EQ(player->angle, 135);
  EXPECT_EQ(shadowPlayer->angle, 0);
  EXPECT_EQ(sprite.GetObject().LocalRotation(), host::Quat());
}

TEST_F(CharacterTest, AHiddenSpriteFigureStillTakesItsAngleOnThePlayer) {
  Character& sprite = SpriteFigure();
  sprite.GetObject().SetActive(false);
  sprite.SetAngle(90);
  sprite.SetState(1);
  EXPECT_EQ(player->angle, 90);
  EXPECT_EQ(player->animation, "Walk");
  EXPECT_EQ(sprite.GetObject().LocalRotation(), host::Quat());
}

TEST_F(CharacterTest, AModelIsTurnedAboutTheUpAxisRelativeToItsParentAndNothingElse) {
  Character& model = ModelFigure();
  host::Object& root = model.GetObject();
  // The figure is not reset between angles: if turns added up, the second step would end at 60
  // degrees instead of -30.
  for (float angle : {90.0f, -30.0f, 0.0f}) {
    SCOPED_TRACE(angle);
    model.SetAngle(angle);
    const host::Quat q = root.LocalRotation();
    const host::Quat expected = host::Quat::AngleAxis(angle, {0, 1, 0});
    EXPECT_NEAR(q.x, expected.x, kTol);
    EXPECT_NEAR(q.y, expected.y, kTol);
    EXPECT_NEAR(q.z, expected.z, kTol);
    EXPECT_NEAR(q.w, expected.w, kTol);
    const host::Vec3 up = q * host::Vec3{0, 1, 0};
    EXPECT_NEAR(up.y, 1, kTol) << "the earlier tilt is gone";
  }
  model.SetAngle(90);
  // Fixes the sign of the turn, which the up vector cannot show: +90 degrees takes forward from +Z
  // to +X.
  const host::Vec3 forward = root.LocalRotation() * host::Vec3{0, 0, 1};
  EXPECT_NEAR(forward.x, 1, kTol);
  EXPECT_NEAR(forward.z, 0, kTol);
}

TEST_F(CharacterTest, APlayerTakenAwayHandsTheFigureToTheNextOneInTheHierarchy) {
  Character& sprite = SpriteFigure();
  sprite.SetState(1);
  sprite.SetAngle(45);
  ASSERT_EQ(player->animation, "Walk");

  // The destroyed player stays in memory until the frame ends, so a figure still holding it would
  // go on writing to it unnoticed. Step then frees it, and the second round checks that no stale
  // pointer is used.
  engine().Destroy(*player);
  sprite.SetState(0);
  sprite.SetAngle(90);
  EXPECT_EQ(shadowPlayer->animation, "Idle") << "at once, before the frame ends";
  EXPECT_EQ(shadowPlayer->angle, 90);

  Step();
  sprite.SetState(2);
  EXPECT_EQ(shadowPlayer->animation, "Walk") << "and after its memory has gone";
}

}  // namespace
