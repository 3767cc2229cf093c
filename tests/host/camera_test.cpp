// Cameras: the portrait view, screen and world conversions, and which camera is the main one.
#include "host/camera.h"
#include "support/expect_near.h"

#include <cmath>

#include "support/world.h"

namespace {

using testing_support::ExpectNear;

using host::Camera;
using host::Vec3;

class CameraTest : public testing_support::World {
 protected:
  Camera& MakeCamera(const char* name, Vec3 at, float size = 8) {
    auto& cam = engine().CreateObject(name).AddComponent<Camera>();
    cam.GetObject().SetPosition(at);
    cam.SetOrthographicSize(size);
    return cam;
  }
};

TEST_F(CameraTest, PortraitScreenAtSizeEightShowsNineBySixteen) {
  // Off centre, so a conversion that forgets the camera position fails.
  auto& cam = MakeCamera("cam", {3, -2, -10});
  EXPECT_FLOAT_EQ(cam.ViewHeight(), 16);
  EXPECT_FLOAT_EQ(cam.ViewWidth(), 9);
  struct Case {
    const char* where;
    Vec3 pixel, world;
  };
  // Screen z is a depth in front of the camera: 10 in front of z −10 is the game plane z 0.
  const Case cases[] = {
      {"bottom left", {0, 0, 10}, {3 - 4.5f, -2 - 8, 0}},
      {"top left", {0, 1920, 10}, {3 - 4.5f, -2 + 8, 0}},
      {"top right", {1080, 1920, 10}, {3 + 4.5f, 6, 0}},
      {"bottom right", {1080, 0, 10}, {7.5f, -10, 0}},
      {"centre", {540, 960, 10}, {3, -2, 0}},
      {"on the camera plane", {540, 960, 0}, {3, -2, -10}},
      {"quarter", {270, 480, 10}, {3 - 2.25f, -2 - 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ExpectNear(cam.ScreenToWorld(c.pixel), c.world, 1e-3f);
    ExpectNear(cam.WorldToScreen(c.world), c.pixel, 1e-3f);
  }
}

TEST_F(CameraTest, ConversionsRoundTripAndFollowTheScreenSize) {
  auto& cam = MakeCamera("cam", {-1.5f, 4, -10}, 6.5f);
  engine().GetScreen().SetSize(1920, 1080);
  EXPECT_NEAR(cam.ViewWidth(), 13 * 1920.0f / 1080.0f, 1e-4f);
  for (Vec3 p : {Vec3{12, 700, 3}, Vec3{1919, 1, 10}, Vec3{-50, 2000, 0}}) {
    ExpectNear(cam.WorldToScreen(cam.ScreenToWorld(p)), p, 1e-3f);
    ExpectNear(cam.ScreenToWorld(cam.WorldToScreen(p)), p, 1e-3f);
  }
  // A degenerate size the runner might pass must not divide by zero.
  engine().GetScreen().SetSize(0, 0);
  EXPECT_EQ(engine().GetScreen().Width(), 1);
  EXPECT_TRUE(std::isfinite(cam.ScreenToWorld({1, 1, 0}).x));
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledMainOnAnActiveObject) {
  auto& notMain = MakeCamera("overlay", {});
  notMain.SetMain(false);
  auto& first = MakeCamera("first", {});
  auto& second = MakeCamera("second", {});
  host::Screen& screen = engine().GetScreen();
  EXPECT_EQ(screen.MainCamera(), &first);
  EXPECT_EQ(Camera::Main(engine()), &first);

  first.SetEnabled(false);
  EXPECT_EQ(screen.MainCamera(), &second);
  first.SetEnabled(true);
  // The cached answer holds while it stays valid.
  EXPECT_EQ(screen.MainCamera(), &second);

  second.GetObject().SetActive(false);
  EXPECT_EQ(screen.MainCamera(), &first);

  // Destroyed: gone from the moment it is marked, and the cache never hands out the freed camera.
  first.GetObject().Destroy();
  EXPECT_EQ(screen.MainCamera(), nullptr);
  Step();
  EXPECT_EQ(screen.MainCamera(), nullptr);
  second.GetObject().SetActive(true);
  EXPECT_EQ(screen.MainCamera(), &second);
  second.SetMain(false);
  EXPECT_EQ(screen.MainCamera(), nullptr);
}

}  // namespace
