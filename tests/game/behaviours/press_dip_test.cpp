// A pressed control sinks while held, springs back to its own size, and still clicks when let go at its rim.
#include "game/behaviours/press_dip.h"

#include "host/ui_fixture.h"

namespace {

using Tidewell::Snake::PressDip;

class PressDipTest : public ui_testing::UiTest {
 protected:
  PressDipTest() {
    engine().Build([&] {
      button = &MakeButton("Play", canvas, {100, 100}, {200, 100}, clicks);
      button->GetObject().SetLocalScale({1.5f, 1.5f, 1});
      dip = &button->GetObject().AddComponent<PressDip>();
    });
    Step();
  }

  // Holds at `at` for `frames` frames, then steps until the finger has lifted.
  void HoldAt(host::Vec2 at, int frames, const std::function<void()>& whileHeld = {}) {
    ui_testing::InputScript s;
    const std::int64_t start = Next();
    s.Hold(start, at, frames);
    engine().GetInput().SetScript(std::move(s));
    while (engine().GetTime().FrameCount() < start + frames)
      Step();
    if (whileHeld) whileHeld();
    while (engine().GetTime().FrameCount() < start + frames + 1)
      Step();
  }

  float ScaleX() const { return button->GetObject().LocalScale().x; }

  host::Button* button = nullptr;
  PressDip* dip = nullptr;
};

TEST_F(PressDipTest, SinksWhileHeldAndSettlesOnItsOwnScaleAfterTheSpring) {
  float held = 0;
  // The button's rect, scaled about its bottom-left pivot, spans x 100..400 and y 100..250.
  HoldAt({200, 150}, 20, [&] { held = ScaleX(); });
  EXPECT_NEAR(held, 1.5f * dip->dippedScale, 0.01f);
  EXPECT_FALSE(button->IsPressed());
  bool overshot = false;
  for (int i = 0; i < 30; ++i) {
    Step();
    overshot = overshot || ScaleX() > 1.5f;
  }
  EXPECT_TRUE(overshot) << "springs past its size";
  EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

// A finger that lands inside the rim of the full-size control and is held there until the control has
// sunk away from under it must still click on release.
TEST_F(PressDipTest, AReleaseOnTheRimOfASunkControlStillClicks) {
  float held = 0;
  HoldAt({398, 248}, 20, [&] { held = ScaleX(); });
  ASSERT_LT(held, 1.45f) << "the corner was outside the control while it was held";
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(PressDipTest, AControlThatCannotBeUsedDoesNotSink) {
  button->SetInteractable(false);
  float held = 0;
  HoldAt({200, 150}, 20, [&] { held = ScaleX(); });
  EXPECT_FLOAT_EQ(held, 1.5f);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PressDipTest, SwitchedOffWhileHeldItComesBackAtItsOwnSize) {
  HoldAt({200, 150}, 20, [&] {
    button->GetObject().SetActive(false);
    EXPECT_FALSE(button->IsPressed());
  });
  button->GetObject().SetActive(true);
  Step(5);
  EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
}

}  // namespace
