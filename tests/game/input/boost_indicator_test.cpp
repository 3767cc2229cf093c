// The boost indicator: its fill while charging, ready and running, shown only while its hero lives.
#include "game/input/boost_indicator.h"

#include "game/arena/snake_fixture.h"
#include "game/input/input_manager.h"

namespace {

using host::Color;
using Tidewell::Snake::BoostIndicator;
using Tidewell::Snake::InputManager;

// Checks the boost indicator from two sides. The first test writes a hero's boost fields, hands
// the hero to the indicator and reads fill and tint straight back. The second leaves the indicator
// to an InputManager and looks at it after whole frames, before a hero exists, while it lives and
// after it is destroyed. Both lean on game time, since the charge is measured from the last
// activation.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

class BoostIndicatorTest : public arena_testing::SnakeWorld {
 protected:
  BoostIndicatorTest() {
    host::Object& bar = engine().CreateObject("boost");
    indicator = &bar.AddComponent<BoostIndicator>();
    indicator->inactiveColor = kGrey;
    indicator->activeColor = Color::Green();
    indicator->fillImage = bar.CreateChild("fill").AddComponent<host::Image>();
  }
  // Game time runs from the engine's start, so the cooldown is measured from it.
  void RunTo(float seconds) {
    // StepWith takes a duration, so the absolute time is turned into the difference from now;
    // calls must therefore go forward in time.
    engine().StepWith(seconds - static_cast<float>(engine().GetTime().GameTime()));
  }
  float Fill() const { return indicator->fillImage->FillAmount(); }
  Color Tint() const { return indicator->fillImage->color; }

  BoostIndicator* indicator;
};

TEST_F(BoostIndicatorTest, FillShowsChargingReadyAndRunning) {
  auto& hero = MakeSnake();
  struct Case {
    const char* name;
    float at;              // game time
    float lastActivation;  // of the boost
    float remaining;       // boost time left
    float fill;
    bool active;
  };
  // Charging fills up to 0.95 over ten seconds: at 12, 1.25 s after the activation at 10.75, the
  // fill is 0.125 * 0.95 = 0.11875. The full 1 is kept for ready.
  const Case cases[] = {
      {"half the cooldown", 5, 0, 0, 0.475f, false},
      {"exactly the cooldown is not yet ready", 10, 0, 0, 0.95f, false},
      {"ready", 10.5f, 0, 0, 1, true},
      {"running with a quarter left, while cooling down", 11, 10.75f, 0.25f, 0.25f, true},
      {"over and charging again", 12, 10.75f, 0, 0.125f * 0.95f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunTo(c.at);
    hero.lastBoostActivation = c.lastActivation;
    hero.remainingBoostTime = c.remaining;
    // No frame runs between this call and the checks, so the hero's fields have to be set first.
    indicator->SetTarget(&hero);
    EXPECT_TRUE(indicator->GetObject().ActiveSelf());
    EXPECT_NEAR(Fill(), c.fill, 1e-4f);
    EXPECT_EQ(Tint(), c.active ? Color::Green() : kGrey);
  }
}

TEST_F(BoostIndicatorTest, TheManagerShowsItOnlyWhileItsHeroLives) {
  InputManager& m = engine().CreateObject("input").AddComponent<InputManager>();
  m.boostIndicator = *indicator;
  Step();
  EXPECT_FALSE(indicator->GetObject().ActiveSelf()) << "no hero yet";
  auto& hero = MakeSnake();
  m.SetTarget(hero.GetObject());
  Step();
  EXPECT_TRUE(indicator->GetObject().ActiveSelf());
  EXPECT_NEAR(Fill(), static_cast<float>(engine().GetTime().GameTime()) / 10 * 0.95f, 1e-4f);
  hero.GetObject().Destroy();
  Step(2);
  EXPECT_FALSE(indicator->GetObject().ActiveSelf());
}

}  // namespace
