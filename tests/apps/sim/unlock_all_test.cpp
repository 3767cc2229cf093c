// The runner's unlock-all: every level opened through what it waits for, better records kept.
#include "apps/sim/unlock_all.h"

#include <gtest/gtest.h>

#include "game/progress/bonus_level.h"
#include "game/progress/decorator.h"
#include "game/progress/snake_level.h"
#include "support/world.h"

namespace {

namespace Snake = Tidewell::Snake;

// A first level; a bonus level after it; a last level after the bonus level and an unlock item, which
// itself waits for the first level; and an item no level waits for.
class UnlockAll : public testing_support::World {
 protected:
  UnlockAll() {
    first->AlwaysUnlocked = true;
    bonus->CompletionDependencies = {first};
    gate->CompletionDependencies = {first};
    last->CompletionDependencies = {bonus};
    last->Dependencies = {gate};
    data.levels = {first, bonus, last};
    data.unlockItems = {gate, spare};
  }
  std::shared_ptr<Snake::SnakeLevel> first = std::make_shared<Snake::SnakeLevel>("First");
  std::shared_ptr<Snake::BonusLevel> bonus = std::make_shared<Snake::BonusLevel>("Bonus");
  std::shared_ptr<Snake::SnakeLevel> last = std::make_shared<Snake::SnakeLevel>("Last");
  std::shared_ptr<Snake::Decorator> gate = std::make_shared<Snake::Decorator>("Gate");
  std::shared_ptr<Snake::Decorator> spare = std::make_shared<Snake::Decorator>("Spare");
  Tidewell::Content::ContentData data;
};

TEST_F(UnlockAll, OpensEveryLevelThroughWhatItWaitsForAndTouchesNothingElse) {
  EXPECT_EQ(Tidewell::Sim::WhatUnlocks(*last), "Bonus is completed and Gate is unlocked");
  EXPECT_EQ(Tidewell::Sim::WhatUnlocks(*bonus), "First is completed");
  EXPECT_EQ(Tidewell::Sim::WhatUnlocks(*first), "");
  Tidewell::Sim::StoreUnlockAll(data, engine().GetPrefs());
  for (const auto& level : data.levels)
    EXPECT_TRUE(level->Unlocked()) << level->Name();
  EXPECT_EQ(first->Stars(), 1);
  EXPECT_TRUE(bonus->Completed());
  EXPECT_TRUE(gate->Unlocked());
  EXPECT_FALSE(spare->Unlocked());
  EXPECT_FALSE(last->Completed()) << "no level waits for it";
  EXPECT_EQ(Tidewell::Sim::WhatUnlocks(*last), "");
}

TEST_F(UnlockAll, KeepsBetterRecords) {
  engine().GetPrefs().SetInt(first->StarsKey(), 3);
  Tidewell::Sim::StoreUnlockAll(data, engine().GetPrefs());
  EXPECT_EQ(first->Stars(), 3);
}

}  // namespace
