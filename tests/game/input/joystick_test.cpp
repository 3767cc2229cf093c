// The on-screen joystick: the knob held within reach of its base, steering by drag, centring on release.
#include "game/input/joystick.h"

#include <cmath>

#include "host/input.h"
#include "host/ui.h"
#include "support/input_script.h"
#include "support/world.h"

namespace {

using host::Vec2;
using host::Vec3;
using Tidewell::Snake::Joystick;

class JoystickTest : public testing_support::World {
 protected:
  JoystickTest()
      : base(engine().CreateObject("base")), knob(base.CreateChild("knob").AddComponent<Joystick>()) {
    base.SetPosition({3, -2, 5});
  }
  Vec2 KnobOffset() const { return knob.GetObject().Position().xy() - Vec2{3, -2}; }

  host::Object& base;
  Joystick& knob;
};

TEST_F(JoystickTest, TheKnobIsHeldWithinReachOfTheBaseAndPointsAlongTheDrag) {
  struct Case {
    Vec2 diff;
    Vec2 knob;
  };
  const Case cases[] = {
      {{0.3f, -0.4f}, {0.3f, -0.4f}},  // inside the reach: as dragged
      {{0.7f, 0}, {0.7f, 0}},          // exactly the reach is left alone
      {{0, 0.71f}, {0, 0.7f}},
      {{-300, 400}, {-0.42f, 0.56f}},  // a drag of hundreds of pixels still moves it 0.7
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.diff.x) + "," + std::to_string(c.diff.y));
    knob.GetAxis(c.diff);
    EXPECT_NEAR(KnobOffset().x, c.knob.x, 1e-5f);
    EXPECT_NEAR(KnobOffset().y, c.knob.y, 1e-5f);
    EXPECT_EQ(knob.GetObject().Position().z, 0) << "the knob is put on the plane";
    const Vec3 d = knob.Direction();
    EXPECT_NEAR(d.Length(), 1, 1e-5f);
    EXPECT_NEAR(d.x * c.knob.y - d.y * c.knob.x, 0, 1e-5f) << "parallel to the drag";
    EXPECT_GT(d.x * c.knob.x + d.y * c.knob.y, 0);
    EXPECT_EQ(d.z, 0);
  }
  knob.GetAxis({0, 0});
  EXPECT_EQ(KnobOffset(), Vec2(0, 0));
  EXPECT_EQ(knob.Direction(), Vec3(0, 0, 0));
}

TEST_F(JoystickTest, ADragOnTheKnobSteersAndLettingGoCentresIt) {
  // The interface hands the drag to the knob only when the knob itself can be hit.
  host::Object& canvas = engine().CreateObject("canvas");
  canvas.AddComponent<host::Canvas>();
  canvas.AddComponent<host::UIRect>();
  base.SetParent(&canvas);
  base.AddComponent<host::UIRect>().Stretch();
  host::Object& k = knob.GetObject();
  k.AddComponent<host::UIRect>().Pin({0, 0}, {200, 200}, {100, 100});
  k.AddComponent<host::Image>();
  knob.ui = base;

  testing_support::InputScript s;
  s.Drag({100, 100}, {100, 400}, 1, 6, 3);
  engine().GetInput().SetScript(s);
  Step(4);  // past the drag threshold, and a frame of dragging after the begin
  EXPECT_NEAR(KnobOffset().Length(), 0.7f, 1e-5f);
  EXPECT_NEAR(knob.Direction().y, 1, 1e-5f);
  Step(4);
  EXPECT_EQ(KnobOffset(), Vec2(0, 0));
  EXPECT_EQ(knob.Direction(), Vec3(0, 0, 0));
  EXPECT_EQ(knob.UI(), &base);
}

TEST_F(JoystickTest, TheKnobsPictureStaysUnderTheFingerWithinItsRing) {
  // A ring of 200 pixels and a knob of 80 centred in it: the knob's middle reaches 60 pixels out.
  host::Object& canvas = engine().CreateObject("canvas");
  canvas.AddComponent<host::Canvas>();
  canvas.AddComponent<host::UIRect>();
  base.SetParent(&canvas);
  base.AddComponent<host::UIRect>().Pin({0, 0}, {200, 200}, {300, 300});
  auto& rect = knob.GetObject().AddComponent<host::UIRect>().Pin({0.5f, 0.5f}, {80, 80});
  knob.GetObject().AddComponent<host::Image>();
  knob.ui = base;
  auto centre = [&] { return rect.WorldRect().Center(); };
  const Vec2 rest = centre();
  ASSERT_EQ(rest, Vec2(300, 300));

  struct Case {
    Vec2 finger;  // where the finger is, having gone down on the knob 10 pixels right of its middle
    Vec2 knob;    // where the knob's middle is drawn
  };
  const Case cases[] = {
      {{340, 300}, {330, 300}},  // within reach the knob keeps the spot the finger took it by
      {{310, 345}, {300, 345}},
      {{410, 300}, {360, 300}},  // beyond reach it stops on the ring, towards the finger
      {{310, 0}, {300, 240}},
  };
  knob.OnDragBegin({310, 300});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.finger.x) + "," + std::to_string(c.finger.y));
    knob.OnDrag(c.finger);
    EXPECT_NEAR(centre().x, c.knob.x, 1e-3f);
    EXPECT_NEAR(centre().y, c.knob.y, 1e-3f);
  }
  knob.OnDragEnd({310, 0});
  EXPECT_EQ(centre(), rest) << "letting go puts it back in the middle";
  EXPECT_EQ(knob.Direction(), Vec3(0, 0, 0));
}

}  // namespace
