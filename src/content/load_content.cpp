#include "content/load_content.h"

#include <algorithm>
#include <set>

#include "content/content_files.h"
#include "game/progress/decorator.h"

namespace Tidewell::Content {

namespace {
template <class List>
auto FindNamed(const List& list, const std::string& name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r->Name() == name; });
  return it == list.end() ? nullptr : *it;
}

// The records the game finds by a name of its own rather than through another record's link. Content
// without one would load and quietly lose what it does: without the container, toxic trash stays
// deadly for ever. The game's scenes are its own and need no record.
void CheckRecordsTheGameLooksUp(Loading& loading) {
  if (!loading.data.FindUnlockItem(Snake::kToxicWasteContainer))
    throw DataError(std::string(kUnlockItemsFile) + ": holds no record " +
                    Quoted(Snake::kToxicWasteContainer) +
                    ": the game looks up the toxic waste container by that name");
}
}  // namespace

CharacterTypeList& CharacterTypeList::operator=(CharacterTypeList&& other) noexcept {
  if (this != &other) {
    Release();
    std::vector<std::shared_ptr<Snake::CharacterType>>::operator=(std::move(other));
  }
  return *this;
}

CharacterTypeList::~CharacterTypeList() {
  Release();
}

void CharacterTypeList::Release() {
  for (const auto& group : *this) {
    for (Snake::CharacterTemplate& character : group->Characters)
      character.UnlockedBy.reset();
  }
  clear();
}

std::shared_ptr<Snake::Level> ContentData::FindLevel(const std::string& name) const {
  return FindNamed(levels, name);
}
std::shared_ptr<Snake::Decorator> ContentData::FindUnlockItem(const std::string& name) const {
  return FindNamed(unlockItems, name);
}
std::shared_ptr<Snake::CharacterType> ContentData::FindCharacterType(const std::string& name) const {
  return FindNamed(characterTypes, name);
}
const CharacterEntry* ContentData::FindCharacter(const std::string& name) const {
  auto it = std::find_if(characters.begin(), characters.end(),
                         [&](const CharacterEntry& c) { return c.name == name; });
  return it == characters.end() ? nullptr : &*it;
}

const LevelLayout* ContentData::FindLayout(const std::string& levelName) const {
  auto it = layouts.find(levelName);
  return it == layouts.end() ? nullptr : &it->second;
}

void ForEachNamed(const std::string& file, const std::string& label, const nlohmann::json& list,
                  const std::function<void(RecordReader&)>& read) {
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& value = list[i];
    // Until the name is known the record is named by its place, so a fault in the name itself can
    // still be found.
    std::string name = (label.empty() ? "#" : label + " #") + std::to_string(i + 1);
    if (value.is_object()) {
      auto it = value.find("name");
      if (it != value.end() && it->is_string() && !it->get<std::string>().empty())
        name = it->get<std::string>();
    }
    RecordReader r(file, name, value);
    r.String("name");
    if (!seen.insert(name).second) r.Fail("name", "is already the name of an earlier record");
    try {
      read(r);
    } catch (const nlohmann::json::exception& e) {
      // The readers check every type before they convert, so this is a fault of ours; it still names
      // where it came from instead of stopping the program.
      r.Fail("", std::string("cannot be read: ") + e.what());
    }
    r.Finish();
  }
}

void ForEachRecord(const Loading& loading, const char* file, const std::function<void(RecordReader&)>& read) {
  const nlohmann::json list = ReadJsonFile((loading.dir / file).string());
  if (!list.is_array()) throw DataError(std::string(file) + ": must be a list of records");
  ForEachNamed(file, "", list, read);
}

bool LoadGameContent(const std::filesystem::path& dataDir, ContentData& out, host::Log& log) {
  Loading loading;
  loading.dir = dataDir;
  const char* file = "";
  auto read = [&](const char* f, void (*reader)(Loading&)) {
    file = f;
    reader(loading);
  };
  try {
    // Each file only refers to the ones read before it, except the dependencies between levels and
    // unlock items, which are linked once both are read.
    read(kTrashSpritesFile, ReadTrashSprites);
    read(kAnimationSetsFile, ReadAnimationSets);
    read(kUnlockItemsFile, ReadUnlockItems);
    read(kCharactersFile, ReadCharacters);
    read(kCharacterGroupsFile, ReadCharacterGroups);
    read(kLevelsFile, ReadLevels);
    read(kLevelsFile, LinkUnlockables);
    read(kAchievementsFile, ReadAchievements);
    read(kUnlockItemsFile, CheckRecordsTheGameLooksUp);
  } catch (const DataError& e) {
    log.Error(e.what());
    return false;
  } catch (const std::exception& e) {
    // Whatever else a library throws on content still ends the load with one line naming the file.
    log.Error(std::string(file) + ": cannot be read (" + e.what() + ")");
    return false;
  }
  out = std::move(loading.data);
  return true;
}

}  // namespace Tidewell::Content
