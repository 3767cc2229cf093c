// Every trash kind has its entry in each table that lists kinds: names, pictures, text sheets, the
// shipped sprites, medals and art. Adding a kind and missing one of them fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/load_content.h"
#include "content/scenes/arena_templates.h"
#include "content/scenes/ui_sprites.h"
#include "game/common/text_sprites.h"
#include "game/common/trash_type.h"
#include "support/world.h"

namespace {

namespace Snake = Tidewell::Snake;
namespace UiSprites = Tidewell::Content::UiSprites;

// Takes a bare sprite name, without folder or extension, and tells only whether the file exists,
// not whether it can be drawn.
bool HasPicture(const std::string& name) {
  return std::filesystem::exists(std::filesystem::path(TIDEWELL_ASSETS_DIR) / "sprites" / (name + ".svg"));
}

class TrashKinds : public testing_support::World {
 protected:
  // The result is kept for the test to assert on, since a fatal gtest assertion cannot be used in
  // a constructor.
  TrashKinds() { loaded = Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, data, log()); }
  Tidewell::Content::ContentData data;
  bool loaded = false;
};

TEST_F(TrashKinds, EveryKindIsInEveryTable) {
  ASSERT_TRUE(loaded);
  // One achievement per kind is required, so a kind added without its achievement stops the test
  // here.
  ASSERT_EQ(data.achievements.byTrashType.size(), static_cast<std::size_t>(Snake::kTrashKinds));
  for (int k = 0; k < Snake::kTrashKinds; ++k) {
    const Snake::TrashType kind = Snake::TrashFromIndex(k);
    const std::string name(Snake::TrashTypeName(kind));
    SCOPED_TRACE("kind " + std::to_string(k) + " " + name);
    ASSERT_FALSE(name.empty());
    const auto slot = static_cast<std::size_t>(k);
    // Fatal because the next line builds a std::string from this pointer, which must not be null.
    ASSERT_NE(UiSprites::kKindIcons[slot], nullptr);
    EXPECT_TRUE(HasPicture(UiSprites::kKindIcons[slot]));
    EXPECT_STREQ(UiSprites::kTrashTextSprites[slot], UiSprites::kKindIcons[slot]);
    // In the results sheet this slot holds the time icon instead of the kind's own, so the kind at
    // that index is left out here and the slot is checked in the last test.
    if (k != Snake::kTimeSpriteIndex) {
      EXPECT_STREQ(UiSprites::kResultsTextSprites[slot], UiSprites::kKindIcons[slot]);
    }
    EXPECT_TRUE(HasPicture(Tidewell::Content::MonsterSprite(kind)));
    EXPECT_TRUE(HasPicture(Tidewell::Content::MonsterSegmentSprite(kind)));
    // Sprite names carry their kind's index in front, as in "3_vase" for kind 3. The underscore
    // belongs to the prefix so that kind 1 would not match a name starting with "10_".
    const std::string digit = std::to_string(k) + "_";
    EXPECT_TRUE(std::any_of(data.trashSprites.begin(), data.trashSprites.end(), [&](const std::string& s) {
      return s.rfind(digit, 0) == 0;
    })) << "no trash sprite of the kind";
  }
}

// These slots are not tied to a kind's icon by the loop over kinds, so they are pinned here: the
// total sits at the same index in both sheets, the time only in the results sheet.
TEST(TrashKindSheets, TheTotalAndTheTimeHaveTheirOwnSlots) {
  EXPECT_STREQ(UiSprites::kTrashTextSprites[Snake::kTotalSpriteIndex], UiSprites::kIconTotal);
  EXPECT_STREQ(UiSprites::kResultsTextSprites[Snake::kTotalSpriteIndex], UiSprites::kIconTotal);
  EXPECT_STREQ(UiSprites::kResultsTextSprites[Snake::kTimeSpriteIndex], UiSprites::kIconTime);
}

}  // namespace
