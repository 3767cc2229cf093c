// The trash spawner: kinds and radii, the first fill, topping up, free cells, and drops from a kill.
#include <cmath>
#include <set>
#include <vector>

#include "game/arena/snake_fixture.h"
#include "game/arena/trash_fixture.h"
#include "host/format.h"
#include "host/random.h"

namespace {

using arena_testing::MakeTrash;
using arena_testing::SteeredSnake;
using arena_testing::TrashWorld;
using host::Vec2;
using host::Vec3;
using Tidewell::Snake::SnakeTrashSpawner;
using Tidewell::Snake::Trash;

// Adds two things to the arena world: a snake that lets topping up run, and a view of which cells
// hold trash. Tests call StartLevel, then MakeArena, then Step, because the level must be current
// before the arena is built and the first fill is there only after a step. A test that wants no
// automatic spawning asks for 0 percent in both shares and makes its own drops.
class TrashSpawner : public TrashWorld {
 protected:
  // A snake that starts moving at once, far from the field, so spawning never pauses.
  SteeredSnake& MovingSnake() {
    auto& snake = engine().CreateObject("Hero").AddComponent<SteeredSnake>();
    snake.GetObject().SetPosition({1000, 1000, 0});
    // Not zero, because a snake whose speed is zero counts as stuck and the spawner then adds
    // nothing.
    snake.MaxMoveSpeed = 0.01f;
    // A wish stands for the first input; until there is one the spawner waits.
    snake.wish = {0, 1, 0};
    // Goes through the fixture's spawner pointer, which is null until MakeArena has run.
    spawner->snake = snake;
    return snake;
  }
  // Items sharing a cell collapse into one key, so a set as large as the item count means one item
  // per cell, and a set of one means a stack.
  std::set<int> OccupiedCells() const {
    std::set<int> keys;
    for (const Trash* t : Items())
      keys.insert(area->GetCellKey(t->GetObject()));
    return keys;
  }
};

// The leading digit picks the kind, and the digit alone is enough, as "5" shows. A name without a
// digit ("jar") or with a digit that has no kind ("9ghost") leaves the kind alone.
TEST_F(TrashSpawner, ItemsSpriteNameGivesItsKind) {
  const struct {
    const char* sprite;
    Tidewell::Snake::TrashType kind;
  } cases[] = {
      {"3jar", Tidewell::Snake::TrashType::Glass},     {"0peel", Tidewell::Snake::TrashType::Organic},
      {"6battery", Tidewell::Snake::TrashType::Toxic}, {"5", Tidewell::Snake::TrashType::E_waste},
      {"jar", Tidewell::Snake::TrashType::Paper},      {"", Tidewell::Snake::TrashType::Paper},
      {"9ghost", Tidewell::Snake::TrashType::Paper},  // no kind: what it was stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    // Every item starts as Paper, so Paper in the later rows means the earlier kind was kept.
    Trash& trash = MakeTrash(engine(), {}, "1paper");
    trash.SetSprite(c.sprite);
    EXPECT_EQ(trash.Type(), c.kind);
    EXPECT_EQ(trash.spriteRenderer->Sprite(), c.sprite) << "the picture is shown whatever its name";
  }
}

// The first item carries the 0.3 circle that MakeTrash adds; the bare one has no collider and
// falls back to 0.5.
TEST_F(TrashSpawner, RadiusIsTheCirclesOrHalfAUnit) {
  Trash& round = MakeTrash(engine(), {}, "3jar");
  EXPECT_FLOAT_EQ(round.Radius(), 0.3f);
  host::Object& bare = engine().CreateObject("bare");
  EXPECT_FLOAT_EQ(bare.AddComponent<Trash>().Radius(), 0.5f);
}

// The expected count is usable cells times the percentage, rounded up: 7 cells at 10 percent give
// 0.7, so 1 item, and 84 cells at 50 percent give 42. Whatever is not filled must still be in the
// free list.
TEST_F(TrashSpawner, PreSpawnTakesTheShareOfUsableCellsRoundedUpOneItemPerCell) {
  // A 4 x 4 block in the middle of a 10 x 10 field: 84 usable cells.
  const Obstacles block = [](host::Object& ground) {
    host::Object& rock = ground.CreateChild("Rock");
    // Centred on the ground, the box covers 16 of the field's 100 cells.
    rock.AddComponent<host::BoxCollider2D>(Vec2{4, 4});
  };
  const struct {
    const char* name;
    Vec2 size;
    Obstacles obstacles;
    int preSpawned;
    int usable;
    int items;
  } cases[] = {
      {"200 cells at 10 percent", {20, 10}, {}, 10, 200, 20},
      {"7 cells at 10 percent: 0.7 rounds up", {7, 1}, {}, 10, 7, 1},
      {"nothing asked", {7, 1}, {}, 0, 7, 0},
      {"every cell", {4, 2}, {}, 100, 8, 8},
      {"blocked cells are not counted and never used", {10, 10}, block, 50, 84, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh world: two rows have 7 usable cells and log the same line, so a log
    // carried over would count it twice.
    Restart();
    StartLevel(c.preSpawned, 100);
    MakeArena(c.size, c.obstacles);
    ASSERT_EQ(static_cast<int>(area->UsableCells().size()), c.usable);
    Step();
    EXPECT_EQ(SnakeTrashSpawner::Instance(), spawner);
    // The logged number is taken before the fill: the full 4 x 2 field logs 8 although no cell is
    // free afterwards.
    EXPECT_EQ(
        log().Count(host::Log::Level::Info, host::Format("SnakeTrashSpawner, free cells: {0}", c.usable)), 1);
    EXPECT_EQ(spawner->TrashCount(), c.items);
    EXPECT_EQ(static_cast<int>(OccupiedCells().size()), c.items) << "no two items share a cell";
    EXPECT_EQ(static_cast<int>(spawner->FreeCells().size()), c.usable - c.items);
    EXPECT_TRUE(BooksBalance());
    for (const Trash* t : Items()) {
      EXPECT_TRUE(area->IsCellFree(t->GetObject()));
      EXPECT_EQ(t->Registry(), spawner);
      EXPECT_EQ(t->GetObject().Parent(), &spawner->GetObject());
      EXPECT_EQ(t->GetObject().Name(), t->spriteRenderer->Sprite());
      // The fixture's picture names start with the index of their kind, so "3jar" has to belong to
      // the kind with index 3.
      EXPECT_EQ(Tidewell::Snake::TrashIndex(t->Type()), t->GetObject().Name()[0] - '0');
      // The level lists four kinds, indices 0 to 3, while the economy has seven pictures; a higher
      // index would be a kind the level did not ask for.
      EXPECT_LT(Tidewell::Snake::TrashIndex(t->Type()), 4) << "only the level's kinds";
    }
  }
}

// Two worlds are needed: with 0 percent the list of ten keys can be seen untouched, and with 50
// percent there are five items whose depth can be read.
TEST_F(TrashSpawner, FreeCellsStartInKeyOrderAndItemsTakeTheSpawnersDepth) {
  StartLevel(0, 0);
  MakeArena({5, 2});
  // Moved before the first step, so that the fill made in that step finds the spawner at its new
  // depth.
  spawner->GetObject().SetPosition({0, 0, 2.5f});
  Step();
  EXPECT_EQ(spawner->FreeCells(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  Restart();
  StartLevel(50, 50);
  MakeArena({5, 2});
  spawner->GetObject().SetPosition({0, 0, 2.5f});
  Step();
  ASSERT_EQ(Items().size(), 5u);
  for (const Trash* t : Items())
    EXPECT_FLOAT_EQ(t->GetObject().Position().z, 2.5f);
}

TEST_F(TrashSpawner, WithoutALevelNothingIsSpawned) {
  MakeArena({10, 10});
  // With a snake on the move, waiting for input cannot be the reason that the field stays empty.
  MovingSnake();
  Step(600);
  EXPECT_EQ(spawner->TrashCount(), 0);
  EXPECT_EQ(spawner->FreeCells().size(), 100u);
  EXPECT_TRUE(BooksBalance());
}

// The field is topped up one item per cooldown to its maximum and never past it; after it has been
// full, the next item comes one full cooldown after a place opened.
TEST_F(TrashSpawner, TopsUpOnePerCooldownToTheMaximum) {
  const float cooldown = 0.5f;
  // On 200 cells, 10 percent is a first fill of 20 and 25 percent a maximum of 50, so 30 items are
  // still to come. At little more than half a second each they need about 16 s, which fits into
  // the 20 s of the loop below.
  StartLevel(10, 25, cooldown);
  MakeArena({20, 10});
  Step();
  ASSERT_EQ(spawner->TrashCount(), 20);
  MovingSnake();

  std::vector<double> spawnTimes;
  int last = spawner->TrashCount();
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Step();
    const int now = spawner->TrashCount();
    ASSERT_LE(now - last, 1) << "at most one item a frame";
    ASSERT_LE(now, 50);
    ASSERT_TRUE(BooksBalance());
    if (now > last) spawnTimes.push_back(engine().GetTime().GameTime());
    last = now;
  }
  EXPECT_EQ(spawner->TrashCount(), 50);
  ASSERT_EQ(spawnTimes.size(), 30u);
  for (std::size_t i = 1; i < spawnTimes.size(); ++i) {
    const double gap = spawnTimes[i] - spawnTimes[i - 1];
    // At 60 frames a second, 30 frames only just make the cooldown of 0.5 s, 31 make about 0.517
    // and 32 about 0.533. The window from 0.5 to 0.525 therefore admits 31 frames alone.
    EXPECT_GT(gap, cooldown);
    EXPECT_LT(gap, cooldown + 1.5 / 60) << "the next frame past the cooldown";
  }

  // Full: the cooldown restarts every frame, so an opening waits a whole cooldown.
  Step(120);
  // The field has been full for 2 s by now, four cooldowns, so a timer that had kept running would
  // refill the place at once.
  Items().front()->GetEaten();
  Step();
  ASSERT_EQ(spawner->TrashCount(), 49);
  const double opened = engine().GetTime().GameTime();
  // The limit of 5 s of game time ends the loop if no item ever comes.
  while (spawner->TrashCount() == 49 && engine().GetTime().GameTime() < opened + 5)
    Step();
  const double waited = engine().GetTime().GameTime() - opened;
  // The timer's last restart can lie a frame before `opened`, so the wait may measure slightly
  // under the cooldown: 0.475 to 0.525 s is accepted.
  EXPECT_GT(waited, cooldown - 1.5 / 60);
  EXPECT_LT(waited, cooldown + 1.5 / 60);
  EXPECT_EQ(spawner->TrashCount(), 50);
}

// Builds its own snake instead of using MovingSnake, which has its wish from the start and would
// skip the waiting phase.
TEST_F(TrashSpawner, NothingIsAddedWhileTheSnakeWaitsOrAfterItStopped) {
  StartLevel(10, 25, 0.5f);
  MakeArena({20, 10});
  SteeredSnake* snake = nullptr;
  engine().Build([&] {
    snake = &engine().CreateObject("Hero").AddComponent<SteeredSnake>();
    snake->MaxMoveSpeed = 0.01f;
    spawner->snake = *snake;
  });
  // 5 s, ten cooldowns, in which a running spawner would have added several items.
  Step(300);
  EXPECT_EQ(spawner->TrashCount(), 20) << "waiting for the first input";

  snake->wish = {0, 1, 0};
  Step(60);
  // Kept as the reference for the stopped phase; how many items one second brings is not pinned,
  // only that some came.
  const int moving = spawner->TrashCount();
  EXPECT_GT(moving, 20);

  snake->moveSpeed = 0;  // stopped as a death does
  Step(300);
  // Confirms that a zero speed really put the snake into the stopped state, so the unchanged count
  // is due to that.
  EXPECT_TRUE(snake->IsStuck());
  EXPECT_EQ(spawner->TrashCount(), moving);
}

// Above 100 percent the field runs out of free cells before it reaches its maximum: the spawn is
// skipped until a cell empties, and then that cell is used.
TEST_F(TrashSpawner, AMaximumAboveTheFieldWaitsForAFreeCell) {
  // The field has 10 cells, so 100 percent fills it at once, while 150 percent sets a maximum of
  // 15 that it can never reach with one item per cell.
  StartLevel(100, 150, 0.25f);
  MakeArena({5, 2});
  Step();
  MovingSnake();
  ASSERT_EQ(spawner->TrashCount(), 10);
  ASSERT_TRUE(spawner->FreeCells().empty());
  // 2 s, about eight cooldowns, each finding no free cell.
  Step(120);
  EXPECT_EQ(spawner->TrashCount(), 10);
  EXPECT_TRUE(BooksBalance());

  Trash* eaten = Items()[3];
  // Read before the item is eaten, while it still lies in its cell.
  const int key = area->GetCellKey(eaten->GetObject());
  eaten->GetEaten();
  Step(60);
  EXPECT_EQ(spawner->TrashCount(), 10);
  EXPECT_TRUE(spawner->FreeCells().empty());
  // Every other cell was occupied, so the new item can only have gone where the eaten one lay.
  EXPECT_EQ(spawner->RegisteredTrash()[static_cast<std::size_t>(key)].size(), 1u) << "refilled";
  EXPECT_TRUE(BooksBalance());
}

// Cell 2 gets two items and cell 5 one. The keys must return in the order in which the cells
// empty, 5 and then 2, and not in key order.
TEST_F(TrashSpawner, EatingTheLastItemOfACellFreesItAtTheEndOfTheList) {
  // Zero shares keep the spawner from adding anything itself; the drops below still work, so a
  // maximum of 0 does not limit them.
  StartLevel(0, 0);
  MakeArena({5, 2});
  Step();
  // The 5 x 2 field starts at (-2.5, -1) and keys run along x first, so this point, (0, -0.5), is
  // in column 2 of row 0. (-2, 0.5) is column 0 of row 1, which makes key 5.
  const Vec3 inCell2{-2.5f + 2.5f, -1 + 0.5f, 0};  // centre of key 2
  spawner->SpawnInPosition(inCell2, 0, 2, Tidewell::Snake::TrashType::Metal);
  spawner->SpawnInPosition({-2, 0.5f, 0}, 0, 1, Tidewell::Snake::TrashType::Glass);  // key 5
  ASSERT_EQ(spawner->TrashCount(), 3);
  ASSERT_EQ(spawner->FreeCells(), (std::vector<int>{0, 1, 3, 4, 6, 7, 8, 9}));

  // Returns a copy of the cell's items, so eating one does not disturb the container being read
  // when the spawner changes its own.
  auto cellItems = [&](int key) { return spawner->RegisteredTrash()[static_cast<std::size_t>(key)]; };
  cellItems(5).front()->GetEaten();
  Step();
  EXPECT_EQ(spawner->FreeCells().back(), 5) << "one item in the cell: the key comes back last";
  cellItems(2).front()->GetEaten();
  Step();
  EXPECT_EQ(Count(2), 0) << "one of two items eaten: the cell still holds trash";
  EXPECT_EQ(spawner->TrashCount(), 1);
  cellItems(2).front()->GetEaten();
  Step();
  EXPECT_EQ(spawner->FreeCells(), (std::vector<int>{0, 1, 3, 4, 6, 7, 8, 9, 5, 2}));
  EXPECT_EQ(spawner->TrashCount(), 0);
  EXPECT_TRUE(BooksBalance());
}

TEST_F(TrashSpawner, ADropOnOnePointStacksOrIsSkippedWhereItemsCannotLie) {
  const Obstacles rock = [](host::Object& ground) {
    host::Object& r = ground.CreateChild("Rock");
    r.SetPosition({2.5f, 0.5f, 0});  // key 9's centre, in a 6 x 2 field
    // Smaller than a unit cell, so it blocks just the cell it sits in and none of the neighbours.
    r.AddComponent<host::BoxCollider2D>(Vec2{0.8f, 0.8f});
  };
  const struct {
    const char* name;
    Vec3 at;
    int items;
  } cases[] = {
      {"inside: all in one cell", {-0.5f, 0.5f, 0}, 4},
      {"on the edge, which is outside", {3, 0, 0}, 0},
      {"beyond the edge", {3.5f, 0, 0}, 0},
      {"a blocked cell", {2.5f, 0.5f, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartLevel(0, 0);
    MakeArena({6, 2}, rock);
    Step();
    // With a range of 0 every point is the start itself, so the four items either all land there
    // or are all skipped.
    spawner->SpawnInPosition(c.at, 0, 4, Tidewell::Snake::TrashType::Plastic);
    EXPECT_EQ(spawner->TrashCount(), c.items);
    EXPECT_EQ(OccupiedCells().size(), c.items ? 1u : 0u);
    for (const Trash* t : Items())
      EXPECT_EQ(t->Type(), Tidewell::Snake::TrashType::Plastic);
    EXPECT_TRUE(BooksBalance());
  }
}

// Each point of a drop is drawn around the one before, so it wanders as a trail; points that leave the
// area are skipped and the trail goes on from them.
TEST_F(TrashSpawner, ADropIsARandomTrailThatSkipsPointsOutsideTheArea) {
  // Counts the seeds whose drop lost a point, to prove that the skipping was exercised at all.
  int fewer = 0;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    // The seed fixes the engine's random numbers, so each pass gives another trail that can be
    // repeated.
    Restart(seed);
    StartLevel(0, 0);
    MakeArena({6, 4});
    Step();
    // 0.4 from the left and bottom edges with a range of 0.8: the first x is drawn from -3.4 to
    // -1.8 while the area ends at -3, so points can fall outside.
    const Vec3 corner{-2.6f, -1.6f, 0};
    const float range = 0.8f;

    // A copy, so drawing from it leaves the engine's generator where it was. It has to be taken
    // after the step and directly before the drop, or the two sequences would not start at the
    // same number.
    host::Random replay = engine().GetRandom();
    std::vector<Vec2> expected;
    float x = corner.x, y = corner.y;
    for (int i = 0; i < 5; ++i) {
      // x and y are overwritten even when the point is then skipped, because the next point is
      // drawn around it. The draws must stay in this order, x before y.
      x = replay.Range(x - range, x + range);
      y = replay.Range(y - range, y + range);
      if (area->Contains(Vec3{x, y, 0})) {
        expected.push_back({x, y});
        // Drawn for kept points only; one draw too many or too few would shift every later point.
        replay.Range(0, 1);  // the economy picks the one picture of the kind
      }
    }
    spawner->SpawnInPosition(corner, range, 5, Tidewell::Snake::TrashType::Organic);

    std::vector<Vec2> got;
    // Children are compared with the expected points by index, so this relies on them being listed
    // in the order they were spawned.
    for (host::Object* child : spawner->GetObject().Children())
      got.push_back(child->Position().xy());
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_FLOAT_EQ(got[i].x, expected[i].x);
      EXPECT_FLOAT_EQ(got[i].y, expected[i].y);
    }
    EXPECT_EQ(spawner->TrashCount(), static_cast<int>(expected.size()));
    EXPECT_TRUE(BooksBalance());
    if (expected.size() < 5) ++fewer;
  }
  EXPECT_GT(fewer, 0) << "a drop near the edge loses the points that fall outside";
}

TEST_F(TrashSpawner, TheBooksStayStraightWhenAnItemIsReportedTwiceOrTheAreaIsGone) {
  StartLevel(0, 0);
  MakeArena({5, 2});
  Step();
  spawner->SpawnInPosition({0.5f, 0.5f, 0}, 0, 1, Tidewell::Snake::TrashType::Paper);
  // Refers to the item itself, not to the temporary list, and stays valid while the item is taken
  // out of the books below, since that does not destroy it.
  Trash& item = *Items().front();
  // The drop has already filed the item, so this is the second report.
  spawner->Register(item);
  EXPECT_EQ(spawner->TrashCount(), 1) << "filed once";
  spawner->Unregister(item);
  // The second removal finds nothing: the count must not fall to -1 nor the key enter the free
  // list again.
  spawner->Unregister(item);
  EXPECT_EQ(spawner->TrashCount(), 0);
  EXPECT_TRUE(BooksBalance()) << "its key is free once, not twice";

  // Its own end reports it again; nothing changes.
  item.GetEaten();
  Step();
  EXPECT_EQ(spawner->TrashCount(), 0);
  EXPECT_TRUE(BooksBalance());

  spawner->SpawnInPosition({0.5f, 0.5f, 0}, 0, 2, Tidewell::Snake::TrashType::Paper);
  ASSERT_EQ(spawner->TrashCount(), 2);
  // After the next step `area` points to a destroyed object. BooksBalance reads it and must not be
  // called from there on, so the rest checks the count alone.
  area->GetObject().Destroy();
  Step();
  ASSERT_EQ(Tidewell::Snake::PlayArea::Instance(), nullptr);
  for (Trash* t : Items())
    t->GetEaten();
  Step();
  EXPECT_EQ(spawner->TrashCount(), 2) << "without an area the spawner's books are left alone";
  // Made outside the spawner, so it has no registry; with no area to give it a cell, registering
  // must leave it so.
  Trash& loose = MakeTrash(engine(), {}, "2bottle");
  spawner->Register(loose);
  EXPECT_EQ(loose.Registry(), nullptr);
  spawner->SpawnInPosition({0.5f, 0.5f, 0}, 0, 2, Tidewell::Snake::TrashType::Paper);
  EXPECT_EQ(spawner->TrashCount(), 2);
  // Lets the spawner run some frames without an area.
  Step(10);
}

}  // namespace
