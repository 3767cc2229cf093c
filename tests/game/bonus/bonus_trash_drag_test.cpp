// Dragging a bonus item: which touch holds it, put back, follow or throw, and the throw's speeds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bonus_fixture.h"
#include "support/expect_near.h"

namespace {

using bonus_testing::BonusWorld;
using host::TouchPhase;
using host::Vec3;
using testing_support::ExpectNear;
using Tidewell::Snake::BonusTrash;

class BonusTrashDrag : public BonusWorld {};

// The holder moves while another finger, or the mouse, goes down and sweeps across the screen: only
// the holder's motion moves the item.
TEST_F(BonusTrashDrag, FollowsOnlyTheTouchThatGrabbedIt) {
  const struct {
    const char* name;
    int holder;
  } cases[] = {{"finger 0 holds, finger 1 and the mouse sweep", 0}, {"the mouse holds, finger 0 sweeps", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusTrash& item = MakeItem({0, -6, 0});
    const Vec3 start{0, -6, 0};
    const std::vector<Vec3> holderPath = {start, {1, -5, 0}, {2, -5.5f, 0}};
    const std::vector<Vec3> otherPath = {{-3, 3, 0}, {3, 6, 0}, {-2, -7, 0}};
    for (std::size_t i = 0; i < holderPath.size(); ++i) {
      const TouchPhase phase = i == 0 ? TouchPhase::Began : TouchPhase::Moved;
      host::FrameInput pointer = Pointer(c.holder < 0 ? holderPath[i] : otherPath[i], i == 0);
      std::vector<host::Touch> touches;
      if (c.holder >= 0) {
        touches = {Finger(c.holder, phase, holderPath[i]), Finger(1, phase, otherPath[i])};
      } else {
        touches = {Finger(0, phase, otherPath[i])};
      }
      StepWith(touches, pointer);
      if (i == 0) {
        item.BindToFinger(c.holder, nullptr);
        EXPECT_EQ(item.GetObject().Parent(), nullptr) << "a held item is off the belt";
        EXPECT_EQ(item.belt.Get(), belt);
      } else {
        EXPECT_TRUE(item.IsTouched());
        ExpectNear(item.GetObject().Position(), holderPath[i]);
      }
    }
    item.GetObject().Destroy();
    StepWith({});
  }
}

// What the helpers tell of a touch id in a frame: the mouse by its button, a finger by its phase in the
// touch list; a finger missing from the list has neither started nor finished.
TEST_F(BonusTrashDrag, TouchHelpersReadTheButtonOrTheFingersPhase) {
  const struct {
    const char* name;
    std::vector<host::Touch> touches;
    host::FrameInput pointer;
    int id;
    bool started, finished;
  } cases[] = {
      {"mouse pressed", {}, Pointer({}, true), -1, true, false},
      {"mouse held", {}, Pointer({}), -1, false, false},
      {"mouse released", {}, Pointer({}, false, true), -1, false, true},
      {"mouse up", {}, Pointer({}), -1, false, true},
      {"finger began", {Finger(2, TouchPhase::Began, {})}, {}, 2, true, false},
      {"finger moved", {Finger(2, TouchPhase::Moved, {})}, {}, 2, false, false},
      {"finger stationary", {Finger(2, TouchPhase::Stationary, {})}, {}, 2, false, false},
      {"finger ended", {Finger(2, TouchPhase::Ended, {})}, {}, 2, false, true},
      {"finger canceled", {Finger(2, TouchPhase::Canceled, {})}, {}, 2, false, true},
      {"another finger began", {Finger(3, TouchPhase::Began, {})}, {}, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StepWith(c.touches, c.pointer);
    EXPECT_EQ(BonusTrash::IsTouchStarted(c.id), c.started);
    EXPECT_EQ(BonusTrash::IsTouchFinished(c.id), c.finished);
  }
}

// The mouse holds only while its button is down: a grab by the mouse pointer with the button up (a
// pointer still looking for an item after its click) ends on the next tick, here as a put-back.
TEST_F(BonusTrashDrag, TheMouseHoldsOnlyWhileItsButtonIsDown) {
  const struct {
    const char* name;
    bool buttonDown;
  } cases[] = {{"button down", true}, {"button up", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusTrash& item = MakeItem({0, -6, 0});
    StepWith({}, Pointer({0, -6, 0}, c.buttonDown));
    item.BindToFinger(-1, nullptr);
    StepWith({}, Pointer({0.1f, -6, 0}));
    EXPECT_EQ(item.IsTouched(), c.buttonDown);
    EXPECT_EQ(item.GetObject().Parent() == belt, !c.buttonDown);
    if (c.buttonDown) StepWith({}, Pointer({0.1f, -6, 0}, false, true));
    item.GetObject().Destroy();
    StepWith({});
  }
}

// A finger that vanishes from the touch list without lifting keeps its hold: the item follows the
// pointer from then on and is thrown once that is more than 8 from the grab point.
TEST_F(BonusTrashDrag, AFingerLostWithoutALiftHandsTheItemToThePointer) {
  BonusTrash& item = MakeItem({0, -6, 0});
  StepWith({Finger(0, TouchPhase::Began, {0, -6, 0})}, Pointer({-3, 0, 0}));
  item.BindToFinger(0, nullptr);
  StepWith({Finger(0, TouchPhase::Moved, {1, -6, 0})});
  ExpectNear(item.GetObject().Position(), {1, -6, 0});
  StepWith({});
  EXPECT_TRUE(item.IsTouched());
  ExpectNear(item.GetObject().Position(), {-3, 0, 0});
  StepWith({}, Pointer({0, 2.5f, 0}));
  EXPECT_FALSE(item.IsTouched());
  EXPECT_EQ(Played(swipe), 1);
}

// A touch that grabs an item already held by a moving finger is refused; one that grabs it while its
// finger stood still in the last tick takes it over from where things are now.
TEST_F(BonusTrashDrag, ASecondGrabTakesOverOnlyWhileTheHolderStandsStill) {
  const struct {
    const char* name;
    TouchPhase holderLastTick;
    int expectedHolder;
  } cases[] = {{"holder moved", TouchPhase::Moved, 0}, {"holder stood still", TouchPhase::Stationary, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusTrash& item = MakeItem({0, -6, 0});
    StepWith({Finger(0, TouchPhase::Began, {0, -6, 0})});
    item.BindToFinger(0, nullptr);
    StepWith({Finger(0, TouchPhase::Moved, {1, -6, 0})});
    const Vec3 holderAt = c.holderLastTick == TouchPhase::Moved ? Vec3{2, -6, 0} : Vec3{1, -6, 0};
    StepWith({Finger(0, c.holderLastTick, holderAt), Finger(1, TouchPhase::Began, {1, -5, 0})});
    const Vec3 grabbedAt = item.GetObject().Position();
    item.BindToFinger(1, nullptr);
    ASSERT_TRUE(item.fingerId.has_value());
    EXPECT_EQ(*item.fingerId, c.expectedHolder);

    // Each finger moves one unit further right; the item goes with its holder only.
    StepWith(
        {Finger(0, TouchPhase::Moved, holderAt + Vec3{1, 0, 0}), Finger(1, TouchPhase::Moved, {2, -5, 0})});
    ExpectNear(item.GetObject().Position(), grabbedAt + Vec3{1, 0, 0});
    if (c.expectedHolder == 1) ExpectNear(item.startPosition, grabbedAt);
    item.GetObject().Destroy();
    StepWith({});
  }
}

// Where the finger is when it lifts, or how far it has dragged while down, decides between putting the
// item back, letting it follow and throwing it. Distances are in world units on a view where the finger
// lands exactly on them; the belt moves on by one unit while the item is held.
TEST_F(BonusTrashDrag, ReleaseAndDragDistancesDecideBetweenPutBackFollowAndThrow) {
  enum class Outcome { PutBack, Follows, Thrown };
  const struct {
    const char* name;
    float viewSize;  // half the view height: 8 gives 128 pixels a unit on this screen
    float fromPixelY, toPixelY;
    bool lifts;
    Outcome expected;
  } cases[] = {
      {"lifted 0.2 away", 8, 256, 256 + 25.6f, true, Outcome::PutBack},
      // A view 19.2 high: 32 pixels are exactly 0.3 units.
      {"lifted exactly 0.3 away", 9.6f, 1024, 1056, true, Outcome::Thrown},
      {"held exactly 8 away", 8, 256, 1280, false, Outcome::Follows},
      {"held 8.01 away", 8, 256, 1281.28f, false, Outcome::Thrown},
      {"lifted exactly 8 away", 8, 256, 1280, true, Outcome::Thrown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SetOrthographicSize(c.viewSize);
    belt->SetPosition({});
    const Vec3 startAt{0, c.viewSize * (c.fromPixelY / 1024 - 1), 0};
    BonusTrash& item = MakeItem(startAt);
    const int swipesBefore = Played(swipe);
    StepWith({{0, TouchPhase::Began, {512, c.fromPixelY}, {}}});
    item.BindToFinger(0, nullptr);
    belt->SetPosition({1, 0, 0});
    StepWith({{0, c.lifts ? TouchPhase::Ended : TouchPhase::Moved, {512, c.toPixelY}, {}}});
    const float r = BonusTrash::GetTouchPosition(0).y - item.touchStartPosition.y;
    if (c.expected != Outcome::PutBack && c.toPixelY == std::floor(c.toPixelY)) {
      EXPECT_TRUE(r == BonusTrash::MinDetachRange || r == BonusTrash::MaxDetachRange) << "lands exactly";
    }

    switch (c.expected) {
      case Outcome::PutBack:
        EXPECT_FALSE(item.IsTouched());
        EXPECT_EQ(item.GetObject().Parent(), belt);
        ExpectNear(item.GetObject().Position(), startAt);
        EXPECT_EQ(item.velocity, Vec3{});
        EXPECT_EQ(Played(swipe), swipesBefore);
        break;
      case Outcome::Follows:
        EXPECT_TRUE(item.IsTouched());
        ExpectNear(item.GetObject().Position(), startAt + Vec3{0, r, 0});
        EXPECT_EQ(Played(swipe), swipesBefore);
        break;
      case Outcome::Thrown:
        EXPECT_FALSE(item.IsTouched());
        EXPECT_EQ(item.GetObject().Parent(), nullptr);
        EXPECT_GE(item.velocity.z, BonusTrash::MinSpeed);
        EXPECT_EQ(Played(swipe), swipesBefore + 1);
        break;
    }
    item.GetObject().Destroy();
    StepWith({});
  }
}

// The speed into depth: 0.8 of the power comes from how far the finger went, 0.2 from how fast.
// Each path is one world y per frame: down on the first, moving on the rest, lifted on the last.
TEST_F(BonusTrashDrag, DepthSpeedGrowsWithTheDragsLengthAndSpeed) {
  auto straight = [](float from, float to, int steps) {
    std::vector<float> ys;
    for (int i = 0; i <= steps; ++i)
      ys.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
    return ys;
  };
  const struct {
    const char* name;
    std::vector<float> path;
    float depthSpeed;
  } cases[] = {
      {"8 units at 30 a second: full power", straight(-6, 2, 16), 12},
      {"0.3 units at 1 a second: no power", straight(0, 0.3f, 18), 0.5f},
      {"0.3 units, up and back at 51 a second: speed alone", {0, 1, 0.3f}, 2.8f},
      {"8 units at 1 a second: length alone", straight(-6, 2, 480), 9.7f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusTrash& item = MakeItem({0, c.path.front(), 0});
    StepWith({Finger(0, TouchPhase::Began, {0, c.path.front(), 0})});
    item.BindToFinger(0, nullptr);
    for (std::size_t i = 1; i < c.path.size(); ++i)
      StepWith({Finger(0, TouchPhase::Moved, {0, c.path[i], 0})});
    ASSERT_TRUE(item.IsTouched());
    StepWith({Finger(0, TouchPhase::Ended, {0, c.path.back(), 0})});
    ASSERT_FALSE(item.IsTouched());
    EXPECT_NEAR(item.velocity.z, c.depthSpeed, 1e-3f);
    item.GetObject().Destroy();
    StepWith({});
  }
}

// Across the screen the item keeps the finger's recent average velocity, capped at its maxSpeed; the
// throw's own tick already pulls it down by one frame of gravity.
TEST_F(BonusTrashDrag, ScreenPlaneSpeedIsTheFingersRecentAverageCapped) {
  const struct {
    const char* name;
    float stepPerFrame;  // along +x
    int stillTicks;      // before the lift, which is one more still tick
    float maxSpeed;
    float expectedX;
  } cases[] = {
      {"30 a second, capped at the default", 0.5f, 0, 6, 6},
      {"30 a second under a cap of 10", 0.5f, 0, 10, 10},
      {"3 a second, under the cap", 0.05f, 0, 6, 3},
      {"still for the last four ticks", 0.5f, 3, 6, 0},
      {"still for the last three ticks only", 0.5f, 2, 6, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusTrash& item = MakeItem({-3, -6, 0});
    item.maxSpeed = c.maxSpeed;
    Vec3 at{-3, -6, 0};
    StepWith({Finger(0, TouchPhase::Began, at)});
    item.BindToFinger(0, nullptr);
    for (int i = 0; i < 10; ++i) {
      at.x += c.stepPerFrame;
      StepWith({Finger(0, TouchPhase::Moved, at)});
    }
    for (int i = 0; i < c.stillTicks; ++i)
      StepWith({Finger(0, TouchPhase::Stationary, at)});
    StepWith({Finger(0, TouchPhase::Ended, at)});
    ASSERT_FALSE(item.IsTouched());
    EXPECT_NEAR(item.velocity.x, c.expectedX, 1e-3f);
    EXPECT_NEAR(item.velocity.y, -BonusTrash::Gravity * bonus_testing::kFrame, 1e-4f);
    EXPECT_GT(item.velocity.z, 0);
    item.GetObject().Destroy();
    StepWith({});
  }
}

// A frame in which the world stands still (the intro holds the time scale at 0) measures nothing: the
// finger's motion is followed but no speed comes of it.
TEST_F(BonusTrashDrag, AFrozenFrameFollowsTheFingerWithoutMeasuringIt) {
  BonusTrash& item = MakeItem({0, -6, 0});
  engine().GetTime().SetTimeScale(0);
  StepWith({Finger(0, TouchPhase::Began, {0, -6, 0})});
  item.BindToFinger(0, nullptr);
  StepWith({Finger(0, TouchPhase::Moved, {1, -5, 0})});
  ExpectNear(item.GetObject().Position(), {1, -5, 0});
  EXPECT_EQ(item.velocity, Vec3{});
  EXPECT_EQ(item.draggedDistance, 0);
  EXPECT_EQ(item.AverageVelocity(), Vec3{});

  // Lifted while frozen, it is thrown straight away at the power of its reach alone and hangs there
  // until the world moves again.
  StepWith({Finger(0, TouchPhase::Ended, {1, -5, 0})});
  EXPECT_FALSE(item.IsTouched());
  EXPECT_EQ(item.velocity.x, 0);
  EXPECT_EQ(item.velocity.y, 0);
  EXPECT_GT(item.velocity.z, BonusTrash::MinSpeed);
  ExpectNear(item.GetObject().Position(), {1, -5, 0});
  engine().GetTime().SetTimeScale(1);
  StepWith({});
  EXPECT_GT(item.GetObject().Position().z, 0);
}

}  // namespace
