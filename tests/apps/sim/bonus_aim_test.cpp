// The bonus bot's reading of the items' flight rules, held against a real item flicked by a finger.
#include <gtest/gtest.h>

#include "apps/sim/bonus_aim.h"
#include "game/bonus/bonus_fixture.h"

namespace {

using bonus_testing::BonusWorld;
using bonus_testing::kFrame;
using host::Vec3;
using Tidewell::Sim::AimFlick;
using Tidewell::Sim::FlightAt;
using Tidewell::Sim::FlightOf;
using Tidewell::Snake::BonusTrash;

class BonusAim : public BonusWorld {
 protected:
  // Finger 0 makes `flick` on `item` as the bot does: down on it, the carry along the belt and the rest
  // to aim when there is one, the stroke, and the lift where it ended.
  void Make(BonusTrash& item, const Tidewell::Sim::Flick& flick) {
    using host::TouchPhase;
    Vec3 finger = item.GetObject().Position();
    StepWith({Finger(0, TouchPhase::Began, finger)});
    item.BindToFinger(0, nullptr);
    for (int i = 0; i < flick.carryFrames; ++i) {
      finger = finger + Vec3{flick.carry.x, flick.carry.y, 0} / static_cast<float>(flick.carryFrames);
      StepWith({Finger(0, TouchPhase::Moved, finger)});
    }
    for (int i = 0; flick.carryFrames > 0 && i < Tidewell::Sim::kAimPause; ++i)
      StepWith({Finger(0, TouchPhase::Stationary, finger)});
    const Vec3 step =
        Vec3{flick.direction.x, flick.direction.y, 0} * (flick.length / static_cast<float>(flick.frames));
    for (int i = 0; i < flick.frames; ++i) {
      finger = finger + step;
      StepWith({Finger(0, TouchPhase::Moved, finger)});
    }
    StepWith({Finger(0, TouchPhase::Ended, finger)});
  }
};

// Each case aims from an item on the belt at a point in depth, as the bot does at a monster's middle; the
// real item must then fly the way the bot worked out, frame by frame, and pass through that point.
TEST_F(BonusAim, TheFlightWorkedOutIsTheFlightTheItemFlies) {
  struct Case {
    Vec3 item, target;
    host::Vec2 carry{};
  };
  const Case cases[] = {
      {{0, -6, 0}, {0, -2, 3}},                    // straight up, a near monster
      {{2, -6, 0}, {-2.5f, 0, 6}},                 // across the screen to a far one
      {{-3.5f, -6, 0}, {2, -3, 3}},                // the other way, low
      {{1, -6, 0}, {1.5f, 1, 6}},                  // far and high: a long, fast stroke
      {{0.5f, -6, 0}, {0, -4.5f, 1}},              // close in front: a short flick
      {{-3.5f, -6, 0}, {1.5f, -2.5f, 3}, {4, 0}},  // carried along the belt first, then thrown from there
      {{3, -6, 0}, {-2, -3, 3}, {-4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.target.x << ", " << c.target.y << ", " << c.target.z);
    BonusTrash& item = MakeItem(c.item);
    StepWith({});
    const auto flick = AimFlick(c.item, c.target, kFrame, item.maxSpeed, c.carry);
    ASSERT_TRUE(flick);
    const Tidewell::Sim::FlickFlight flight = FlightOf(*flick, c.item, kFrame, item.maxSpeed);
    const host::Vec2 reach = flick->carry + flick->direction * flick->length;
    ASSERT_LE(reach.Length(), BonusTrash::MaxDetachRange);
    ASSERT_GE(reach.Length(), BonusTrash::MinDetachRange);
    Make(item, *flick);
    ASSERT_FALSE(item.IsTouched()) << "thrown";
    EXPECT_NEAR(item.velocity.z, flight.velocity.z, 1e-3f) << "the depth speed";

    host::Ref<host::Object> alive = item.GetObject();
    Vec3 before = flight.release;
    bool passed = false;
    for (int k = 1; alive && !passed && k < 400; ++k) {
      const Vec3 now = item.GetObject().Position();
      const Vec3 expected = FlightAt(flight, static_cast<float>(k) * kFrame, kFrame);
      ASSERT_NEAR(now.x, expected.x, 2e-3f * k) << "frame " << k;
      ASSERT_NEAR(now.y, expected.y, 2e-3f * k) << "frame " << k;
      ASSERT_NEAR(now.z, expected.z, 2e-3f * k) << "frame " << k;
      if (now.z >= c.target.z) {
        // Where the item crossed the target's depth, between the last frame and this one.
        const float f = (c.target.z - before.z) / (now.z - before.z);
        const Vec3 crossing = before + (now - before) * f;
        EXPECT_NEAR(crossing.x, c.target.x, 0.05f);
        EXPECT_NEAR(crossing.y, c.target.y, 0.05f);
        passed = true;
      }
      before = now;
      StepWith({});
    }
    EXPECT_TRUE(passed) << "the item landed before it reached the target's depth";
    if (alive) engine().Destroy(item.GetObject());
    StepWith({});
  }
}

TEST_F(BonusAim, NoFlickReachesAPointBeyondTheDragLimits) {
  // From the belt, no stroke within 8 units throws fast enough to reach this far up at this depth.
  EXPECT_FALSE(AimFlick({0, -6, 0}, {0, 30, 20}, kFrame, 6));
  // Behind the camera, or with time standing still, there is no flight to work out.
  EXPECT_FALSE(AimFlick({0, -6, 0}, {0, -2, -1}, kFrame, 6));
  EXPECT_FALSE(AimFlick({0, -6, 0}, {0, -2, 3}, 0, 6));
}

}  // namespace
