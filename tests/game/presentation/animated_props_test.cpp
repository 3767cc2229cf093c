// Animated props: sprite animations stepping through their sprites and wheels turning with speed.
#include "game/presentation/sprite_animation.h"
#include "game/presentation/wheel_spinner.h"
#include "host/engine.h"
#include "host/render.h"
#include "host/ui_controls.h"
#include "support/expect_near.h"
#include "support/world.h"

namespace {

using host::Quat;
using host::Vec3;
using Tidewell::Snake::SpriteAnimation;
using Tidewell::Snake::WheelSpinner;

// Both props run on real time: every test pauses the game to show it.
class AnimatedPropsTest : public testing_support::World {
 protected:
  AnimatedPropsTest() { engine().GetTime().SetTimeScale(0); }

  host::Image& MakeAnimatedImage(std::vector<std::string> sprites) {
    host::Image* image = nullptr;
    engine().Build([&] {
      host::Object& o = engine().CreateObject("Blink");
      image = &o.AddComponent<host::Image>("still");
      o.AddComponent<SpriteAnimation>().sprites = std::move(sprites);
    });
    return *image;
  }
};

TEST_F(AnimatedPropsTest, SpriteAnimationStepsThroughItsSpritesFromTheFirstOnEachEnable) {
  host::Image& image = MakeAnimatedImage({"a", "b", "c"});
  EXPECT_EQ(image.sprite, "a");
  // At 2 frames a second each sprite holds for 30 frames of 1/60 s.
  for (int frame = 1; frame < 30; ++frame) {
    Step();
    ASSERT_EQ(image.sprite, "a") << "frame " << frame;
  }
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    Step(i == 0 ? 16 : 30);  // the middle of each later half second
    shown.push_back(image.sprite);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"b", "c", "a", "b"}));

  image.GetObject().SetActive(false);
  image.GetObject().SetActive(true);
  EXPECT_EQ(image.sprite, "a");
  Step(15);
  EXPECT_EQ(image.sprite, "a");
  Step(30);
  EXPECT_EQ(image.sprite, "b");
}

TEST_F(AnimatedPropsTest, SpriteAnimationWithoutSpritesLeavesTheImage) {
  host::Image& image = MakeAnimatedImage({});
  Step(45);
  EXPECT_EQ(image.sprite, "still");
}

TEST_F(AnimatedPropsTest, WheelAngleIsTheRateTimesTheIntegralOfTheAnimatorsSpeed) {
  auto expectTurnedAboutX = [](const host::Object& wheel, float degrees) {
    const Quat expected = Quat::AngleAxis(degrees, {1, 0, 0});
    for (Vec3 v : {Vec3{0, 1, 0}, Vec3{0, 0, 1}})
      testing_support::ExpectNear(wheel.LocalRotation() * v, expected * v, 1e-4f);
  };

  // No animator: 400 degrees a second about x.
  host::Object& loose = engine().CreateObject("Wheel");
  loose.AddComponent<WheelSpinner>();
  Step(30);
  expectTurnedAboutX(loose, 200);
  loose.Destroy();

  // The speed comes from the model's animator above the wheel, and is read every frame.
  const struct {
    float first, second;  // "Speed" during two quarter seconds
    float degrees;
  } cases[] = {{0, 0, 0}, {2, 2, 400}, {-1, -1, -200}, {1, 0, 100}, {1, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    host::Object& model = engine().CreateObject("Model");
    auto& animator = model.AddComponent<host::Animator>();
    host::Object& wheel = model.CreateChild("Axle").CreateChild("Wheel");
    wheel.AddComponent<WheelSpinner>();
    animator.SetFloat("Speed", c.first);
    Step(15);
    animator.SetFloat("Speed", c.second);
    Step(15);
    expectTurnedAboutX(wheel, c.degrees);
    model.Destroy();
  }
}

}  // namespace
