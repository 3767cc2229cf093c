#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "game/presentation/character_type.h"
#include "game/presentation/frame_animation.h"
#include "game/progress/decorator.h"
#include "game/progress/level.h"
#include "game/progress/snake_level.h"

namespace Tidewell::Content {

// A character the data describes, with the template that builds it. The speed and the figure are kept
// beside the template because a template only shows its contents once built.
struct CharacterEntry {
  std::string name;
  float SpeedMultiplier = 1;
  std::shared_ptr<Snake::Decorator> UnlockedBy;
  std::shared_ptr<const Snake::FrameAnimationSet> animationSet;
  Snake::CharacterTemplate tmpl;
};

// One progressive achievement: the total-trash one or a per-kind medal.
struct ProgressiveAchievementRecord {
  std::string name;
  // What the achievements screen calls it.
  std::string title;
  std::vector<int> thresholds;
  std::string format = "{0} / {1}";
  std::string fullFormat = "{0}";
  // Not read for the total-trash achievement, which sums the seven wallet totals itself.
  std::string prefsKey;
  std::string claimKey;
};

struct AllStarsAchievementRecord {
  std::string name;
  std::string title;
  std::string format = "{0} of {1}";
  std::vector<std::shared_ptr<Snake::SnakeLevel>> levels;
  std::string claimKey;
};

struct AchievementRecords {
  std::vector<AllStarsAchievementRecord> allStars;
  ProgressiveAchievementRecord totalTrash;
  // Indexed by trash kind, 0 to 6.
  std::vector<ProgressiveAchievementRecord> byTrashType;
};

// The records hold each other through shared pointers, and one path closes a loop: an unlock item waits
// for a level, the level names its hero's character group, and a character of that group is unlocked by
// the item. This list cuts the loop when it goes (it drops each group's hold on the unlock items), so the
// records are freed with their last holder. Records are meant to outlive every scene that uses them.
class CharacterTypeList : public std::vector<std::shared_ptr<Snake::CharacterType>> {
 public:
  CharacterTypeList() = default;
  CharacterTypeList(const CharacterTypeList&) = delete;
  CharacterTypeList& operator=(const CharacterTypeList&) = delete;
  CharacterTypeList(CharacterTypeList&&) noexcept = default;
  CharacterTypeList& operator=(CharacterTypeList&& other) noexcept;
  ~CharacterTypeList();

 private:
  void Release();
};

// Every authored record of the game, checked and linked: references between records are the records
// themselves, never names.
struct ContentData {
  // Map order; the last entry is the final level.
  std::vector<std::shared_ptr<Snake::Level>> levels;
  // The recycling plant's display order.
  std::vector<std::shared_ptr<Snake::Decorator>> unlockItems;
  std::vector<std::string> trashSprites;
  std::vector<std::shared_ptr<const Snake::FrameAnimationSet>> animationSets;
  std::vector<CharacterEntry> characters;
  CharacterTypeList characterTypes;
  AchievementRecords achievements;
  // The ground plan of every snake level, by the level's name.
  std::map<std::string, LevelLayout> layouts;

  std::shared_ptr<Snake::Level> FindLevel(const std::string& name) const;
  std::shared_ptr<Snake::Decorator> FindUnlockItem(const std::string& name) const;
  std::shared_ptr<Snake::CharacterType> FindCharacterType(const std::string& name) const;
  const CharacterEntry* FindCharacter(const std::string& name) const;
  const LevelLayout* FindLayout(const std::string& levelName) const;
};

}  // namespace Tidewell::Content
