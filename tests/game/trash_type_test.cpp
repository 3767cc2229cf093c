// The trash kinds: their values and names in the fixed order.
#include <gtest/gtest.h>

#include "game/common/trash_type.h"

namespace {

// Walks the indexes below kTrashKinds and checks that TrashFromIndex and TrashIndex undo each
// other and that type names and display names come out in the listed order.
TEST(TrashTypeTest, ValuesAndNamesFollowTheFixedOrder) {
  const char* names[] = {"Organic", "Paper", "Plastic", "Glass", "Metal", "E_waste", "Toxic"};
  for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i) {
    EXPECT_EQ(Tidewell::Snake::TrashIndex(Tidewell::Snake::TrashFromIndex(i)), i);
    EXPECT_EQ(Tidewell::Snake::TrashTypeName(Tidewell::Snake::TrashFromIndex(i)), names[i]);
  }
  // With fewer kinds the loop above would just run shorter and still pass, so the count is pinned
  // separately.
  EXPECT_EQ(Tidewell::Snake::kTrashKinds, 7);
  EXPECT_EQ(Tidewell::Snake::TrashTypeName(Tidewell::Snake::TrashType::Count), "Count");
  // An index outside the range, above or below, gives an empty name.
  EXPECT_EQ(Tidewell::Snake::TrashTypeName(Tidewell::Snake::TrashFromIndex(9)), "");
  EXPECT_EQ(Tidewell::Snake::TrashTypeName(Tidewell::Snake::TrashFromIndex(-1)), "");
}

TEST(TrashTypeTest, DisplayNamesWriteEWasteWithADash) {
  const char* names[] = {"Organic", "Paper", "Plastic", "Glass", "Metal", "E-waste", "Toxic"};
  for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i)
    EXPECT_EQ(Tidewell::Snake::TrashDisplayName(Tidewell::Snake::TrashFromIndex(i)), names[i]);
}

}  // namespace
