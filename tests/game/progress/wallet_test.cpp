// The wallet: current and total counts per kind, stored apart, and stopping at the int limit.
#include "game/progress/economy.h"

#include <limits>

#include "support/world.h"

namespace {

using Tidewell::Snake::Economy;

class Wallet : public testing_support::World {};

TEST_F(Wallet, AnEmptyStoreReadsZeroForEveryKind) {
  // Goes through the kinds by index, so a kind added to the count is covered too.
  for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i) {
    EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashFromIndex(i)), 0);
    EXPECT_EQ(Economy::GetTotalTrash(Tidewell::Snake::TrashFromIndex(i)), 0);
  }
}

TEST_F(Wallet, AddingGoesToBothCountsOfThatKindOnlyAndPersists) {
  Economy::AddTrash(Tidewell::Snake::TrashType::Glass, 12);
  Economy::AddTrash(Tidewell::Snake::TrashType::Glass, 5);
  // Adding 0 must still write the key: the check below reads with a default of -1 and expects 0.
  Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 0);
  for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i) {
    // Index 3 is glass, 12 + 5 = 17; the other kinds must stay untouched.
    const int expected = i == 3 ? 17 : 0;
    EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashFromIndex(i)), expected) << i;
    EXPECT_EQ(Economy::GetTotalTrash(Tidewell::Snake::TrashFromIndex(i)), expected) << i;
  }
  EXPECT_EQ(engine().GetPrefs().GetInt("Trash[1].Current", -1), 0)
      << "adding nothing writes back the same value";
  EXPECT_EQ(engine().GetPrefs().GetInt("Trash[3].Current"), 17);
  EXPECT_EQ(engine().GetPrefs().GetInt("Trash[3].Total"), 17);
  Step();
  Restart();
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Glass), 17);
}

TEST_F(Wallet, CurrentAndTotalAreSeparateKeys) {
  // Different starting counts show that neither is derived from the other: 2 + 3 = 5 held, 40 + 3
  // = 43 in total.
  engine().GetPrefs().SetInt("Trash[6].Current", 2);
  engine().GetPrefs().SetInt("Trash[6].Total", 40);
  Economy::AddTrash(Tidewell::Snake::TrashType::Toxic, 3);
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Toxic), 5);
  EXPECT_EQ(Economy::GetTotalTrash(Tidewell::Snake::TrashType::Toxic), 43);
}

// A hand-edited or very old store may hold counts near the int limit; banking a run must neither wrap
// them round (UBSan) nor save a negative wallet.
TEST_F(Wallet, CountsNearTheIntLimitStopAtIt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Current has room for 5 more and the total for none, so adding 12 has to stop each of them at
  // the limit on its own.
  engine().GetPrefs().SetInt("Trash[2].Current", kMax - 5);
  engine().GetPrefs().SetInt("Trash[2].Total", kMax);
  Economy::AddTrash(Tidewell::Snake::TrashType::Plastic, 12);
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Plastic), kMax);
  EXPECT_EQ(Economy::GetTotalTrash(Tidewell::Snake::TrashType::Plastic), kMax);
  // The largest sum two counts can make. Signed overflow is undefined in C++, so the limit has to
  // be applied without first forming the sum as an int.
  Economy::AddTrash(Tidewell::Snake::TrashType::Plastic, kMax);
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Plastic), kMax);
  Step();
  // The value is read back from the store, which shows that the limited count was saved and not
  // just returned.
  Restart();
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Plastic), kMax) << "the saved wallet";
}

}  // namespace
