// The trash kinds: their values and names in the fixed order.
#include <gtest/gtest.h>

#include "game/common/trash_type.h"

namespace {

TEST(TrashTypeTest, ValuesAndNamesFollowTheFixedOrder) {
  const char* names[] = {"Organic", "Paper", "Plastic", "Glass", "Metal", "E_waste", "Toxic"};
  for (int i = 0; i < kTrashKinds; ++i) {
    EXPECT_EQ(TrashIndex(TrashFromIndex(i)), i);
    EXPECT_EQ(TrashTypeName(TrashFromIndex(i)), names[i]);
  }
  EXPECT_EQ(kTrashKinds, 7);
  EXPECT_EQ(TrashTypeName(TrashType::Count), "Count");
  EXPECT_EQ(TrashTypeName(TrashFromIndex(9)), "");
  EXPECT_EQ(TrashTypeName(TrashFromIndex(-1)), "");
}

TEST(TrashTypeTest, DisplayNamesWriteEWasteWithADash) {
  const char* names[] = {"Organic", "Paper", "Plastic", "Glass", "Metal", "E-waste", "Toxic"};
  for (int i = 0; i < kTrashKinds; ++i)
    EXPECT_EQ(TrashDisplayName(TrashFromIndex(i)), names[i]);
}

}  // namespace
