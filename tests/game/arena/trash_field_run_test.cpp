// The trash spawner's books against the items on the field, frame after frame of a long run.
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "game/arena/hero_fixture.h"
#include "support/input_script.h"

namespace {

using arena_testing::HeroWorld;
using host::Vec2;
using host::Vec3;
using Tidewell::Snake::Hero;

class TrashFieldRun : public HeroWorld {};

// A hero wanders over a field with rocks, eats, dies on rocks and the edge and is sent on again, while
// monsters' drops land now and then; the spawner's books are checked against the world on every frame.
TEST_F(TrashFieldRun, TheBooksMatchTheFieldOnEveryFrame) {
  for (std::uint64_t seed : {3u, 11u}) {
    SCOPED_TRACE(seed);
    Restart(seed);
    MakeServices();
    StartLevel(10, 25, 0.2f);
    const auto rocks = [](host::Object& ground) {
      for (const Vec2 at : {Vec2{-6, 2}, Vec2{5, -2}, Vec2{1, 3}}) {
        host::Object& rock = ground.CreateChild("Rock");
        rock.SetPosition({at, 0});
        rock.AddComponent<host::BoxCollider2D>(Vec2{1.6f, 1.6f});
      }
    };
    MakeArena({22, 10}, rocks, [&] {
      host::Object& wall = engine().CreateObject("Boundary");
      wall.AddComponent<host::EdgeCollider2D>();
      wall.AddComponent<Tidewell::Snake::PlayAreaBoundary>();
    });
    Hero& hero = MakeHero();
    spawner->snake = hero;
    const int usable = static_cast<int>(area->UsableCells().size());
    ASSERT_EQ(usable, 22 * 10 - 3 * 4);
    const float max = static_cast<float>(usable * 25) / 100.0f;

    // The finger circles the point it went down on, with a changing pace, so the hero loops and wanders.
    const Vec2 origin{540, 960};
    std::vector<Vec2> path{origin};
    for (int f = 1; f < 3000; ++f) {
      const float t = static_cast<float>(f) / 60.0f;
      const float a = 0.9f * t + 1.5f * std::sin(0.37f * t);
      path.push_back(origin + Vec2{std::cos(a), std::sin(a)} * 100);
    }
    testing_support::InputScript script;
    script.FingerPath(1, path);
    engine().GetInput().SetScript(script);

    Step();
    std::set<int> preSpawned;
    for (const auto* t : Items())
      preSpawned.insert(area->GetCellKey(t->GetObject()));
    EXPECT_EQ(static_cast<int>(preSpawned.size()), 21) << "ceil(208 * 10 / 100) items, one per cell";
    ASSERT_TRUE(BooksBalance());

    int deaths = 0;
    for (int frame = 2; frame < 3000; ++frame) {
      if (frame % 200 == 0) {
        const int before = spawner->TrashCount();
        spawner->SpawnInPosition(hero.GetObject().Position(), 1, 5, Tidewell::Snake::TrashType::Count);
        ASSERT_LE(spawner->TrashCount() - before, 5);
        ASSERT_TRUE(BooksBalance()) << "after a drop on frame " << frame;
      }
      const int before = spawner->TrashCount();
      Step();
      const int after = spawner->TrashCount();
      ASSERT_TRUE(BooksBalance()) << "frame " << frame;
      if (after > before) {
        ASSERT_EQ(after - before, 1) << "frame " << frame;
        ASSERT_LT(static_cast<float>(before), max) << "a regular spawn on a full field, frame " << frame;
      }
      if (hero.IsStuck()) {
        ++deaths;
        hero.GetObject().SetPosition({0, -4, 0});
        hero.ContinueByAds();
      }
    }
    const Hero::TrashCounts& eaten = hero.Trash();
    EXPECT_GT(std::accumulate(eaten.begin(), eaten.end(), 0), 10) << "the run ate its way through the field";
    EXPECT_GT(deaths, 0) << "and ran into something";
    EXPECT_EQ(eaten[6], 0) << "the level brings no toxic trash";
  }
}

}  // namespace
