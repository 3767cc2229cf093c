// The bonus multiplier: hits score in growing steps and a miss starts it over.
#include <gtest/gtest.h>

#include <vector>

#include "game/bonus/bonus_level_controller.h"

namespace {

using Tidewell::Snake::BonusLevelController;

TEST(BonusMultiplier, HitsScoreInGrowingStepsAndAMissStartsOver) {
  // The multiplier is static and outlives a test, so a miss first brings it to 1.
  BonusLevelController::Miss();
  std::vector<int> scored;
  for (int i = 0; i < 30; ++i)
    scored.push_back(BonusLevelController::Hit());
  const std::vector<int> expected = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 15, 20, 25,  30,  35,
                                     40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 150, 200};
  EXPECT_EQ(scored, expected);
  // Hit returns the current value and then raises it, by 1 up to 10, by 5 up to 100 and by 50
  // after that, so scoring 200 leaves 250 stored.
  EXPECT_EQ(BonusLevelController::multiplier, 250);

  BonusLevelController::Miss();
  EXPECT_EQ(BonusLevelController::multiplier, 1);
  EXPECT_EQ(BonusLevelController::Hit(), 1);
  EXPECT_EQ(BonusLevelController::Hit(), 2);
  BonusLevelController::Miss();
}

}  // namespace
