// Level records: stars, best scores and completion as stored, and resets of a level's records.
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/bonus_level.h"
#include "game/progress/decorator.h"
#include "game/progress/saved_progress.h"
#include "game/progress/snake_level.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::BonusLevel;
using Tidewell::Snake::Decorator;
using Tidewell::Snake::Level;
using Tidewell::Snake::SnakeLevel;

using Counts = std::array<int, Tidewell::Snake::kTrashKinds>;

// Exercises level records without building a scene: tests create levels and unlock items and check
// what these keep in the engine's preferences under keys made from their names. Runs go in through
// RecordStars, RecordTotalTrash and RecordCompletion, and Stars, BestTrashCount, Completed and
// Unlocked answer from what is stored. Two objects with the same name share their records, which
// the restart test uses and other tests have to avoid. Stored returns -1 for a missing key, so a
// written 0 can be told from no entry.
class LevelRecords : public testing_support::World {
 protected:
  int Stored(const std::string& key) { return engine().GetPrefs().GetInt(key, -1); }
  bool Has(const std::string& key) { return engine().GetPrefs().HasKey(key); }
  // Counts how often a record raises its change event.
  int* Watch(Level& level) {
    // The listener and watched_ share the counter, so the returned pointer stays valid for the
    // whole test. Events raised before this call are not counted.
    auto raised = std::make_shared<int>(0);
    watched_.push_back(raised);
    level.UpdateState.AddListener([raised] { ++*raised; });
    return raised.get();
  }

 private:
  std::vector<std::shared_ptr<int>> watched_;
};

TEST_F(LevelRecords, AFirstLaunchReadsZeroAndUnlocksByConditionsAlone) {
  auto first = std::make_shared<SnakeLevel>("Beach");
  auto bonus = std::make_shared<BonusLevel>("Belt");
  EXPECT_EQ(first->Stars(), 0);
  EXPECT_EQ(first->BestTrashCount(), 0);
  EXPECT_EQ(bonus->BestTrashCount(), 0);
  EXPECT_FALSE(first->Completed());
  EXPECT_FALSE(bonus->Completed());

  auto always = std::make_shared<SnakeLevel>("Intro");
  always->AlwaysUnlocked = true;
  // The unmet dependency is there to show that AlwaysUnlocked overrides it.
  always->CompletionDependencies = {first};
  auto second = std::make_shared<SnakeLevel>("Harbour");
  second->CompletionDependencies = {first};
  auto afterItem = std::make_shared<SnakeLevel>("Park");
  auto bridge = std::make_shared<Decorator>("Bridge");
  afterItem->Dependencies = {bridge};

  EXPECT_TRUE(first->Unlocked()) << "empty lists";
  EXPECT_TRUE(always->Unlocked());
  EXPECT_FALSE(second->Unlocked()) << "its completion dependency has no stars";
  EXPECT_FALSE(afterItem->Unlocked());

  engine().GetPrefs().SetInt("Park.Unlocked", 1);
  EXPECT_FALSE(afterItem->Unlocked()) << "a level's own unlock entry means nothing";
  bridge->Unlock();
  EXPECT_TRUE(afterItem->Unlocked());

  first->RecordStars({1, 0, 0, 0, 0, 0, 0});  // default thresholds: any run earns stars
  EXPECT_TRUE(first->Completed());
  EXPECT_TRUE(second->Unlocked());
  // The order matters: resetting the first level wipes its stars, so the second one is locked
  // again when its turn comes. CanBeUnlocked is therefore checked on open levels and on a locked
  // one.
  for (auto* level : {first.get(), always.get(), second.get()}) {
    EXPECT_FALSE(level->CanBeUnlocked()) << level->Name() << ": a level is unlocked exactly when independent";
    level->Reset();
    EXPECT_FALSE(Has(level->Name() + ".Unlocked")) << level->Name();
  }
}

TEST_F(LevelRecords, StarsCountTheThresholdsReachedAndNeverLowerTheRecord) {
  // The rating is the position of the last threshold reached: with {30, 10, 20}, 25 pieces reach
  // the second and third and earn 3, while 15 reach only the second and earn 2. CurrentStars
  // follows the latest run and the store keeps the best: 20 and then 12 pieces leave 1 current
  // star and 2 stored.
  const struct {
    const char* name;
    std::vector<int> thresholds;
    std::vector<Counts> runs;  // in order, on one level
    int currentStars;          // after the last run
    int stored;
  } cases[] = {
      {"20 spread over kinds reaches two", {10, 20, 30}, {{5, 5, 0, 5, 0, 0, 5}}, 2, 2},
      {"equal to the top threshold", {10, 20, 30}, {{30, 0, 0, 0, 0, 0, 0}}, 3, 3},
      {"equal to the first threshold", {10, 20, 30}, {{0, 0, 0, 0, 0, 0, 10}}, 1, 1},
      {"9 reaches none", {10, 20, 30}, {{9, 0, 0, 0, 0, 0, 0}}, 0, 0},
      {"a worse run leaves the record", {10, 20, 30}, {{20, 0, 0, 0, 0, 0, 0}, {0, 12, 0, 0, 0, 0, 0}}, 1, 2},
      {"no stars leaves the record", {10, 20, 30}, {{25, 0, 0, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0, 0}}, 0, 2},
      {"a better run raises it", {10, 20, 30}, {{10, 0, 0, 0, 0, 0, 0}, {31, 0, 0, 0, 0, 0, 0}}, 3, 3},
      {"default thresholds rate an empty run three", {0, 0, 0}, {{}}, 3, 3},
      {"no thresholds rate nothing", {}, {{50, 50, 0, 0, 0, 0, 0}}, 0, 0},
      {"unordered thresholds take the last one reached", {30, 10, 20}, {{25, 0, 0, 0, 0, 0, 0}}, 3, 3},
      {"unordered thresholds, the middle one only", {30, 10, 20}, {{15, 0, 0, 0, 0, 0, 0}}, 2, 2},
      {"huge counts do not wrap around", {10}, {{INT_MAX, INT_MAX, INT_MAX, 0, 0, 0, 0}}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case name is also the level name and so the storage key, which keeps one case's record
    // out of the next. Two cases must not share a name.
    SnakeLevel level(c.name);
    level.minStarTrash = c.thresholds;
    int* raised = Watch(level);
    for (const Counts& run : c.runs)
      level.RecordStars(run);
    EXPECT_EQ(level.CurrentStars(), c.currentStars);
    // A run without stars on a fresh level still writes its 0, since a missing key would read as
    // -1.
    EXPECT_EQ(Stored(std::string(c.name) + ".Stars"), c.stored);
    EXPECT_EQ(level.Stars(), c.stored);
    EXPECT_EQ(*raised, static_cast<int>(c.runs.size()));
  }
}

TEST_F(LevelRecords, StarsOutliveTheRunButCurrentStarsDoNot) {
  SnakeLevel level("Beach");
  level.minStarTrash = {10, 20, 30};
  level.RecordStars({20, 0, 0, 0, 0, 0, 0});
  // The store is saved by the end of a frame, so one has to pass before the restart.
  Step();
  Restart();
  // A new object with the old name finds the stored stars, but the rating of the last run lived in
  // the old object and starts at 0.
  SnakeLevel again("Beach");
  EXPECT_EQ(again.Stars(), 2);
  EXPECT_TRUE(again.Completed());
  EXPECT_EQ(again.CurrentStars(), 0);
}

TEST_F(LevelRecords, ABestScoreCountsOnlyOverAnEarlierBestAboveZero) {
  SnakeLevel level("Beach");
  int* raised = Watch(level);
  // The first 12 beats nothing but 0, so it is stored without being reported as a new best. 15
  // over 12 is both stored and reported, and an equal 15 or a lower 14 writes nothing.
  const struct {
    int total;
    bool newBest;
    bool written;
    int best;
  } runs[] = {{0, false, false, 0},
              {12, false, true, 12},
              {15, true, true, 15},
              {15, false, false, 15},
              {14, false, false, 15}};
  int run = 0;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.total);
    Step();  // the store is clean after the frame, so a write shows up as dirty
    ASSERT_FALSE(engine().GetPrefs().Dirty());
    EXPECT_EQ(level.RecordTotalTrash(r.total), r.newBest);
    EXPECT_EQ(engine().GetPrefs().Dirty(), r.written);
    EXPECT_EQ(level.BestTrashCount(), r.best);
    EXPECT_EQ(*raised, ++run) << "raised on every run";
  }
  EXPECT_EQ(Stored("Beach.BestTrashCount"), 15);
}

TEST_F(LevelRecords, ARunsTotalAddsEveryKindAndStopsAtTheIntLimit) {
  // The numbers 1 to 7 add up to 28 only if no kind is left out. Signed overflow is undefined in
  // C++, so INT_MAX + 1 has to be caught before the sum is narrowed to an int.
  const struct {
    const char* name;
    Counts run;
    int total;
  } cases[] = {
      {"nothing", {}, 0},
      {"every kind counts", {1, 2, 3, 4, 5, 6, 7}, 28},
      {"two full kinds stop at the limit", {INT_MAX, INT_MAX, 0, 0, 0, 0, 0}, INT_MAX},
      {"one over the limit stops at it", {INT_MAX, 0, 0, 0, 0, 0, 1}, INT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tidewell::Snake::RunTotal(c.run), c.total);
  }
}

TEST_F(LevelRecords, CompletionIsStarsForSnakeLevelsAndAFinishedGameForBonusLevels) {
  SnakeLevel snake("Beach");
  snake.RecordTotalTrash(40);
  EXPECT_FALSE(snake.Completed()) << "a best total without stars is not a completion";

  BonusLevel bonus("Belt");
  int* raised = Watch(bonus);
  bonus.RecordCompletion();
  EXPECT_TRUE(bonus.Completed());
  EXPECT_EQ(Stored("Belt.Completed"), 1);
  EXPECT_EQ(*raised, 0) << "completion alone raises nothing";
  // Completion and score are separate records, so a bonus game that ends with nothing collected
  // still counts as finished.
  EXPECT_EQ(bonus.BestTrashCount(), 0) << "whatever its score";

  engine().GetPrefs().SetInt("Belt.Completed", 7);
  EXPECT_TRUE(bonus.Completed()) << "any stored value but 0";
}

TEST_F(LevelRecords, ResetsClearTheLevelsRecordsAndLeaveEverythingElse) {
  SnakeLevel snake("Beach");
  snake.minStarTrash = {1, 2, 3};
  snake.RecordStars({3, 0, 0, 0, 0, 0, 0});
  snake.RecordTotalTrash(3);
  BonusLevel bonus("Belt");
  bonus.RecordCompletion();
  bonus.RecordTotalTrash(80);
  // Written by hand to give the reset something it could wrongly clear; Belt has no such entry,
  // and the reset must not create one.
  engine().GetPrefs().SetInt("Beach.Unlocked", 1);
  // Attached after the runs were recorded, so the count covers the reset alone.
  int* raised = Watch(snake);

  snake.Reset();
  bonus.Reset();
  // The reset writes zeros and keeps the keys; a removed one would read as -1.
  EXPECT_EQ(Stored("Beach.Stars"), 0);
  EXPECT_EQ(Stored("Beach.BestTrashCount"), 0);
  EXPECT_EQ(Stored("Belt.Completed"), 0);
  EXPECT_EQ(Stored("Belt.BestTrashCount"), 0);
  EXPECT_EQ(Stored("Beach.Unlocked"), 1) << "a level reset never touches the unlock entry";
  EXPECT_FALSE(Has("Belt.Unlocked"));
  EXPECT_FALSE(snake.Completed());
  EXPECT_FALSE(bonus.Completed());
  // Three pieces reached all of {1, 2, 3}. That rating is held in the object and not in the store,
  // so it can differ from Stars after a reset.
  EXPECT_EQ(snake.CurrentStars(), 3) << "the last run's stars stay until the next rating";
  EXPECT_EQ(*raised, 0);
}

}  // namespace
