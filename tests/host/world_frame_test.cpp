// World frames: points moved in and out of a parent's space through every ancestor.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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

// A plain frame's quick conversions must give the very bits of its arithmetic, zeros' signs included, for
// every point: finite ones of every kind, zeros of either sign, and the ones that are not finite (which
// take the arithmetic). Frames that only look plain (a -0 place, a near-identity turn) are not plain.
TEST_F(WorldFrames, APlainFrameConvertsQuicklyToTheBitsOfItsArithmetic) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {0.0f, -0.0f, 1.5f, -2.25f, 1e-30f, -1e-40f, 1e30f, -3e38f, inf, -inf, nan};
  struct Case {
    host::WorldFrame frame;
    bool plain;
    const char* what;
  };
  const Case cases[] = {
      {{}, true, "the root's"},
      {{{}, {-0.0f, 0.0f, -0.0f, 1}, {1, 1, 1}}, true, "a turn by zeros of either sign"},
      {{{-0.0f, 0, 0}, {}, {1, 1, 1}}, false, "placed at -0"},
      {{{}, {0, 0, 1e-20f, 1}, {1, 1, 1}}, false, "a turn next to nothing"},
      {{{}, {}, {1, 1, -1}}, false, "mirrored"},
      {{{0, 0, 1}, {}, {1, 1, 1}}, false, "moved"},
  };
  auto bits = [](Vec3 v) {
    std::array<std::uint32_t, 3> b;
    std::memcpy(b.data(), &v, sizeof v);
    return b;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.frame.Plain(), c.plain);
    if (!c.plain) continue;
    for (float x : values)
      for (float y : values)
        for (float z : {0.0f, -0.0f, 0.5f, inf}) {
          const Vec3 p{x, y, z};
          SCOPED_TRACE(testing::Message() << x << " " << y << " " << z);
          EXPECT_EQ(bits(c.frame.PlainTransformPoint(p)), bits(c.frame.TransformPoint(p)));
          EXPECT_EQ(bits(c.frame.PlainInverseTransformPoint(p)), bits(c.frame.InverseTransformPoint(p)));
        }
  }
}

}  // namespace
