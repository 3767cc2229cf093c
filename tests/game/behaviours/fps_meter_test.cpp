// The frame-rate meter: the average over sixty frames and a hitch flagged while it is among them.
#include "game/behaviours/fps_meter.h"

#include "host/engine.h"
#include "host/ui_controls.h"
#include "support/world.h"

namespace {

using host::Color;
using Tidewell::Snake::FPSMeter;

class FPSMeterTest : public testing_support::World {
 protected:
  FPSMeterTest() {
    host::Object& meter = engine().CreateObject("FPS");
    host::Object& panel = meter.CreateChild("Panel");
    background = &panel.AddComponent<host::Image>();
    label = &panel.CreateChild("Value").AddComponent<host::Text>();
    meter.AddComponent<FPSMeter>();
  }
  static constexpr Color kLightRed{1, 0.4f, 0.4f, 1};

  host::Image* background = nullptr;
  host::Text* label = nullptr;
};

TEST_F(FPSMeterTest, AveragesTheLastSixtyFramesAndFlagsAHitchWhileItIsAmongThem) {
  // Until 60 frames have passed the zeros count: one frame of 1/60 s reads as 3600.
  Step();
  EXPECT_EQ(label->GetText(), "3600");
  Step(59);
  EXPECT_EQ(label->GetText(), "60");
  EXPECT_EQ(background->color, Color::White());

  // 59 × 1/60 + 0.1 over 60 frames is 55.4 frames a second, and 0.1 s is over five times the average.
  engine().StepWith(0.1f);
  EXPECT_EQ(label->GetText(), "55");
  EXPECT_EQ(background->color, kLightRed);
  Step(59);
  EXPECT_EQ(background->color, kLightRed);
  Step();
  EXPECT_EQ(background->color, Color::White());
  EXPECT_EQ(label->GetText(), "60");
}

}  // namespace
