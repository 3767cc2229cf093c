// The bot's steering: clear distances, heading for trash, going round obstacles and monsters, and boosting.
#include "apps/sim/bot_steering.h"

#include <cmath>

#include "game/arena/play_area.h"
#include "host/collider2d.h"
#include "host/render.h"
#include "support/world.h"

namespace {

using host::Vec2;
using Tidewell::Sim::BotHazard;
using Tidewell::Sim::BotSteering;
using Tidewell::Sim::BotView;

float AngleOf(Vec2 a, Vec2 b) {
  return std::acos(host::mathf::Clamp(Vec2::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f));
}

// A 20 x 20 field around the origin with one block of obstacle cells, columns 12 to 13 and rows 8 to 11:
// world x 2 to 4, y -2 to 2.
class BotSteeringTest : public testing_support::World {
 protected:
  BotSteeringTest() {
    engine().Build([&] {
      host::Object& field = engine().CreateObject("PlayArea");
      area = &field.AddComponent<Tidewell::Snake::PlayArea>();
      area->size = {20, 20};
      host::Object& ground = field.CreateChild("Background");
      area->background = &ground.AddComponent<host::SpriteRenderer>();
      host::Object& block = ground.CreateChild("Obstacle");
      block.SetPosition({3, 0, 0});
      block.AddComponent<host::BoxCollider2D>(Vec2{2, 4});
    });
  }
  // A hero at `head` heading `heading` radians clockwise from up, at 3 units a second.
  static BotView View(Vec2 head, float heading) {
    BotView v;
    v.head = head;
    v.heading = heading;
    v.moving = true;
    return v;
  }

  Tidewell::Snake::PlayArea* area = nullptr;
  BotSteering bot;
};

TEST_F(BotSteeringTest, ClearDistanceStopsShortOfTheEdgeTheObstaclesAndHazards) {
  struct Case {
    const char* what;
    Vec2 head, direction;
    std::vector<BotHazard> hazards;
    float lo, hi;  // the clear distance lies in [lo, hi]
  };
  const Case cases[] = {
      {"open ground", {-5, 0}, {0, 1}, {}, 6, 6},
      {"the top edge 3 units up", {-5, 7}, {0, 1}, {}, 2.25f, 2.5f},
      {"the obstacle 4 units right", {-2, 0}, {1, 0}, {}, 3.25f, 3.5f},
      {"passing just beside the obstacle", {-2, 2.7f}, {1, 0}, {}, 6, 6},
      {"grazing the obstacle's corner", {-2, 2.4f}, {1, 0}, {}, 3.25f, 4.5f},
      {"a hazard 3 units ahead", {-5, 0}, {0, -1}, {{{-5, -3}, 1}}, 1.75f, 2},
      {"a hazard beside the path", {-5, 0}, {0, -1}, {{{-3, -3}, 1}}, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Heading along the path, so it runs straight.
    BotView v = View(c.head, std::atan2(c.direction.x, c.direction.y));
    v.hazards = c.hazards;
    bot.Prepare(*area, v);
    const float clear = bot.ClearDistance(v, c.direction, 6);
    EXPECT_GE(clear, c.lo);
    EXPECT_LE(clear, c.hi);
  }
}

TEST_F(BotSteeringTest, HeadsStraightForTrashInTheOpen) {
  BotView v = View({-5, -5}, 0);
  v.food = {{-5, 0}, {-9, -9}};
  const auto d = bot.Decide(*area, v);
  EXPECT_LT(AngleOf(d.direction, {0, 1}), 1e-4f);
}

TEST_F(BotSteeringTest, TrashBehindCostsMoreThanTrashAheadAFewUnitsFarther) {
  BotView v = View({-5, -5}, 0);
  v.food = {{-5, -7}, {-5, -1}};  // two units behind, four ahead
  const auto d = bot.Decide(*area, v);
  EXPECT_LT(AngleOf(d.direction, {0, 1}), 1e-4f);
}

TEST_F(BotSteeringTest, GoesRoundAnObstacleBetweenItAndTheTrash) {
  BotView v = View({-2, 0}, host::kPi / 2);
  v.food = {{7, 0}};
  const auto d = bot.Decide(*area, v);
  EXPECT_GT(AngleOf(d.direction, {1, 0}), 0.1f) << "not straight into the block";
  EXPECT_GE(bot.ClearDistance(v, d.direction, bot.LookAhead(v)), bot.LookAhead(v));
}

TEST_F(BotSteeringTest, TurnsAwayFromTheEdgeAndFromAMonsterAhead) {
  BotView nearEdge = View({-5, 8.5f}, 0);
  const auto fromEdge = bot.Decide(*area, nearEdge);
  EXPECT_LT(fromEdge.direction.y, 0.5f) << "no longer up into the wall";
  EXPECT_GE(bot.ClearDistance(nearEdge, fromEdge.direction, bot.LookAhead(nearEdge)),
            bot.LookAhead(nearEdge));

  BotView monster = View({-5, -5}, 0);
  monster.food = {{-5, 0}};
  monster.hazards = {{{-5, -2}, 1.8f}};
  const auto aside = bot.Decide(*area, monster);
  EXPECT_GT(AngleOf(aside.direction, {0, 1}), 0.3f);
  EXPECT_GE(bot.ClearDistance(monster, aside.direction, bot.LookAhead(monster)), bot.LookAhead(monster));
}

TEST_F(BotSteeringTest, WithNothingInSightItDriftsBackTowardTheMiddle) {
  BotView v = View({-7, 0}, 0);  // heading up, the middle lies to the right
  const auto d = bot.Decide(*area, v);
  EXPECT_GT(d.direction.x, 0.1f);
  EXPECT_GT(d.direction.y, 0.5f);
}

TEST_F(BotSteeringTest, BoostsOnlyWhenReadyMovingAndOnALongClearStretchAhead) {
  struct Case {
    const char* what;
    Vec2 head;
    bool available, moving;
    bool boost;
  };
  const Case cases[] = {
      {"ready, open ground ahead", {-7, -9}, true, true, true},
      {"still cooling down", {-7, -9}, false, true, false},
      {"waiting at the start", {-7, -9}, true, false, false},
      {"the edge five units ahead", {-7, 4}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BotView v = View(c.head, 0);
    v.food = {c.head + Vec2{0, 2}};
    v.boostAvailable = c.available;
    v.moving = c.moving;
    EXPECT_EQ(bot.Decide(*area, v).boost, c.boost);
  }
}

// A steering that has followed paths at one turn rate must follow them at another as a fresh one does:
// the turn it works out once per rate is not the last rate's.
TEST_F(BotSteeringTest, APathTurnsAtTheRateOfTheViewItIsFollowedFor) {
  BotView quick = View({-5, 0}, 0);  // heading up, wishing to go down and to the left
  BotView slow = quick;
  slow.turnRate = 2;
  const Vec2 direction = Vec2{-1, -1}.Normalized();
  auto endOf = [&](BotSteering& steering, const BotView& v) {
    steering.Prepare(*area, v);
    Vec2 end;
    EXPECT_EQ(steering.ClearDistance(v, direction, 4, &end), 4);
    return end;
  };
  BotSteering freshQuick, freshSlow;
  const Vec2 quickEnd = endOf(freshQuick, quick), slowEnd = endOf(freshSlow, slow);
  ASSERT_GT((quickEnd - slowEnd).Length(), 0.5f) << "the slower turn swings wider";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const Vec2 a = endOf(bot, quick), b = endOf(bot, slow);
    EXPECT_EQ(a.x, quickEnd.x);
    EXPECT_EQ(a.y, quickEnd.y);
    EXPECT_EQ(b.x, slowEnd.x);
    EXPECT_EQ(b.y, slowEnd.y);
  }
}

// Every heading more than a step off the head's turns on the same path at first, which a steering walks
// once for all of them; a path walked from one start on one ground must not stand in for another. After
// the head moves, the heading turns or the ground changes, each path ends where a fresh steering's does.
TEST_F(BotSteeringTest, ThePathsOfAFullTurnStartAfreshFromEachHeadHeadingAndGround) {
  const Vec2 directions[] = {{0, -1}, Vec2{-1, -1}.Normalized(), Vec2{1, -0.2f}.Normalized(), {-1, 0}};
  auto sameAsFresh = [&](const BotView& v) {
    BotSteering fresh;
    fresh.Prepare(*area, v);
    bot.Prepare(*area, v);
    for (const Vec2 d : directions) {
      SCOPED_TRACE(testing::Message() << d.x << ", " << d.y);
      Vec2 reused, first;
      EXPECT_EQ(bot.ClearDistance(v, d, 8, &reused), fresh.ClearDistance(v, d, 8, &first));
      EXPECT_EQ(reused.x, first.x);
      EXPECT_EQ(reused.y, first.y);
    }
  };
  const struct {
    const char* what;
    BotView view;
    Vec2 areaSize;
  } steps[] = {
      {"the first start", View({-5, 0}, 0), {20, 20}},
      {"the head moved", View({-5, 0.5f}, 0), {20, 20}},
      {"the heading turned", View({-5, 0.5f}, 0.3f), {20, 20}},
      {"a smaller ground", View({-5, 0.5f}, 0.3f), {12, 12}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    area->size = step.areaSize;
    sameAsFresh(step.view);
  }
}

// A hazard blocks the raster samples whose centres lie within its reach (or, for the tight check, its
// touch and the least margin) and no others: wherever it sits between samples, on one, or past the
// area's edge.
TEST_F(BotSteeringTest, AHazardBlocksTheSamplesWithinItsReachAndNoOthers) {
  const BotHazard hazards[] = {
      {{-5.03f, 4.41f}, 1.3f, 0.5f},
      {{-6.125f, -6.125f}, 0.9f, 0.6f},  // on a sample's centre
      {{-10.5f, 0.2f}, 1.6f, 0.9f},      // beyond the left edge
      {{7.4f, -3.3f}, 0.2f, 0.1f},       // smaller than a sample
  };
  BotView open = View({-5, -5}, 0);
  BotSteering ground;
  ground.Prepare(*area, open);
  for (const BotHazard& h : hazards) {
    SCOPED_TRACE(testing::Message() << h.point.x << ", " << h.point.y);
    BotView v = open;
    v.hazards = {h};
    bot.Prepare(*area, v);
    int checked = 0;
    for (float y = -9.875f; y < 10; y += BotSteering::kPitch) {
      for (float x = -9.875f; x < 10; x += BotSteering::kPitch) {
        const Vec2 c{x, y};
        const double d = std::hypot(double{x} - h.point.x, double{y} - h.point.y);
        for (bool tight : {false, true}) {
          const double reach = tight ? h.touch + BotSteering::kTightMargin : h.reach;
          if (ground.Blocked(c, tight) || std::abs(d - reach) < 1e-3) continue;
          ++checked;
          EXPECT_EQ(bot.Blocked(c, tight), d < reach) << x << ", " << y << (tight ? " tight" : "");
        }
      }
    }
    EXPECT_GT(checked, 1000);
  }
}

}  // namespace

namespace {

// After a continue the head lies where it died: across a monster's body, say, with trash beyond it. A
// player first gets the head out, the shortest way counting the turn, and only then goes for the trash;
// a head in the open has no way out to look for.
TEST_F(BotSteeringTest, AHeadInsideABodyGetsOutTheShortWayBeforeItGoesForTrash) {
  BotView open = View({-5, -5}, 0);
  bot.Prepare(*area, open);
  EXPECT_EQ(bot.WayOut(open), Vec2{}) << "nothing to get out of";

  BotView inside = View({-5, -5}, 0);
  inside.food = {{-5, -8}};
  for (float x = -9; x <= -1; x += 0.5f)
    inside.hazards.push_back({{x, -5}, 0.73f, 0.48f});
  const auto d = bot.Decide(*area, inside);
  EXPECT_GT(d.direction.y, 0.9f) << "straight out ahead, not back through the body toward the trash";
  EXPECT_FALSE(d.boost);
  EXPECT_FALSE(bot.Blocked(inside.head + d.direction * 1.0f)) << "open ground a unit on";

  // Blinking after a continue, a head merely near the body looks for the way out too.
  BotView shielded = View({-5, -4.5f}, host::kPi);
  shielded.hazards = inside.hazards;
  bot.Prepare(*area, shielded);
  EXPECT_EQ(bot.WayOut(shielded), Vec2{}) << "near, not touching, and not shielded: the paths decide";
  shielded.shielded = true;
  bot.Prepare(*area, shielded);
  EXPECT_NE(bot.WayOut(shielded), Vec2{});
}

}  // namespace
