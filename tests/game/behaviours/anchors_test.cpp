// Screen anchors: an edge anchor placed on the camera's view, and followers taking its position.
#include "game/behaviours/anchors.h"

#include "host/camera.h"
#include "host/engine.h"
#include "support/expect_near.h"
#include "support/world.h"

namespace {

using host::Vec2;
using host::Vec3;
using Tidewell::Snake::AnchorFollower;
using Tidewell::Snake::AnchorPoint;
using Tidewell::Snake::EdgeAnchor;

class AnchorsTest : public testing_support::World {
 protected:
  // The default 1080 x 1920 screen at size 8 shows 9 x 16 world units.
  host::Object& MakeCamera() {
    host::Object& o = engine().CreateObject("Camera");
    o.AddComponent<host::Camera>().SetOrthographicSize(8);
    return o;
  }
};

TEST_F(AnchorsTest, EdgeAnchorPlacesOnTheViewOfACameraAtTheOriginKeepingZ) {
  host::Object& camera = MakeCamera();
  const struct {
    Vec2 anchor, offset;
    Vec3 expected;
  } cases[] = {
      {{1, 0}, {0, 0}, {4.5f, 0, 2}},
      {{-1, -1}, {0, 0}, {-4.5f, -8, 2}},
      {{0, 1}, {0.5f, -1}, {0.5f, 7, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.anchor.x << ", " << c.anchor.y);
    host::Object& o = engine().CreateObject("Anchored");
    o.SetPosition({10, 10, 2});
    auto& anchor = o.AddComponent<EdgeAnchor>();
    anchor.anchor = c.anchor;
    anchor.offset = c.offset;
    Step();
    testing_support::ExpectNear(o.Position(), c.expected, 1e-5f);
    camera.SetPosition({3, -2, -10});
    Step();
    testing_support::ExpectNear(o.Position(), c.expected, 1e-5f);
    camera.SetPosition({});
  }
}

// Moves its object in the frame tick, as a hero or a monster does.
class Mover : public host::Component {
 public:
  void OnFrameTick() override { GetObject().SetPosition(GetObject().Position() + Vec3{1, 2, 0}); }
};

TEST_F(AnchorsTest, FollowerTakesTheAnchorsPositionOfTheSameFrameKeepingItsZ) {
  host::Object& target = engine().CreateObject("Target");
  target.SetPosition({0, 0, 5});
  target.AddComponent<Mover>();
  auto& point = target.CreateChild("Head").AddComponent<AnchorPoint>();
  host::Object& follower = engine().CreateObject("Label");
  follower.SetPosition({0, 0, -1});
  follower.AddComponent<AnchorFollower>().anchorPoint = point;

  Step(3);
  testing_support::ExpectNear(follower.Position(), Vec3(3, 6, -1), 1e-5f);
  // Once the anchor is gone the follower stays where it was.
  target.Destroy();
  Step(2);
  testing_support::ExpectNear(follower.Position(), Vec3(3, 6, -1), 1e-5f);
}

}  // namespace
