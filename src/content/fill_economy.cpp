/*
 * Hands loaded content to the running game: the economy receives the level, unlock item and sprite
 * lists, and the achievement records become components in the object tree. FillEconomy calls
 * BuildAchievements only when the economy has no controller, so filling again renews the lists but
 * leaves existing achievements as they are.
 */
#include "content/fill_economy.h"

#include "host/engine.h"

namespace Tidewell::Content {

namespace {

void Configure(Snake::ProgressiveAchievement& a, const ProgressiveAchievementRecord& record) {
  // Cleared first so that no earlier steps stay in front of the record's thresholds. Each new step
  // gets its threshold only; its other members start empty.
  a.levels.clear();
  for (int value : record.thresholds)
    a.levels.push_back(Snake::AchievementLevel{value, {}, {}, {}});
  a.format = record.format;
  a.fullFormat = record.fullFormat;
  a.prefsKey = record.prefsKey;
  a.claimKey = record.claimKey;
}

}  // namespace

Snake::AchievementsController& BuildAchievements(const AchievementRecords& records, host::Object& parent) {
  // Set inside the build callback and dereferenced after it, so Build has to run the callback
  // before it returns.
  Snake::AchievementsController* controller = nullptr;
  // One build, so no achievement draws itself before its thresholds and keys are in place.
  parent.GetEngine().Build([&] {
    host::Object& root = parent.CreateChild("Achievements");
    controller = &root.AddComponent<Snake::AchievementsController>();
    for (const AllStarsAchievementRecord& record : records.allStars) {
      auto& a = root.CreateChild(record.name).AddComponent<Snake::AllStarsAchievement>();
      a.format = record.format;
      a.levels = record.levels;
      a.claimKey = record.claimKey;
      controller->allStars.push_back(a);
    }
    auto& total = root.CreateChild(records.totalTrash.name).AddComponent<Snake::TotalTrashAchievement>();
    Configure(total, records.totalTrash);
    controller->totalTrash = total;
    for (const ProgressiveAchievementRecord& record : records.byTrashType) {
      auto& medal = root.CreateChild(record.name).AddComponent<Snake::ProgressiveAchievement>();
      Configure(medal, record);
      controller->byTrashType.push_back(medal);
    }
  });
  return *controller;
}

void FillEconomy(const ContentData& data, Snake::Economy& economy) {
  economy.Levels = data.levels;
  economy.UnlockItems = data.unlockItems;
  economy.trashSprites = data.trashSprites;
  if (!economy.achievementsController)
    economy.achievementsController = BuildAchievements(data.achievements, economy.GetObject());
}

}  // namespace Tidewell::Content
