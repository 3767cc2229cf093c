#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/content_data.h"
#include "content/record_reader.h"
#include "host/audio.h"

// The readers of the data files, one function per file, sharing what has been read so far. Every
// fault throws a DataError; LoadGameContent turns the first one into the single error line.
namespace Tidewell::Content {

inline constexpr const char* kTrashSpritesFile = "trash_sprites.json";
inline constexpr const char* kAnimationSetsFile = "animation_sets.json";
inline constexpr const char* kUnlockItemsFile = "unlock_items.json";
inline constexpr const char* kCharactersFile = "characters.json";
inline constexpr const char* kCharacterGroupsFile = "character_groups.json";
inline constexpr const char* kLevelsFile = "levels.json";
inline constexpr const char* kAchievementsFile = "achievements.json";

// A level or an unlock item while its files are read. Dependencies stay names until every record is
// known, so a cycle is refused before any record holds on to another.
struct UnlockableNode {
  std::string file;
  std::shared_ptr<Snake::Unlockable> record;
  std::shared_ptr<Snake::Level> level;  // none for an unlock item
  std::vector<std::string> dependencies;
  std::vector<std::string> completionDependencies;
};

struct Loading {
  std::filesystem::path dir;
  ContentData data;
  // Unlock items first, then levels, in file order.
  std::vector<UnlockableNode> unlockables;
  std::map<std::string, std::size_t> unlockableIndex;
  // Levels share music tracks; one clip per name.
  std::map<std::string, host::ClipRef> clips;
};

inline std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// Reads a file holding a list of records, each named by its "name" field, unique within the file.
void ForEachRecord(const Loading& loading, const char* file, const std::function<void(RecordReader&)>& read);
// The same for a list nested in another record; `label` stands for a record that has no usable name.
void ForEachNamed(const std::string& file, const std::string& label, const nlohmann::json& list,
                  const std::function<void(RecordReader&)>& read);

void ReadTrashSprites(Loading& loading);
void ReadAnimationSets(Loading& loading);
void ReadUnlockItems(Loading& loading);
void ReadCharacters(Loading& loading);
void ReadCharacterGroups(Loading& loading);
void ReadLevels(Loading& loading);
// Checks every dependency names a record, refuses cycles, then links the records to each other.
void LinkUnlockables(Loading& loading);
void ReadAchievements(Loading& loading);

// Reads the unlockable fields every level and unlock item has, and registers the record under its name.
void ReadUnlockable(Loading& loading, RecordReader& r, std::shared_ptr<Snake::Unlockable> record,
                    std::shared_ptr<Snake::Level> level);

}  // namespace Tidewell::Content
