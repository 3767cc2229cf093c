// Batched 2D queries: the same answers in the same order, and what they see while the batch is open.
#include <array>
#include <random>
#include <vector>

#include "host/collider2d.h"
#include "host/physics2d.h"
#include "support/world.h"

namespace {

using host::Collider2D;
using host::Object;
using host::Physics2D;
using host::Vec2;

// Every query goes through one helper, so batched and plain answers come back in the same form and
// can be compared with a single equality.
class QueryBatchTest : public testing_support::World {
 protected:
  Physics2D& physics() { return engine().GetPhysics2D(); }
  // The vector starts with room null slots and is cut to the returned count, so comparing two
  // results checks the number found, the colliders and their order together.
  std::vector<Collider2D*> Query(Vec2 at, float radius, std::size_t room = 16) {
    std::vector<Collider2D*> buffer(room);
    buffer.resize(static_cast<std::size_t>(physics().OverlapCircle(at, radius, buffer)));
    return buffer;
  }
  Object& Circle(Vec2 at, float r) {
    Object& o = engine().CreateObject("circle");
    o.SetPosition({at.x, at.y, 0});
    o.AddComponent<host::CircleCollider2D>(r);
    return o;
  }
};

// Answers are recorded without a batch first, then asked for again with one open over the same
// unmoved world, so any difference comes from the batch.
TEST_F(QueryBatchTest, AnswersAsUnbatchedQueriesDoInTheSameOrder) {
  // Small shapes of many sizes, a wall spanning the whole world, a chain of many segments, a far-off
  // outlier that stretches the grid, and a pile of shapes on one spot to fill short buffers.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> coord(-30, 30), size(0.1f, 2.5f);
  engine().Build([&] {
    for (int i = 0; i < 400; ++i) {
      Object& o = engine().CreateObject("shape");
      o.SetPosition({coord(rng), coord(rng), 0});
      // Boxes take every third place; the other shapes are circles, triggers when i is even. So 1
      // is a solid circle, 2 a trigger circle and 3 a box.
      if (i % 3 == 0)
        o.AddComponent<host::BoxCollider2D>(Vec2{size(rng), size(rng)});
      else
        o.AddComponent<host::CircleCollider2D>(size(rng) * 0.5f).SetTrigger(i % 2 == 0);
    }
    engine().CreateObject("wall").AddComponent<host::BoxCollider2D>(Vec2{80, 0.5f});
    // The 41 points run from x = -30 to 30 in steps of 1.5, which makes 40 segments.
    std::vector<Vec2> zigzag;
    for (int i = 0; i <= 40; ++i)
      zigzag.push_back({-30.0f + 1.5f * static_cast<float>(i), i % 2 ? 10.0f : 12.0f});
    engine().CreateObject("chain").AddComponent<host::EdgeCollider2D>(zigzag);
    Circle({5000, -4000}, 1);
    for (int i = 0; i < 6; ++i)
      Circle({7, 7}, 0.5f + 0.1f * static_cast<float>(i));
  });
  // Fixed probes at the outlier, the pile, the wall's middle and a spot close to the chain's left
  // end.
  std::vector<Vec2> probes{{5000, -4000}, {7, 7}, {0, 0}, {-29, 11}};
  for (int i = 0; i < 600; ++i)
    probes.push_back({coord(rng) * 1.2f, coord(rng) * 1.2f});
  const float radii[] = {0, 0.25f, 1.5f, 6};
  // With room for 3 at a pile of six, the answers also show which colliders are kept when the
  // buffer runs out.
  const std::size_t rooms[] = {16, 3};
  std::vector<std::vector<Collider2D*>> plain;
  for (Vec2 p : probes)
    for (float r : radii)
      for (std::size_t room : rooms)
        plain.push_back(Query(p, r, room));
  std::size_t hits = 0;
  {
    Physics2D::QueryBatch batch(physics());
    // The loops must nest exactly as those that filled plain, since k pairs the answers by
    // position alone.
    std::size_t k = 0;
    for (Vec2 p : probes) {
      for (float r : radii) {
        for (std::size_t room : rooms) {
          const auto got = Query(p, r, room);
          ASSERT_EQ(got, plain[k]) << "at " << p.x << ", " << p.y << " radius " << r << " room " << room;
          hits += got.size();
          ++k;
        }
      }
    }
  }
  EXPECT_GT(hits, 1000u) << "the probes must actually find things for the comparison to mean anything";
  EXPECT_EQ(Query({7, 7}, 0.1f, 3).size(), 3u);
}

TEST_F(QueryBatchTest, SeesCollidersJoiningAndLeavingButNotMovesUntilItCloses) {
  Object& a = Circle({0, 0}, 0.5f);
  Physics2D::QueryBatch outer(physics());
  EXPECT_EQ(Query({0, 0}, 0.1f).size(), 1u);

  Object& b = Circle({3, 0}, 0.5f);
  EXPECT_EQ(Query({3, 0}, 0.1f).size(), 1u) << "made inside the batch";
  b.Destroy();
  Step();
  EXPECT_TRUE(Query({3, 0}, 0.1f).empty()) << "gone: the index must not name its freed shapes";

  a.SetPosition({10, 0, 0});
  {
    // Closing this nested batch must not end the outer one, which the query after its scope
    // checks.
    Physics2D::QueryBatch inner(physics());
    EXPECT_EQ(Query({0, 0}, 0.1f).size(), 1u) << "held still: the move is not seen";
  }
  EXPECT_EQ(Query({0, 0}, 0.1f).size(), 1u) << "the outer batch is still open";
  // Leaving and rejoining refreshes this collider's place at (10, 0) although the batch is still
  // open.
  a.GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_TRUE(Query({10, 0}, 0.1f).empty());
  a.GetComponent<Collider2D>()->SetEnabled(true);
  EXPECT_EQ(Query({10, 0}, 0.1f).size(), 1u) << "rejoining re-reads the world";
}

// No step is taken after the move, so the last two queries must read the new position themselves.
TEST_F(QueryBatchTest, ClosingGoesBackToReadingTransformsPerQuery) {
  Object& a = Circle({0, 0}, 0.5f);
  {
    Physics2D::QueryBatch batch(physics());
    EXPECT_EQ(Query({0, 0}, 0.1f).size(), 1u);
  }
  a.SetPosition({10, 0, 0});
  EXPECT_TRUE(Query({0, 0}, 0.1f).empty());
  EXPECT_EQ(Query({10, 0}, 0.1f).size(), 1u);
}

}  // namespace
