// View geometry: the view and camera frame, screen-to-world points, the main camera, centred content.
#include <array>

#include "game/arena/math_ex.h"
#include "game/behaviours/utility_extensions.h"
#include "host/camera.h"
#include "host/ui.h"
#include "support/world.h"

namespace {

using host::Camera;
using host::Object;
using host::UIRect;
using host::Vec2;
using host::Vec3;
using Tidewell::Snake::MathEx;
using Tidewell::Snake::UtilityExtensions;

// A portrait phone, 1080 x 1920, whose camera sits on a rig so the frame can be moved as a shake does.
class ViewGeometry : public testing_support::World {
 protected:
  // The orthographic size is half the view's height, so the default 8 shows 16 units from top to
  // bottom, and the screen's 1080 / 1920 makes that 9 across. The camera hangs on the rig with no
  // offset of its own, so its world position is `rigAt`.
  Camera& MakeCamera(Vec3 rigAt, float size = 8) {
    Object& rig = engine().CreateObject("rig");
    rig.SetPosition(rigAt);
    auto& cam = rig.CreateChild("camera").AddComponent<Camera>();
    cam.SetOrthographicSize(size);
    return cam;
  }
};

TEST_F(ViewGeometry, PortraitViewAtSizeEightIsNineBySixteen) {
  Camera& cam = MakeCamera({});
  EXPECT_FLOAT_EQ(UtilityExtensions::ViewHeight(cam), 16);
  EXPECT_FLOAT_EQ(UtilityExtensions::ViewWidth(cam), 9);
  // The screen changes after the camera was made, so the width has to come from the current
  // screen: 16 × 2048 / 1536 is about 21.33.
  engine().GetScreen().SetSize(2048, 1536);
  EXPECT_FLOAT_EQ(UtilityExtensions::ViewWidth(cam), 16 * 2048.0f / 1536.0f) << "follows the screen";
}

TEST_F(ViewGeometry, CameraFrameIsTheViewPlusFivePercentEdgesExcluded) {
  MakeCamera({});
  struct Case {
    Vec3 p;
    bool in;
  };
  // Half the view is 4.5 by 8, and five percent more gives limits of 4.725 and 8.4. A point
  // exactly on a limit is out, on all four sides.
  const Case cases[] = {
      {{0, 0, 0}, true},         {{4.72f, 0, 0}, true},    {{-4.72f, 8.39f, 0}, true},
      {{4.725f, 0, 0}, false},   {{-4.725f, 0, 0}, false}, {{0, 8.4f, 0}, false},
      {{0, -8.4f, 0}, false},    {{4.8f, 0, 0}, false},    {{0, 0, -500}, true},  // depth plays no part
      {{4.5f, -8.0f, 42}, true},  // the plain view's corner lies well inside the margin
  };
  for (const Case& c : cases)
    EXPECT_EQ(UtilityExtensions::IsInCameraFrame(c.p), c.in) << c.p.x << ", " << c.p.y << ", " << c.p.z;
}

TEST_F(ViewGeometry, CameraFrameFollowsTheCamerasWorldPositionAndObjects) {
  // The rig's offset is what a shake changes; the camera's own local position stays at zero.
  Camera& cam = MakeCamera({2, -1, -10});
  Object& thing = engine().CreateObject("thing");
  struct Case {
    Vec3 p;
    bool in;
  };
  // Around the rig at (2, -1) the limits run from -2.725 to 6.725 in x and from -9.4 to 7.4 in y.
  // Several points would get the opposite answer if the frame were still centred on the origin.
  const Case cases[] = {
      {{6.7f, -1, 0}, true}, {{6.75f, -1, 0}, false}, {{-2.7f, 7.3f, 0}, true}, {{2, 7.5f, 0}, false},
      {{2, -9.3f, 0}, true}, {{0, 0, 0}, true},       {{-2.8f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    thing.SetPosition(c.p);
    EXPECT_EQ(UtilityExtensions::IsInCameraFrame(thing), c.in) << c.p.x << ", " << c.p.y;
  }
  // Only the parent moves, so a frame built from the camera's local position would stay behind and
  // fail both checks below.
  cam.GetObject().Parent()->SetPosition({100, 0, -10});
  EXPECT_FALSE(UtilityExtensions::IsInCameraFrame(Vec3{2, -1, 0}));
  EXPECT_TRUE(UtilityExtensions::IsInCameraFrame(Vec3{100, 0, 0}));
}

TEST_F(ViewGeometry, ScreenPointsBecomeWorldPointsThroughTheMainCamera) {
  // These two checks must run before MakeCamera, while the engine has no camera to find.
  EXPECT_EQ(UtilityExtensions::ToWorldPosition({540, 960, 10}), (Vec3{540, 960, 10}))
      << "no camera: unchanged";
  EXPECT_FALSE(UtilityExtensions::IsInCameraFrame(Vec3{})) << "no camera, nothing in view";
  MakeCamera({2, -1, -10});
  // The z of a screen point is the distance in front of the camera: 10 ahead of a camera at z -10
  // lands on z 0.
  const Vec3 centre = UtilityExtensions::ToWorldPosition({540, 960, 10});
  EXPECT_NEAR(centre.x, 2, 1e-4f);
  EXPECT_NEAR(centre.y, -1, 1e-4f);
  EXPECT_NEAR(centre.z, 0, 1e-4f);
  // Screen y grows upwards from the bottom edge, so this is the bottom right corner: 2 + 4.5
  // across and -1 - 8 down.
  const Vec3 corner = UtilityExtensions::ToWorldPosition({1080, 0, 10});
  EXPECT_NEAR(corner.x, 6.5f, 1e-4f);
  EXPECT_NEAR(corner.y, -9, 1e-4f);
}

TEST_F(ViewGeometry, MainCameraIsLookedUpAgainOnceTheCachedOneIsDestroyed) {
  Camera& first = MakeCamera({});
  EXPECT_EQ(UtilityExtensions::MainCamera(), &first);
  EXPECT_EQ(UtilityExtensions::GetMainCamera(first), &first);
  Camera& second = MakeCamera({50, 0, 0});
  EXPECT_EQ(UtilityExtensions::MainCamera(), &first) << "the cache holds while its camera lives";

  // The lookup is checked both before and after the step, because the cached camera must be given
  // up as soon as its destruction is requested, not a frame later.
  first.GetObject().Parent()->Destroy();
  EXPECT_EQ(UtilityExtensions::MainCamera(), &second) << "a camera on its way out is not handed out";
  Step();
  EXPECT_EQ(UtilityExtensions::MainCamera(), &second);
  // The frame test has moved on to the second camera as well: x 50 lies far outside the first
  // one's view.
  EXPECT_TRUE(UtilityExtensions::IsInCameraFrame(Vec3{50, 0, 0}));

  // A new engine (a relaunch) must not see the old engine's camera.
  Restart();
  EXPECT_EQ(UtilityExtensions::MainCamera(), nullptr);
}

TEST(MathEx, NearestPointOnLine) {
  struct Case {
    Vec2 origin, direction, point, want;
  };
  // The point is projected on the direction and divided by its squared length. In the third case
  // the dot product is -21 over 9, and -7/3 of (0, -3) gives (0, 7). A zero direction would divide
  // by zero, so it needs its own answer.
  const Case cases[] = {
      {{1, 1}, {2, 0}, {3, 5}, {3, 1}},    // the direction's length plays no part
      {{0, 0}, {1, 1}, {2, 0}, {1, 1}},    // diagonal
      {{0, 0}, {0, -3}, {4, 7}, {0, 7}},   // pointing away from the point
      {{1, 2}, {1, 0}, {-5, 2}, {-5, 2}},  // behind the origin: the line runs both ways
      {{1, 2}, {0, 0}, {9, 9}, {1, 2}},    // no direction, no line: the origin
  };
  for (const Case& c : cases) {
    const Vec2 got = MathEx::FindNearestPointOnLine(c.origin, c.direction, c.point);
    EXPECT_NEAR(got.x, c.want.x, 1e-5f);
    EXPECT_NEAR(got.y, c.want.y, 1e-5f);
  }
}

// A 400 x 400 scroll view at (100, 100) on the 1080 x 1920 canvas over 1200 x 1200 content whose bottom
// left sits at (-200, -200), so it overhangs the view by 300 on every side.
class CenteredContent : public testing_support::World {
 protected:
  CenteredContent() {
    Object& canvas = engine().CreateObject("canvas");
    canvas.AddComponent<host::Canvas>();
    canvas.AddComponent<UIRect>();
    Object& view = canvas.CreateChild("view");
    Place(view.AddComponent<UIRect>(), {100, 100}, {400, 400});
    scroll = &view.AddComponent<host::ScrollView>();
    Object& column = view.CreateChild("content");
    content = &column.AddComponent<UIRect>();
    Place(*content, {-300, -300}, {1200, 1200});
    scroll->content = content;
    child = &column.CreateChild("row").AddComponent<UIRect>();
    Place(*child, {}, {10, 10});
  }
  // With anchors and pivot all at the bottom left, `at` is simply the offset between the bottom
  // left corners of parent and child, and resizing the parent does not stretch the rect.
  static void Place(UIRect& r, Vec2 at, Vec2 size) {
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = size;
    r.anchoredPosition = at;
  }

  host::ScrollView* scroll;
  UIRect* content;
  UIRect* child;
};

TEST_F(CenteredContent, CentresTheChildWithoutUncoveringTheView) {
  // The first case expects the content's present position back, so it means "already centred" only
  // if the layout starts here.
  ASSERT_EQ(content->WorldPivot(), (Vec2{-200, -200}));
  struct Case {
    const char* what;
    Vec2 childInContent;
    Vec2 want;
  };
  // The wanted position is the view's centre, (300, 300), minus the child's pivot within the
  // content, held between 500 - 1200 = -700 and 100 on each axis. For a child at 50 that is 250,
  // cut to 100; at 1150 it is -850, raised to -700.
  const Case cases[] = {
      {"already centred", {500, 500}, {-200, -200}},
      {"free to move both ways", {300, 600}, {0, -300}},
      {"near the bottom left: held at the view's bottom left", {50, 50}, {100, 100}},
      {"near the top right: held at the view's top right", {1150, 1150}, {-700, -700}},
      {"held on one axis only", {50, 600}, {100, -300}},
  };
  // The content itself is not moved in the loop, so each case starts from the same layout.
  for (const Case& c : cases) {
    child->anchoredPosition = c.childInContent;
    const Vec2 got = UtilityExtensions::GetCenteredContentPosition(*scroll, *child);
    EXPECT_NEAR(got.x, c.want.x, 1e-3f) << c.what;
    EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.what;
  }

  child->anchoredPosition = {300, 600};
  // With the content at (0, -300), the child at (300, 600) inside it lands on the view's centre.
  content->SetWorldPivot(UtilityExtensions::GetCenteredContentPosition(*scroll, *child));
  EXPECT_EQ(child->WorldPivot(), (Vec2{300, 300})) << "the answer is a position the content can take";
}

TEST_F(CenteredContent, UsesTheViewportWhenOneIsSet) {
  Object& port = scroll->GetObject().CreateChild("viewport");
  auto& viewport = port.AddComponent<UIRect>();
  Place(viewport, {50, 50}, {200, 200});  // (150, 150) to (350, 350), centred on (250, 250)
  scroll->viewport = viewport;
  child->anchoredPosition = {500, 500};  // at (300, 300)
  const Vec2 got = UtilityExtensions::GetCenteredContentPosition(*scroll, *child);
  // 250 - 500 is -250, within the viewport's limits of -850 and 150. Centring on the scroll view's
  // own rect would give -200 instead.
  EXPECT_NEAR(got.x, -250, 1e-3f);
  EXPECT_NEAR(got.y, -250, 1e-3f);

  // The viewport and child are still in place, so the zero result comes from the missing content
  // alone.
  scroll->content = nullptr;
  EXPECT_EQ(UtilityExtensions::GetCenteredContentPosition(*scroll, *child), Vec2{});
}

}  // namespace
