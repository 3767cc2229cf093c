// The play area: its grid and cell keys, positions and edges, blocked cells, and its boundary strip.
#include <cmath>
#include <functional>
#include <set>

#include "game/arena/play_area.h"
#include "host/camera.h"
#include "host/collider2d.h"
#include "host/render.h"
#include "support/world.h"

namespace {

using host::Object;
using host::Quat;
using host::Vec2;
using host::Vec3;
using Tidewell::Snake::PlayArea;
using Tidewell::Snake::PlayAreaBoundary;

class PlayAreaTest : public testing_support::World {
 protected:
  // An area with a background child; `obstacles` places colliders in the same build, so they are up when
  // the survey runs.
  PlayArea& MakeArea(Vec2 size, const std::function<void(Object& area, Object& ground)>& obstacles = {}) {
    PlayArea* area = nullptr;
    engine().Build([&] {
      Object& o = engine().CreateObject("PlayArea");
      area = &o.AddComponent<PlayArea>();
      area->size = size;
      Object& ground = o.CreateChild("Background");
      area->background = ground.AddComponent<host::SpriteRenderer>();
      if (obstacles) obstacles(o, ground);
    });
    return *area;
  }
};

void ExpectNear(Vec3 got, Vec3 want, const char* what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(PlayAreaTest, GridRoundsTheSizeHalvesToEven) {
  struct Case {
    Vec2 size;
    int cells;
    Vec3 topRight;  // the far corner of the last cell
  };
  const Case cases[] = {
      {{0.4f, 0.4f}, 1, {0.2f, 0.2f, 0}},    // never fewer than one cell
      {{2.5f, 3.5f}, 8, {1.25f, 1.75f, 0}},  // 2 columns of 1.25, 4 rows of 0.875
      {{10, 6}, 60, {5, 3, 0}},
  };
  for (const Case& c : cases) {
    PlayArea& area = MakeArea(c.size);
    EXPECT_EQ(static_cast<int>(area.AllCells().size()), c.cells) << c.size.x;
    EXPECT_EQ(area.AllCells().back(), c.cells - 1);
    ExpectNear(area.PositionInCell(c.cells - 1, 1, 1), c.topRight);
    EXPECT_EQ(area.GetCellKey(Vec3{c.topRight.x - 0.01f, c.topRight.y - 0.01f, 0}), c.cells - 1);
    area.GetObject().Destroy();
    Step();
  }
}

TEST_F(PlayAreaTest, CellKeysRunAlongRowsFromTheBottomLeftAndClampOutside) {
  PlayArea& area = MakeArea({10, 6});
  struct Case {
    Vec3 p;
    int key;
  };
  const Case cases[] = {
      {{-5, -3, 0}, 0},       {{4.99f, 2.99f, 0}, 59}, {{-7, 0, 0}, 30},        {{0, 10, 0}, 55},
      {{-4.5f, -2.5f, 9}, 0}, {{0.5f, -2.5f, 0}, 5},   {{-4.5f, -1.5f, 0}, 10}, {{5, 3, 0}, 59},
      {{-100, -100, 0}, 0},   {{1e30f, 1e30f, 0}, 59}, {{NAN, NAN, 0}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(area.GetCellKey(c.p), c.key) << c.p.x << ", " << c.p.y;
  Object& thing = engine().CreateObject("thing");
  thing.SetPosition({4.2f, -2.2f, 0});
  EXPECT_EQ(area.GetCellKey(thing), 9);
}

TEST_F(PlayAreaTest, PositionsGoThroughTheAreasFrame) {
  // Moved, turned a quarter counter-clockwise and scaled: local +x runs along world +y.
  PlayArea& area = MakeArea({10, 6});
  Object& o = area.GetObject();
  o.SetPosition({10, 20, 0});
  o.SetRotation(Quat::Euler(0, 0, 90));
  o.SetLocalScale({2, 2, 1});
  ExpectNear(area.PositionInCell(0, 0, 0), {10 + 6, 20 - 10, 0});
  ExpectNear(area.PositionInCell(59, 1, 1), {10 - 6, 20 + 10, 0});
  EXPECT_EQ(area.GetCellKey(Vec3{10 - 1, 20 - 9, 0}), 30) << "local (-4.5, 0.5): column 0 of row 3";
  EXPECT_NEAR(area.EdgeDistanceFrom(Vec3{10, 20, 0}), 3, 1e-4f) << "local units";
  EXPECT_NEAR(area.EdgeDistanceFrom(Vec3{10 + 5, 20, 0}), 0.5f, 1e-4f);

  const auto corners = area.GetCorners();
  // Top-left, top-right, bottom-right, bottom-left; the scale does not apply to the corners.
  const Vec2 want[] = {{7, 15}, {7, 25}, {13, 25}, {13, 15}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[static_cast<std::size_t>(i)].x, want[i].x, 1e-4f) << i;
    EXPECT_NEAR(corners[static_cast<std::size_t>(i)].y, want[i].y, 1e-4f) << i;
  }
}

TEST_F(PlayAreaTest, AMovedUnturnedAreaPlacesPointsFromItsOwnCentre) {
  // 2.5 x 3.5 has cells of 1.25 x 0.875; 10 x 6 has unit cells.
  struct Case {
    Vec2 size;
    Vec3 at;
    Vec3 p;
    int key;
    float distance;
  };
  const Case cases[] = {
      {{10, 6}, {10, 20, 5}, {5.5f, 17.5f, 0}, 0, 0.5f},
      {{10, 6}, {10, 20, 5}, {14.5f, 22.5f, -3}, 59, 0.5f},
      {{10, 6}, {10, 20, 5}, {10.5f, 20.5f, 0}, 35, 2.5f},
      {{10, 6}, {10, 20, 5}, {0, 0, 0}, 0, -17},
      {{2.5f, 3.5f}, {-1, 1, 0}, {-0.2f, 1.1f, 0}, 5, 0.45f},
      {{2.5f, 3.5f}, {-1, 1, 0}, {-2, -0.5f, 0}, 0, 0.25f},
      // Past the range of a float from the area's centre: NaN, as it comes out of the area's frame.
      {{10, 6}, {-3e38f, 0, 0}, {3e38f, 0, 0}, 0, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << " at " << c.at.x << ": " << c.p.x << ", " << c.p.y);
    PlayArea& area = MakeArea(c.size);
    area.GetObject().SetPosition(c.at);
    EXPECT_EQ(area.GetCellKey(c.p), c.key);
    if (std::isnan(c.distance))
      EXPECT_TRUE(std::isnan(area.EdgeDistanceFrom(c.p)));
    else
      EXPECT_NEAR(area.EdgeDistanceFrom(c.p), c.distance, 1e-4f);
    area.GetObject().Destroy();
    Step();
  }
}

TEST_F(PlayAreaTest, EdgeDistanceAndContainment) {
  PlayArea& area = MakeArea({10, 6});
  struct Case {
    Vec3 p;
    float distance;
    bool contained;
  };
  const Case cases[] = {
      {{0, 0, 0}, 3, true},   {{5, 0, 0}, 0, false},          {{4.999f, 0, 0}, 0.001f, true},
      {{0, -3, 0}, 0, false}, {{0, 2.999f, 0}, 0.001f, true}, {{-5, -3, 0}, 0, false},
      {{6, 0, 0}, -1, false}, {{-4, 7, 0}, -4, false},        {{4, 0, 0}, 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(area.EdgeDistanceFrom(c.p), c.distance, 1e-4f) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(area.Contains(c.p), c.contained) << c.p.x << ", " << c.p.y;
  }
}

TEST_F(PlayAreaTest, PositionInCellClampsKeysColumnAndRowApart) {
  PlayArea& area = MakeArea({10, 6});
  struct Case {
    int key;
    float x, y;
    Vec3 want;
  };
  const Case cases[] = {
      {0, 0.5f, 0.5f, {-4.5f, -2.5f, 0}},
      {0, 0, 0, {-5, -3, 0}},
      {59, 1, 1, {5, 3, 0}},
      {13, 0.5f, 0.5f, {-1.5f, -1.5f, 0}},
      {60, 0.5f, 0.5f, {-4.5f, 2.5f, 0}},  // past the end: top row
      {65, 0.5f, 0.5f, {0.5f, 2.5f, 0}},
      {125, 0.5f, 0.5f, {0.5f, 2.5f, 0}},
      {-1, 0.5f, 0.5f, {-4.5f, -2.5f, 0}},
      {-37, 0.5f, 0.5f, {-4.5f, -2.5f, 0}},
  };
  for (const Case& c : cases)
    ExpectNear(area.PositionInCell(c.key, c.x, c.y), c.want, std::to_string(c.key).c_str());
}

TEST_F(PlayAreaTest, RandomPositionsStayInTheirCellAndInset) {
  PlayArea& area = MakeArea({10, 6});
  for (int i = 0; i < 500; ++i) {
    const Vec3 p = area.RandomPositionInCell(13);
    ASSERT_TRUE(p.x >= -2 && p.x <= -1 && p.y >= -2 && p.y <= -1) << p.x << ", " << p.y;
    ASSERT_EQ(p.z, 0);
    const Vec3 q = area.RandomPosition(1.5f);
    ASSERT_TRUE(std::fabs(q.x) <= 3.5f && std::fabs(q.y) <= 1.5f) << q.x << ", " << q.y;
  }
}

TEST_F(PlayAreaTest, SurveyBlocksOnlyCellsWhoseCentreAnObstacleUnderTheBackgroundReaches) {
  // Cell centres of the 10 x 6 area lie at (-4.5 + column, -2.5 + row).
  PlayArea& area = MakeArea({10, 6}, [&](Object& o, Object& ground) {
    // On the background's own object: a box over cells 0 and 1.
    ground.AddComponent<host::BoxCollider2D>(Vec2{1.8f, 0.5f}, Vec2{-4, -2.5f});
    // Below it in the hierarchy: a pebble 0.2 from cell 22's centre (-2.5, -0.5) that misses most of
    // the cell, and a rock clipping cell 24's corner, nowhere near its centre.
    Object& rocks = ground.CreateChild("rocks");
    Object& pebble = rocks.CreateChild("pebble");
    pebble.SetPosition({-2.5f + 0.2f + 0.04f, -0.5f, 0});
    pebble.AddComponent<host::CircleCollider2D>(0.05f);
    Object& rock = rocks.CreateChild("rock");
    rock.SetPosition({-1, 0, 0});
    rock.AddComponent<host::CircleCollider2D>(0.3f);
    // Not under the background: the hero on cell 33 and a trash trigger on cell 44 block nothing.
    Object& hero = o.CreateChild("hero");
    hero.SetPosition({-1.5f, 0.5f, 0});
    hero.AddComponent<host::CircleCollider2D>(0.5f);
    Object& trash = engine().CreateObject("trash");
    trash.SetPosition({-0.5f, 1.5f, 0});
    trash.AddComponent<host::CircleCollider2D>(0.4f).SetTrigger(true);
  });
  const std::set<int> blocked = {0, 1, 22};
  ASSERT_EQ(area.AllCells().size(), 60u);
  std::vector<int> usable;
  for (int key = 0; key < 60; ++key) {
    EXPECT_EQ(area.AllCells()[static_cast<std::size_t>(key)], key);
    EXPECT_EQ(area.IsCellFree(key), blocked.count(key) == 0) << key;
    if (!blocked.count(key)) usable.push_back(key);
  }
  EXPECT_EQ(area.UsableCells(), usable);
  EXPECT_TRUE(area.IsCellFree(Vec3{-1.2f, -0.2f, 0})) << "cell 24, clipped at its corner";
  EXPECT_FALSE(area.IsCellFree(Vec3{-2.9f, -0.9f, 0})) << "cell 22, blocked though mostly open";
  EXPECT_EQ(log().Count(host::Log::Level::Info, "PlayArea, free cells: 57"), 1);

  // Obstacles added later change nothing: the survey ran once.
  Object& late = area.Background()->GetObject().CreateChild("late");
  late.SetPosition({0.5f, 0.5f, 0});
  late.AddComponent<host::CircleCollider2D>(1.0f);
  Step();
  EXPECT_TRUE(area.IsCellFree(35));
}

TEST_F(PlayAreaTest, WithoutABackgroundEveryCellIsUsable) {
  PlayArea* area = nullptr;
  engine().Build([&] {
    Object& o = engine().CreateObject("PlayArea");
    o.AddComponent<host::BoxCollider2D>(Vec2{10, 10});
    area = &o.AddComponent<PlayArea>();
    area->size = {3, 2};
  });
  EXPECT_EQ(area->UsableCells().size(), 6u);
  EXPECT_EQ(log().Count(host::Log::Level::Info, "PlayArea, free cells: 6"), 1);
}

TEST_F(PlayAreaTest, KeysOutsideTheGridAreNotUsable) {
  PlayArea& area = MakeArea({10, 6});
  for (int key : {-1, 60, 1000})
    EXPECT_FALSE(area.IsCellFree(key)) << key;
  EXPECT_TRUE(area.IsCellFree(59));
}

TEST_F(PlayAreaTest, ASecondAreaIsReportedAndTakesOver) {
  EXPECT_EQ(PlayArea::Instance(), nullptr);
  PlayArea& first = MakeArea({10, 6});
  EXPECT_EQ(PlayArea::Instance(), &first);
  EXPECT_EQ(log().Count(host::Log::Level::Error, "Duplicate Instance"), 0);
  PlayArea& second = MakeArea({4, 4});
  EXPECT_EQ(PlayArea::Instance(), &second);
  EXPECT_EQ(log().Count(host::Log::Level::Error, "Duplicate Instance"), 1);

  // The older one going (its level unloaded after the next was loaded) leaves the newer published.
  first.GetObject().Destroy();
  Step();
  EXPECT_EQ(PlayArea::Instance(), &second);
  second.GetObject().Destroy();
  Step();
  EXPECT_EQ(PlayArea::Instance(), nullptr);
  MakeArea({2, 2});
  EXPECT_EQ(log().Count(host::Log::Level::Error, "Duplicate Instance"), 1) << "none live, no duplicate";
}

// Local coordinates of a draw of the 10 x 6 area's strip with inset 1 and skin 1.
bool OnStrip(Vec3 local) {
  const float ax = std::fabs(local.x), ay = std::fabs(local.y);
  const float e = 1e-4f;
  const bool sides = ax >= 3 - e && ax <= 4 + e && ay <= 2 + e;
  const bool ends = ay >= 1 - e && ay <= 2 + e && ax <= 4 + e;
  return sides || ends;
}

TEST_F(PlayAreaTest, BoundaryPointsLieOnTheStripInsideTheEdge) {
  PlayArea& area = MakeArea({10, 6});
  Object& o = area.GetObject();
  o.SetPosition({30, -7, 0});
  o.SetRotation(Quat::Euler(0, 0, 30));
  int left = 0, right = 0, bottom = 0, top = 0;
  for (int i = 0; i < 4000; ++i) {
    const Vec3 local = o.InverseTransformPoint(area.RandomPositionOnBoundary(1, 1));
    ASSERT_TRUE(OnStrip(local)) << local.x << ", " << local.y;
    // Only the sides reach |x| > 3 with |y| < 1 and only the ends |y| > 1 with |x| < 3.
    if (local.x > 3 && std::fabs(local.y) < 1) ++right;
    if (local.x < -3 && std::fabs(local.y) < 1) ++left;
    if (local.y > 1 && std::fabs(local.x) < 3) ++top;
    if (local.y < -1 && std::fabs(local.x) < 3) ++bottom;
  }
  // Each strip is picked a quarter of the time; the counted parts are 1/2 and 3/4 of a strip.
  for (int n : {left, right})
    EXPECT_NEAR(n, 4000 / 4 / 2, 120);
  for (int n : {top, bottom})
    EXPECT_NEAR(n, 4000 / 4 * 3 / 4, 120);
}

TEST_F(PlayAreaTest, BoundaryPointsOutsideTheCameraFrame) {
  PlayArea& area = MakeArea({40, 40});
  // A 9 x 16 view over the area's left half: points there are redrawn.
  Object& cam = engine().CreateObject("camera");
  cam.SetPosition({-16, 0, -10});
  cam.AddComponent<host::Camera>().SetOrthographicSize(8);
  for (int i = 0; i < 300; ++i) {
    const Vec3 p = area.RandomPositionOnBoundaryOutsideCameraFrame(1, 2);
    ASSERT_FALSE(p.x > -16 - 4.725f && p.x < -16 + 4.725f && std::fabs(p.y) < 8.4f) << p.x << ", " << p.y;
  }
}

TEST_F(PlayAreaTest, ACameraSeeingTheWholeStripDoesNotHangTheDraw) {
  PlayArea& area = MakeArea({10, 6});
  Object& cam = engine().CreateObject("camera");
  cam.AddComponent<host::Camera>().SetOrthographicSize(20);
  host::Random before = engine().GetRandom();
  const Vec3 p = area.RandomPositionOnBoundaryOutsideCameraFrame(1, 1);
  EXPECT_TRUE(OnStrip(p)) << "the last draw is taken as it is";
  // Each draw takes eight values; the give-up bound is PlayArea::kMaxBoundaryDraws draws.
  for (int i = 0; i < PlayArea::kMaxBoundaryDraws * 8; ++i)
    before.Value();
  EXPECT_EQ(before.NextUInt(), engine().GetRandom().NextUInt());
}

TEST_F(PlayAreaTest, BoundaryFitsAClosedOutlineInItsOwnFrameOncePerEnabling) {
  Object& wall = engine().CreateObject("Boundary");
  wall.SetPosition({1, 2, 0});
  auto& edge = wall.AddComponent<host::EdgeCollider2D>();
  auto& boundary = wall.AddComponent<PlayAreaBoundary>();
  Step(2);
  EXPECT_TRUE(edge.Points().empty()) << "waits for a play area";

  PlayArea& area = MakeArea({10, 6});
  Step();
  const Vec2 want[] = {{-6, 1}, {4, 1}, {4, -5}, {-6, -5}, {-6, 1}};
  ASSERT_EQ(edge.Points().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(edge.Points()[static_cast<std::size_t>(i)].x, want[i].x, 1e-4f) << i;
    EXPECT_NEAR(edge.Points()[static_cast<std::size_t>(i)].y, want[i].y, 1e-4f) << i;
  }
  EXPECT_EQ(edge.Points().front(), edge.Points().back());

  // The area moves: the outline stays until the boundary is enabled again.
  area.GetObject().SetPosition({1, 2, 0});
  Step();
  EXPECT_NEAR(edge.Points()[0].x, -6, 1e-4f);
  boundary.SetEnabled(false);
  boundary.SetEnabled(true);
  Step();
  EXPECT_NEAR(edge.Points()[0].x, -5, 1e-4f);
  EXPECT_NEAR(edge.Points()[0].y, 3, 1e-4f);

  // A snake's head crossing the outline meets the wall.
  struct Hits : host::Component {
    int n = 0;
    void OnCollisionContact(host::Collider2D&) override { ++n; }
  };
  Object& head = engine().CreateObject("head");
  head.SetPosition({1, 2, 0});
  auto& hits = head.AddComponent<Hits>();
  head.AddComponent<host::CircleCollider2D>(0.3f);
  Step();
  EXPECT_EQ(hits.n, 0) << "inside the loop, clear of the line";
  head.SetPosition({5.9f, 2, 0});
  Step();
  EXPECT_EQ(hits.n, 1);
}

}  // namespace
