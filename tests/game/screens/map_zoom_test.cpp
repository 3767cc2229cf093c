// Map zoom: the scale steps and clamps, the starting entry per device, and two-finger pinches.
#include <memory>
#include <vector>

#include "game/screens/pinch_zoom.h"
#include "host/camera.h"
#include "map_fixture.h"
#include "support/expect_near.h"
#include "support/input_script.h"

namespace {

using host::Vec2;
using map_testing::MapTest;
using map_testing::Snake::PinchZoom;

// Drives the map's scale through direct calls and through scripted touches, and checks the outcome
// against the entries 1, 1.5, 2 and 3 that MakeMap uses by default. MapZoom supplies a shell and a
// map; Pinch puts the two-finger component on top, wired to that map and its scroll view. A pinch
// test writes touches for the coming frames, hands the script to the engine and then steps, so the
// number of steps decides which touch sample was applied last.
class MapZoom : public MapTest {
 protected:
  void SetUp() override {
    MakeShell();
    MakeMap();
  }
};

TEST_F(MapZoom, StepsGoToTheNeighbouringEntryOfTheNearestAndStopAtTheEnds) {
  struct Case {
    float scale;
    int index;
    float zoomedIn, zoomedOut;
  };
  const std::vector<Case> cases = {
      {1.6f, 1, 2, 1}, {3, 3, 3, 2},
      {1, 0, 1.5f, 1}, {1.25f, 0, 1.5f, 1},  // halfway counts as the lower entry
      {2.6f, 3, 3, 2}, {1.74f, 1, 2, 1},
  };
  for (const Case& c : cases) {
    map->SetScale(c.scale);
    EXPECT_EQ(map->CurrentZoomLevelIndex(), c.index) << c.scale;
    map->ZoomIn();
    EXPECT_FLOAT_EQ(map->Scale(), c.zoomedIn) << c.scale;
    // ZoomIn has moved the scale, so it is put back before the step the other way is measured.
    map->SetScale(c.scale);
    map->ZoomOut();
    EXPECT_FLOAT_EQ(map->Scale(), c.zoomedOut) << c.scale;
  }
  // With no entries the index is -1, and a step must not use it to reach into the empty list.
  map->zoomLevels.clear();
  EXPECT_EQ(map->CurrentZoomLevelIndex(), -1);
  map->ZoomIn();  // nothing to step to
  map->ZoomOut();
}

TEST_F(MapZoom, AScaleIsClampedAndMakesThePictureFillContentThatManyTimesTheViewport) {
  // Read once, before any scaling: the scroll object's own rectangle is the fixed viewport that
  // the content is measured against.
  const host::PixelRect view = scroll->GetObject().GetComponent<host::UIRect>()->WorldRect();
  for (auto [asked, shown] :
       std::vector<std::pair<float, float>>{{0.5f, 1}, {1.5f, 1.5f}, {2.2f, 2.2f}, {7, 3}}) {
    map->SetScale(asked);
    EXPECT_FLOAT_EQ(map->Scale(), shown) << asked;
    const host::PixelRect content = map->content->WorldRect();
    const host::PixelRect picture = map->scalePivot->WorldRect();
    EXPECT_NEAR(content.Width(), view.Width() * shown, 0.01f) << asked;
    EXPECT_NEAR(content.Height(), view.Height() * shown, 0.01f) << asked;
    EXPECT_NEAR(content.Center().x, view.Center().x, 0.01f) << asked;
    EXPECT_NEAR(content.Center().y, view.Center().y, 0.01f) << asked;
    // Both corners are compared, since equal sizes alone would not show that the picture lies
    // exactly over the content.
    EXPECT_NEAR(picture.min.x, content.min.x, 0.01f) << asked;
    EXPECT_NEAR(picture.min.y, content.min.y, 0.01f) << asked;
    EXPECT_NEAR(picture.max.x, content.max.x, 0.01f) << asked;
    EXPECT_NEAR(picture.max.y, content.max.y, 0.01f) << asked;
  }
}

// The screen size has to be set before the map is built, because the scale is read right after
// MakeMap with no frame in between; hence MapTest and not MapZoom. The default 2 is an index,
// which in this list happens to hold scale 2. Each round builds another map and leaves the pointer
// on the newest.
TEST_F(MapTest, APhoneStartsAtTheDefaultEntryAndATabletAtTheSmallest) {
  struct Case {
    int width, height;
    float scale;
  };
  MakeShell();
  for (const Case& c :
       std::vector<Case>{{1080, 1920, 2}, {2048, 1536, 1}, {1536, 2048, 1}, {2732, 2048, 1}}) {
    engine().GetScreen().SetSize(c.width, c.height);
    MakeMap({1, 1.5f, 2, 3}, 2);
    EXPECT_FLOAT_EQ(map->Scale(), c.scale) << c.width << " x " << c.height;
  }
}

// While a pinch runs the blocker is on and the scroll view off, so the same fingers do not scroll
// as well; both swap back when it ends.
class Pinch : public MapZoom {
 protected:
  void SetUp() override {
    MapZoom::SetUp();
    engine().Build([&] {
      host::Object& blockerObject = screen->CreateChild("Blocker");
      blockerObject.AddComponent<host::UIRect>().Stretch();
      blocker = &blockerObject.AddComponent<host::Image>();
      blocker->SetEnabled(false);
      // Added while the screen is still inactive, so its references are set before it first
      // becomes active.
      pinch = &screen->AddComponent<PinchZoom>();
      pinch->blocker = blocker;
      pinch->scrollRect = scroll;
      pinch->map = map;
    });
    screen->SetActive(true);
    // The map starts at 2; from 1 the factor of a pinch reads directly as the resulting scale.
    map->SetScale(1);
    Step();
  }
  // Both fingers down on one frame, then spread apart symmetrically about the centre.
  static void Spread(testing_support::InputScript& s, std::int64_t f, float from, float to, int frames,
                     int hold) {
    std::vector<Vec2> a, b;
    // Makes frames + hold + 1 samples: the distance is from at sample 0, to at sample frames, and
    // stays there for the hold. The count of frames divides, so it must be above zero. From 200 to
    // 400 over 10 frames adds 20 pixels a frame.
    for (int i = 0; i <= frames + hold; ++i) {
      const float d =
          from + (to - from) * static_cast<float>(std::min(i, frames)) / static_cast<float>(frames);
      a.push_back({540 - d / 2, 960});
      b.push_back({540 + d / 2, 960});
    }
    s.FingerPath(f, a, 0);
    s.FingerPath(f, b, 1);
  }

  host::Image* blocker = nullptr;
  PinchZoom* pinch = nullptr;
};

TEST_F(Pinch, DoublingTheDistanceDoublesTheScaleUpToTheLargestEntry) {
  map->SetScale(1.2f);
  testing_support::InputScript s;
  const std::int64_t f = Next();
  Spread(s, f, 200, 400, 10, 5);
  engine().GetInput().SetScript(std::move(s));
  Step(3);
  EXPECT_TRUE(pinch->Scaling());
  EXPECT_TRUE(blocker->IsEnabled());
  EXPECT_FALSE(scroll->IsEnabled());
  // Thirteen steps reach sample 12, past the end of the spread at sample 10, with the hold keeping
  // both fingers down.
  Step(10);
  EXPECT_NEAR(map->Scale(), 2.4f, 1e-4f);
  Step(4);  // both fingers lift
  EXPECT_FALSE(pinch->Scaling());
  EXPECT_NEAR(map->Scale(), 2.4f, 1e-4f);

  // From here another doubling would ask for 4.8; the map stops at 3.
  map->SetScale(1.6f);
  testing_support::InputScript again;
  // The samples start at 100 and 170 pixels, so the second step gives 1.6 x 1.7 = 2.72. The third,
  // at 240, would ask for 3.84 and is already held at 3.
  Spread(again, Next(), 100, 800, 10, 0);
  engine().GetInput().SetScript(std::move(again));
  Step();
  EXPECT_NEAR(map->Scale(), 1.6f, 1e-4f) << "a pinch scales from where it begins";
  Step();
  EXPECT_NEAR(map->Scale(), 1.6f * 170 / 100, 1e-4f);
  Step(10);
  EXPECT_FLOAT_EQ(map->Scale(), 3);
}

TEST_F(Pinch, LiftingOneFingerEndsThePinchAndGivesTheMapBackToScrolling) {
  testing_support::InputScript s;
  const std::int64_t f = Next();
  // Finger 0 stays down the whole time; finger 1 lifts after five frames of spreading.
  std::vector<Vec2> still(20, Vec2{300, 960});
  std::vector<Vec2> moving;
  for (int i = 0; i < 5; ++i)
    moving.push_back({500 + 40.0f * static_cast<float>(i), 960});
  s.FingerPath(f, still, 0);
  s.FingerPath(f, moving, 1);
  engine().GetInput().SetScript(std::move(s));
  Step(5);
  ASSERT_TRUE(pinch->Scaling());
  const float pinched = map->Scale();
  // The fingers begin 200 pixels apart, at 300 and 500, and are 360 apart on the fifth sample,
  // which makes 1.8.
  EXPECT_NEAR(pinched, 1 + 160.0f / 200, 1e-4f);
  Step(2);  // finger 1 lifts
  EXPECT_FALSE(pinch->Scaling());
  EXPECT_FALSE(blocker->IsEnabled());
  EXPECT_TRUE(scroll->IsEnabled());
  EXPECT_FLOAT_EQ(map->Scale(), pinched);
  Step(5);  // one finger alone only scrolls
  EXPECT_FALSE(pinch->Scaling());
  EXPECT_FLOAT_EQ(map->Scale(), pinched);
}

TEST_F(Pinch, WhenAPinchingFingerLiftsTheNextTwoStartANewPinchAtTheCurrentScale) {
  using host::TouchPhase;
  testing_support::InputScript s;
  const std::int64_t f = Next();
  auto touch = [&](std::int64_t frame, int finger, TouchPhase phase, float x) {
    s.At(frame).touches.push_back({finger, phase, {x, 960}, {}});
  };
  // Fingers 0 and 1 go from 200 to 250 pixels apart, giving 1.25, while finger 2 comes down
  // without taking part. Once finger 0 lifts, fingers 1 and 2 start afresh at 100 pixels and scale
  // 1.25; their move to 200 gives 2.5. Keeping the old start of 200 pixels would give 1 instead.
  touch(f, 0, TouchPhase::Began, 440);
  touch(f, 1, TouchPhase::Began, 640);
  touch(f + 1, 0, TouchPhase::Moved, 390);
  touch(f + 1, 1, TouchPhase::Stationary, 640);
  touch(f + 1, 2, TouchPhase::Began, 740);
  touch(f + 2, 0, TouchPhase::Ended, 390);
  touch(f + 2, 1, TouchPhase::Stationary, 640);
  touch(f + 2, 2, TouchPhase::Stationary, 740);
  touch(f + 3, 1, TouchPhase::Stationary, 640);
  touch(f + 3, 2, TouchPhase::Moved, 840);
  engine().GetInput().SetScript(std::move(s));
  Step(2);
  EXPECT_NEAR(map->Scale(), 1.25f, 1e-4f);
  Step();
  EXPECT_TRUE(pinch->Scaling()) << "fingers 1 and 2 are still down";
  EXPECT_NEAR(map->Scale(), 1.25f, 1e-4f);
  Step();
  EXPECT_NEAR(map->Scale(), 2.5f, 1e-4f) << "the new pinch doubles its own start";
}

// The starting distance divides the current one, so a start of 0 yields no factor. The pinch still
// counts as running, yet the scale holds at 1.5 even with the fingers 240 pixels apart.
TEST_F(Pinch, FingersThatStartOnOneSpotHaveNoDistanceToScaleBy) {
  map->SetScale(1.5f);
  testing_support::InputScript s;
  Spread(s, Next(), 0, 300, 5, 0);
  engine().GetInput().SetScript(std::move(s));
  Step(5);
  EXPECT_TRUE(pinch->Scaling());
  EXPECT_FLOAT_EQ(map->Scale(), 1.5f);
}

}  // namespace
