// A bonus item's flight: thrown, falling and landing on its shadow line, misses and leaving the screen.
#include <gtest/gtest.h>

#include <vector>

#include "bonus_fixture.h"
#include "support/expect_near.h"

namespace {

using bonus_testing::BonusWorld;
using bonus_testing::kFrame;
using host::TouchPhase;
using host::Vec3;
using testing_support::ExpectNear;
using Tidewell::Snake::BonusLevelController;
using Tidewell::Snake::BonusTrash;

class BonusTrashFlight : public BonusWorld {
 protected:
  // Raises the multiplier past 1, so that a miss shows.
  static void Streak() {
    for (int i = 0; i < 4; ++i)
      BonusLevelController::Hit();
  }
};

// Frame by frame after a throw: gravity first, then the step; the item shrinks with depth and its
// shadow keeps to the floor line under it, which rises with depth, until the item falls through it.
TEST_F(BonusTrashFlight, AThrownItemFliesAwayShrinksFallsAndLandsOnItsShadowLine) {
  BonusTrash& item = MakeItem({0, -6, 0});
  Streak();
  Flick(item, {0, -6, 0}, {1, -4, 0}, 8);
  ASSERT_FALSE(item.IsTouched());
  host::Ref<host::Object> itemObject = item.GetObject();
  host::Object& shadow = *item.shadow;
  EXPECT_EQ(item.originalY, -6);

  int frames = 0;
  while (itemObject && frames < 600) {
    const Vec3 before = item.GetObject().Position();
    const Vec3 v = item.velocity;
    StepWith({});
    ++frames;
    if (!itemObject) break;
    const Vec3 after = item.GetObject().Position();
    EXPECT_NEAR(item.velocity.y, v.y - BonusTrash::Gravity * kFrame, 1e-4f);
    ExpectNear(after, before + item.velocity * kFrame);
    EXPECT_GT(after.z, before.z) << "always away from the camera";
    const float scale = BonusTrash::BaseScale / (1 + 0.2f * after.z);
    EXPECT_NEAR(item.GetObject().LocalScale().x, scale, 1e-5f);
    EXPECT_NEAR(shadow.LocalScale().y, scale, 1e-5f);
    ExpectNear(shadow.Position(), {after.x, -6 + 0.2f * after.z - 0.2f, 15});
    EXPECT_GE(after.y, shadow.Position().y) << "above its floor while it lives";
    EXPECT_EQ(BonusLevelController::multiplier, 5) << "no miss while it flies";
  }
  EXPECT_FALSE(itemObject) << "landed";
  EXPECT_GT(frames, 10);
  EXPECT_EQ(BonusLevelController::multiplier, 1);
}

// An item without a shadow still lands where its shadow would have lain.
TEST_F(BonusTrashFlight, AnItemWithoutAShadowLandsOnTheSameLine) {
  const struct {
    const char* name;
    bool withShadow;
  } cases[] = {{"with a shadow", true}, {"without one", false}};
  std::vector<int> landedAfter;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusTrash& item = MakeItem({0, -6, 0}, "2bottle", c.withShadow);
    host::Ref<host::Object> itemObject = item.GetObject();
    Flick(item, {0, -6, 0}, {0, -3, 0}, 6);
    int frames = 0;
    while (itemObject && frames < 600) {
      StepWith({});
      ++frames;
    }
    EXPECT_FALSE(itemObject);
    landedAfter.push_back(frames);
  }
  EXPECT_EQ(landedAfter[0], landedAfter[1]);
}

// The three ways an item on the belt or in the air ends without a monster, and the ways it does not end.
TEST_F(BonusTrashFlight, AnItemThatLeavesTheScreenAtRestIsAMissOnlyOnceItHasAppeared) {
  const struct {
    const char* name;
    Vec3 spawnedAt;
    Vec3 carriedTo;  // where the belt takes it next
    bool removed;
  } cases[] = {
      {"seen, then carried off screen", {3, -6, 0}, {5, -6, 0}, true},
      {"seen, carried along inside the frame", {3, -6, 0}, {4, -6, 0}, false},
      {"never seen, carried anywhere", {6, -6, 0}, {6, -20, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusTrash& item = MakeItem(c.spawnedAt);
    host::Ref<host::Object> itemObject = item.GetObject();
    Streak();
    StepWith({});
    ASSERT_TRUE(itemObject);
    belt->SetPosition(c.carriedTo - c.spawnedAt);
    StepWith({});
    StepWith({});
    EXPECT_EQ(!itemObject, c.removed);
    EXPECT_EQ(BonusLevelController::multiplier, c.removed ? 1 : 5);
    if (itemObject) itemObject->Destroy();
    belt->SetPosition({});
    BonusLevelController::Miss();
    StepWith({});
  }
}

// Off screen while it still moves it lives on; it goes, with a miss, when it falls through its floor.
TEST_F(BonusTrashFlight, AnItemFlyingOffScreenEndsOnlyWhenItLands) {
  BonusTrash& item = MakeItem({3.5f, -6, 0});
  host::Ref<host::Object> itemObject = item.GetObject();
  Streak();
  Flick(item, {3.5f, -6, 0}, {4.5f, -5, 0}, 2);
  int offScreenTicks = 0;
  while (itemObject) {
    ASSERT_GT(item.velocity.Length(), 0);
    if (item.GetObject().Position().x > 4.2f) ++offScreenTicks;
    EXPECT_EQ(BonusLevelController::multiplier, 5);
    StepWith({});
  }
  EXPECT_GT(offScreenTicks, 3);
  EXPECT_EQ(BonusLevelController::multiplier, 1);
}

// A held item ends like any other: below its floor line at once, out of the frame once its finger
// stops moving. The finger is still down in every case.
TEST_F(BonusTrashFlight, AHeldItemDraggedBelowItsFloorOrOffScreenEndsAtOnce) {
  const struct {
    const char* name;
    Vec3 draggedTo;
    bool removedWhileMoving;
    bool removedOnceStill;
  } cases[] = {
      {"0.25 below the belt line", {0, -6.25f, 0}, true, true},
      {"0.15 below the belt line", {0, -6.15f, 0}, false, false},
      {"out of the frame to the right", {4.5f, -6, 0}, false, true},
      {"inside the frame", {4, -6, 0}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusTrash& item = MakeItem({0, -6, 0});
    host::Ref<host::Object> itemObject = item.GetObject();
    Streak();
    StepWith({Finger(0, TouchPhase::Began, {0, -6, 0})});
    item.BindToFinger(0, nullptr);
    StepWith({Finger(0, TouchPhase::Moved, c.draggedTo)});
    EXPECT_EQ(!itemObject, c.removedWhileMoving);
    if (itemObject) {
      StepWith({Finger(0, TouchPhase::Stationary, c.draggedTo)});
      EXPECT_EQ(!itemObject, c.removedOnceStill);
    }
    EXPECT_EQ(BonusLevelController::multiplier, c.removedOnceStill ? 1 : 5);
    if (itemObject) itemObject->Destroy();
    BonusLevelController::Miss();
    StepWith({});
  }
}

// A put-back item is on the belt again: the belt carries it, and it waits there for the next grab.
TEST_F(BonusTrashFlight, APutBackItemRidesOnWithTheBelt) {
  BonusTrash& item = MakeItem({0, -6, 0});
  StepWith({Finger(0, TouchPhase::Began, {0, -6, 0})});
  item.BindToFinger(0, nullptr);
  belt->SetPosition({0.5f, 0, 0});
  StepWith({Finger(0, TouchPhase::Ended, {0.1f, -6, 0})});
  ExpectNear(item.GetObject().Position(), {0, -6, 0});
  belt->SetPosition({1, 0, 0});
  StepWith({});
  ExpectNear(item.GetObject().Position(), {0.5f, -6, 0});
  EXPECT_EQ(item.velocity, Vec3{});
}

}  // namespace
