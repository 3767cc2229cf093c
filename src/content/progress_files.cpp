#include <algorithm>

#include "content/content_files.h"
#include "content/music_tracks.h"
#include "content/scenes/game_scenes.h"
#include "game/progress/bonus_level.h"
#include "game/progress/snake_level.h"
#include "host/format.h"

namespace Tidewell::Content {

namespace {

std::string KindLabel(int kind) {
  return host::Format("{0} ({1})", kind, Snake::TrashTypeName(Snake::TrashFromIndex(kind)));
}

bool HasSpriteOfKind(const std::vector<std::string>& sprites, int kind) {
  return std::any_of(sprites.begin(), sprites.end(),
                     [kind](const std::string& s) { return s[0] == static_cast<char>('0' + kind); });
}

// A level's scene is loaded by its name; a name shared with another level or with one of the game's own
// scenes would load the wrong arena, or replace the menu.
void CheckSceneName(const Loading& loading, RecordReader& r, const std::string& scene) {
  for (const char* own : kBuiltInScenes) {
    if (scene == own) r.Fail("SceneName", Quoted(scene) + " is the name of one of the game's own scenes");
  }
  for (const auto& other : loading.data.levels) {
    if (other->SceneName == scene)
      r.Fail("SceneName", Quoted(scene) + " is already the scene of level " + Quoted(other->Name()));
  }
}

// What a value must not exceed, named by the field that bounds it.
void NotAbove(RecordReader& r, const char* field, int value, const char* boundField, int bound) {
  if (value > bound) r.Fail(field, host::Format("{0} is above {1} {2}", value, boundField, bound));
}

// The fields every level has, in the order a level declares them.
void ReadLevelFields(Loading& loading, RecordReader& r, Snake::Level& level) {
  const std::string music = r.String("music", std::string{});
  if (!music.empty()) {
    // A looping clip of length 0 never sounds, so a track the game cannot play is refused here.
    const std::optional<float> seconds = LevelMusicSeconds(music);
    if (!seconds) r.Fail("music", Quoted(music) + " is not a music track: one of " + LevelMusicNames());
    host::ClipRef& clip = loading.clips[music];
    if (!clip) clip = std::make_shared<host::AudioClip>(host::AudioClip{music, *seconds, ""});
    level.music = clip;
  }
  level.ShowAds = r.Bool("ShowAds", true);
  level.Title = r.String("Title");
  level.SceneName = r.String("SceneName");
  CheckSceneName(loading, r, level.SceneName);
  level.Icon = r.String("Icon", std::string{});
  for (int kind : r.IntList("TrashTypes", 0, Snake::kTrashKinds - 1, false)) {
    // A kind without a picture could never be spawned: the sprite lookup would have nothing to pick.
    if (!HasSpriteOfKind(loading.data.trashSprites, kind))
      r.Fail("TrashTypes", "kind " + KindLabel(kind) + " has no trash sprite in " + kTrashSpritesFile);
    level.TrashTypes.push_back(Snake::TrashFromIndex(kind));
  }
  level.preSpawnedTrash = r.Int("preSpawnedTrash", 30, 0, 100);
  level.maxTrash = r.Int("maxTrash", 50, 0, 100);
  // The field is only topped up to the maximum, so a start above it could never be kept up.
  NotAbove(r, "preSpawnedTrash", level.preSpawnedTrash, "maxTrash", level.maxTrash);
  level.trashSpawnCooldown = r.Float("trashSpawnCooldown", 3.0f, 0, 600);
  level.monstersSpeed = r.Float("monstersSpeed", 1.0f, 0, 10);
}

void ReadSnakeFields(Loading& loading, RecordReader& r, Snake::SnakeLevel& level) {
  level.startMonsterCount = r.Int("startMonsterCount", 5, 0, 1000);
  level.maxMonsterCount = r.Int("maxMonsterCount", 15, 0, 1000);
  level.monsterSpawnCooldown = r.Float("monsterSpawnCooldown", 3.0f, 0, 600);
  level.monsterTrash = r.Int("monsterTrash", 4, 0, 1000);
  NotAbove(r, "startMonsterCount", level.startMonsterCount, "maxMonsterCount", level.maxMonsterCount);
  // Trash comes from the field's stock and from the monsters' drops; without either a run could only
  // end at zero.
  if (level.maxTrash == 0 && (level.monsterTrash == 0 || level.maxMonsterCount == 0))
    r.Fail("maxTrash",
           "leaves nothing to collect: no trash on the field (preSpawnedTrash and maxTrash 0) "
           "and none dropped by monsters (monsterTrash or maxMonsterCount 0)");
  const std::string group = r.String("characterType");
  level.characterType = loading.data.FindCharacterType(group);
  if (!level.characterType)
    r.Fail("characterType", Quoted(group) + " is not a character group of " + kCharacterGroupsFile);
  // A hero that cannot move would end every run where it starts.
  level.heroSpeed = r.Float("heroSpeed", 1.0f, 0.1f, 10);
  // Required although the record has a default: thresholds of all zeros give three stars to any run.
  level.minStarTrash = r.IntList("minStarTrash", 0, INT32_MAX, false);
  if (level.minStarTrash.size() != 3)
    r.Fail("minStarTrash", host::Format("must hold 3 totals, for one, two and three stars, not {0}",
                                        static_cast<int>(level.minStarTrash.size())));
  if (level.minStarTrash[0] == 0)
    r.Fail("minStarTrash", "must begin above 0: a star for a total of 0 is a star for nothing");
  // Two equal thresholds hand out two stars at once, and the second one is never earned on its own.
  for (std::size_t i = 1; i < level.minStarTrash.size(); ++i) {
    if (level.minStarTrash[i] <= level.minStarTrash[i - 1])
      r.Fail("minStarTrash",
             host::Format("must rise: {0} follows {1}", level.minStarTrash[i], level.minStarTrash[i - 1]));
  }
  loading.data.layouts[level.Name()] = ReadLevelLayout(r);
}

void ReadBonusFields(RecordReader& r, Snake::BonusLevel& level) {
  level.monsterManiaLocation = r.String("monsterManiaLocation");
  level.timeLimit = r.Int("timeLimit", 60, 1, 3600);
}

}  // namespace

void ReadUnlockable(Loading& loading, RecordReader& r, std::shared_ptr<Snake::Unlockable> record,
                    std::shared_ptr<Snake::Level> level) {
  // Levels and unlock items share the store's key space and each other's dependency lists.
  if (auto it = loading.unlockableIndex.find(r.Record()); it != loading.unlockableIndex.end())
    r.Fail("name", "is already the name of a record in " + loading.unlockables[it->second].file);
  record->AlwaysUnlocked = r.Bool("AlwaysUnlocked", false);
  UnlockableNode node;
  node.file = r.File();
  node.dependencies = r.StringSet("Dependencies", true, std::vector<std::string>{});
  node.completionDependencies = r.StringSet("CompletionDependencies", true, std::vector<std::string>{});
  node.record = std::move(record);
  node.level = std::move(level);
  loading.unlockableIndex[r.Record()] = loading.unlockables.size();
  loading.unlockables.push_back(std::move(node));
}

void ReadTrashSprites(Loading& loading) {
  ForEachRecord(loading, kTrashSpritesFile, [&](RecordReader& r) {
    const int kind = r.Int("kind", std::nullopt, 0, Snake::kTrashKinds - 1);
    // The game reads a trash item's kind back from the first character of its sprite's name.
    if (r.Record()[0] != static_cast<char>('0' + kind))
      r.Fail("name", "must begin with " + host::Format("{0}", kind) + ", the digit of its kind " +
                         std::string(Snake::TrashTypeName(Snake::TrashFromIndex(kind))));
    loading.data.trashSprites.push_back(r.Record());
  });
}

void ReadUnlockItems(Loading& loading) {
  ForEachRecord(loading, kUnlockItemsFile, [&](RecordReader& r) {
    auto item = std::make_shared<Snake::Decorator>(r.Record());
    ReadUnlockable(loading, r, item, nullptr);
    item->HiddenWhileDependencyIsLocked = r.Bool("HiddenWhileDependencyIsLocked", false);
    item->RecycleTitle = r.String("RecycleTitle");
    item->RecycleIcon = r.String("RecycleIcon", std::string{});
    if (r.Has("Cost")) {
      item->Cost = r.IntList("Cost", 0, INT32_MAX, false);
      // Entries past the last kind compare with wallet entries nothing fills: the item could never be
      // afforded.
      if (item->Cost.size() != static_cast<std::size_t>(Snake::kTrashKinds))
        r.Fail("Cost", host::Format("must hold {0} amounts, one per trash kind, not {1}", Snake::kTrashKinds,
                                    static_cast<int>(item->Cost.size())));
    }
    loading.data.unlockItems.push_back(std::move(item));
  });
}

void ReadLevels(Loading& loading) {
  ForEachRecord(loading, kLevelsFile, [&](RecordReader& r) {
    const std::string kind = r.String("kind");
    std::shared_ptr<Snake::Level> level;
    if (kind == "snake") {
      level = std::make_shared<Snake::SnakeLevel>(r.Record());
    } else if (kind == "bonus") {
      level = std::make_shared<Snake::BonusLevel>(r.Record());
    } else {
      r.Fail("kind", "must be \"snake\" or \"bonus\", not " + Quoted(kind));
    }
    ReadUnlockable(loading, r, level, level);
    ReadLevelFields(loading, r, *level);
    if (auto* snake = dynamic_cast<Snake::SnakeLevel*>(level.get())) ReadSnakeFields(loading, r, *snake);
    if (auto* bonus = dynamic_cast<Snake::BonusLevel*>(level.get())) ReadBonusFields(r, *bonus);
    loading.data.levels.push_back(std::move(level));
  });
}

}  // namespace Tidewell::Content
