#pragma once

#include "content/content_data.h"
#include "game/achievements/achievements_controller.h"
#include "game/progress/economy.h"
#include "host/object.h"

namespace Tidewell::Content {

// Builds the achievements as components: an "Achievements" object under `parent` with the controller,
// and below it one object per achievement, named after it, all-stars ones first, then the total, then the
// medals in kind order. The screen that shows them attaches its bars and marks to these.
Snake::AchievementsController& BuildAchievements(const AchievementRecords& records, host::Object& parent);

// Hands the records to the economy: levels in map order, unlock items in display order and the trash
// sprites replace whatever it held. An economy without an achievements controller gets one built under
// its own object; one that has a controller keeps it.
void FillEconomy(const ContentData& data, Snake::Economy& economy);

}  // namespace Tidewell::Content
