#pragma once

#include <string>
#include <vector>

#include "content/scenes/interface_kit.h"
#include "game/achievements/progressive_achievement.h"
#include "game/screens/bonus_game_over.h"
#include "game/screens/economy_view.h"
#include "game/screens/medal_popup.h"
#include "game/screens/snake_game_over.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/scene.h"

namespace Tidewell::Content {

// The results screen of a snake run: time, trash per kind (crediting the wallet), total, best, stars and
// their thresholds, the rewarded-video button, and play again, exit and share.
Snake::SnakeGameOver& BuildResultsScreen(host::Object& canvas, const InterfaceKit& kit,
                                         const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals);

// The results of a bonus game: the points per kind (crediting the wallet), total and best; no stars and
// no video, and play again, exit and share.
Snake::BonusGameOver& BuildBonusResultsScreen(
    host::Object& canvas, const InterfaceKit& kit,
    const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals);

// The popups the level flow opens over the level: each closes on its own button.
Snake::MedalPopup& BuildGoldMedalPopup(host::Object& canvas, const InterfaceKit& kit);
host::Object& BuildBestScorePopup(host::Object& canvas, const InterfaceKit& kit);
host::Object& BuildToxicNotice(host::Object& canvas, const InterfaceKit& kit);

// A card in the middle of the screen, over a veil that keeps presses off what lies under it, with a
// title, a message and a button that closes it. Built inactive.
host::Object& MessageCard(host::Object& canvas, const InterfaceKit& kit, std::string name,
                          const std::string& title, const std::string& message, const std::string& close);

// The small name tag a trash counter shows when tapped.
host::Template TrashNameTag(InterfaceKit kit);

// A row of the seven trash counters over the fractions `min` to `max` of `parent`, each counter with its
// name tag; `medals` are the per-kind medals a results screen reports.
Snake::EconomyView& BuildTrashCounters(host::Object& parent, const InterfaceKit& kit, host::Vec2 min,
                                       host::Vec2 max,
                                       const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals);

}  // namespace Tidewell::Content
