/*
 * Turns the achievements file into the records of loading.data.achievements, refusing any entry
 * that would clash with another or with saved progress. ReadAchievements makes one
 * AchievementReader and runs the all-stars list, the total and the per-kind medals through it, in
 * that order. The reader remembers names and claim keys across the three, so both must be unique
 * over the whole file. Levels and unlock items must already be in loading.data, because level
 * names are looked up there and the keys they save under are gathered when the reader is built.
 */
#include <map>
#include <set>

#include "content/content_files.h"
#include "game/progress/bonus_level.h"
#include "game/progress/economy.h"
#include "game/progress/saved_progress.h"
#include "game/progress/snake_level.h"
#include "host/format.h"

namespace Tidewell::Content {

namespace {

// Keys the game writes for itself; a claim stored under one would overwrite that progress.
std::set<std::string> ProgressKeys(const ContentData& data) {
  std::set<std::string> keys(Snake::kSettingsKeys.begin(), Snake::kSettingsKeys.end());
  for (int kind = 0; kind < Snake::kTrashKinds; ++kind) {
    keys.insert(Snake::Economy::CurrentKey(Snake::TrashFromIndex(kind)));
    keys.insert(Snake::Economy::TotalKey(Snake::TrashFromIndex(kind)));
  }
  for (const auto& item : data.unlockItems)
    keys.insert(item->UnlockedKey());
  for (const auto& level : data.levels) {
    keys.insert(level->UnlockedKey());
    keys.insert(level->BestTrashCountKey());
    // The stars and completion keys belong to one sort of level each, so the concrete type decides
    // which is added to the keys every level has.
    if (auto* snake = dynamic_cast<const Snake::SnakeLevel*>(level.get())) keys.insert(snake->StarsKey());
    if (auto* bonus = dynamic_cast<const Snake::BonusLevel*>(level.get())) keys.insert(bonus->CompletedKey());
  }
  return keys;
}

class AchievementReader {
 public:
  // The progress keys are collected once, here; a level or unlock item added to the data
  // afterwards would not be guarded against.
  explicit AchievementReader(const ContentData& data) : data_(data), progressKeys_(ProgressKeys(data)) {}

  AllStarsAchievementRecord AllStars(RecordReader& r) {
    AllStarsAchievementRecord a;
    a.name = Claim(r, "name");
    a.title = r.String("title");
    // The record's own default is passed as the fallback, so an entry without the field keeps "{0}
    // of {1}".
    a.format = r.String("format", a.format);
    for (const std::string& name : r.StringSet("levels", false)) {
      auto level = data_.FindLevel(name);
      if (!level) r.Fail("levels", Quoted(name) + " is not a level of " + kLevelsFile);
      auto snake = std::dynamic_pointer_cast<Snake::SnakeLevel>(level);
      // Only snake levels earn stars.
      if (!snake) r.Fail("levels", Quoted(name) + " is a bonus level, not a snake level");
      a.levels.push_back(std::move(snake));
    }
    a.claimKey = ClaimKey(r);
    return a;
  }

  // `kind` is the trash kind a medal counts, or -1 for the total of all kinds.
  ProgressiveAchievementRecord Progressive(RecordReader& r, int kind) {
    ProgressiveAchievementRecord a;
    a.name = Claim(r, "name");
    a.title = r.String("title");
    a.thresholds = r.IntList("levels", 1, INT32_MAX, false);
    // Starts at the second entry, so a single threshold passes. With 10, 50, 50 the third entry
    // fails as "must rise: 50 follows 50".
    for (std::size_t i = 1; i < a.thresholds.size(); ++i) {
      // Claims go in threshold order, so a threshold that does not rise could be claimed out of turn.
      if (a.thresholds[i] <= a.thresholds[i - 1])
        r.Fail("levels", host::Format("must rise: {0} follows {1}", a.thresholds[i], a.thresholds[i - 1]));
    }
    a.format = r.String("format", a.format);
    a.fullFormat = r.String("fullFormat", a.fullFormat);
    if (kind >= 0) {
      // The gold medals found after a run rely on each medal counting what the wallet adds of its kind.
      const Snake::TrashType type = Snake::TrashFromIndex(kind);
      // Read only for a medal; for the total, prefsKey stays empty.
      a.prefsKey = r.String("prefsKey");
      const std::string total = Snake::Economy::TotalKey(type);
      const std::string current = Snake::Economy::CurrentKey(type);
      if (a.prefsKey != total && a.prefsKey != current)
        r.Fail("prefsKey", "must be " + Quoted(total) + " or " + Quoted(current) +
                               ", a counter of its kind " + std::string(Snake::TrashTypeName(type)));
    }
    a.claimKey = ClaimKey(r);
    return a;
  }

 private:
  const std::string& Claim(RecordReader& r, const char* field) {
    // insert reports false for a name already in the set, which also catches a medal named like an
    // all-stars achievement.
    if (!names_.insert(r.Record()).second) r.Fail(field, "is already the name of an earlier achievement");
    return r.Record();
  }

  std::string ClaimKey(RecordReader& r) {
    std::string key = r.String("claimKey");
    if (progressKeys_.count(key)) r.Fail("claimKey", Quoted(key) + " is already a key of the saved progress");
    // emplace leaves an existing entry alone, so on a duplicate `it` points at the earlier claim
    // and its value names the achievement that holds the key.
    auto [it, fresh] = claimKeys_.emplace(key, r.Record());
    if (!fresh) r.Fail("claimKey", Quoted(key) + " is already the claim key of " + Quoted(it->second));
    return key;
  }

  const ContentData& data_;
  std::set<std::string> progressKeys_;
  std::set<std::string> names_;
  std::map<std::string, std::string> claimKeys_;
};

}  // namespace

void ReadAchievements(Loading& loading) {
  const nlohmann::json file = ReadJsonFile((loading.dir / kAchievementsFile).string());
  RecordReader top(kAchievementsFile, "achievements", file);
  AchievementReader reader(loading.data);
  AchievementRecords& out = loading.data.achievements;

  ForEachNamed(kAchievementsFile, "allStars", top.Array("allStars", true),
               [&](RecordReader& r) { out.allStars.push_back(reader.AllStars(r)); });

  // The total is a single object; wrapping it in a one-element array lets it go through the same
  // named-record reading as the lists.
  const nlohmann::json total = nlohmann::json::array({top.Object("totalTrash")});
  ForEachNamed(kAchievementsFile, "totalTrash", total,
               [&](RecordReader& r) { out.totalTrash = reader.Progressive(r, -1); });

  const nlohmann::json& medals = top.Array("byTrashType", false);
  // Medal lists are indexed by trash kind, like every per-kind list of the game.
  if (medals.size() != static_cast<std::size_t>(Snake::kTrashKinds))
    top.Fail("byTrashType",
             host::Format("must hold {0} achievements, one per trash kind in kind order, not {1}",
                          Snake::kTrashKinds, static_cast<int>(medals.size())));
  // Counts along with the records, so the first medal is checked against kind 0, the next against
  // kind 1. The size check above keeps it within the trash kinds.
  int kind = 0;
  ForEachNamed(kAchievementsFile, "byTrashType", medals,
               [&](RecordReader& r) { out.byTrashType.push_back(reader.Progressive(r, kind++)); });
  top.Finish();
}

}  // namespace Tidewell::Content
