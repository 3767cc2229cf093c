#include <cmath>
#include "support/expect_near.h"

#include "support/world.h"

namespace {

using testing_support::ExpectNear;

using host::Object;
using host::Quat;
using host::Vec3;

class WorldFrames : public testing_support::World {};

TEST_F(WorldFrames, AParentsFrameMovesPointsInAndOutOfItsSpaceThroughEveryAncestor) {
  Object& root = engine().CreateObject("root");
  root.SetLocalPosition({10, 0, 0});
  root.SetLocalRotation(Quat::Euler(0, 0, 90));  // +x maps to +y
  root.SetLocalScale({2, 2, 1});
  Object& parent = root.CreateChild("parent");
  parent.SetLocalPosition({1, 0, 0});
  Object& child = parent.CreateChild("child");
  child.SetLocalPosition({0, 1, 0});

  const host::WorldFrame frame = parent.GetWorldFrame();
  ExpectNear(frame.TransformPoint(child.LocalPosition()), {8, 2, 0});
  ExpectNear(frame.InverseTransformPoint({8, 2, 0}), {0, 1, 0});
  child.SetLocalPosition(frame.InverseTransformPoint({6, 4, 0.5f}));
  ExpectNear(child.Position(), {6, 4, 0.5f});
}

TEST_F(WorldFrames, ARootStandsForTheWorldAndAFlatAxisMapsToZero) {
  const host::WorldFrame world = engine().CreateObject("root").GetWorldFrame();
  EXPECT_EQ(world.TransformPoint({1.5f, -2, 3}), (Vec3{1.5f, -2, 3}));

  Object& flat = engine().CreateObject("flat");
  flat.SetLocalScale({1, 0, 1});
  const Vec3 local = flat.GetWorldFrame().InverseTransformPoint({3, 4, 5});
  EXPECT_EQ(local, (Vec3{3, 0, 5}));
}

}  // namespace
