#pragma once

#include <vector>

#include "content/scenes/interface_kit.h"
#include "game/achievements/progressive_achievement.h"
#include "game/flow/snake_game_over.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Content {

// The results screen of a snake run: time, trash per kind (crediting the wallet), total, best, stars and
// their thresholds, the rewarded-video button, and play again, exit and share.
Snake::SnakeGameOver& BuildResultsScreen(host::Object& canvas, const InterfaceKit& kit,
                                         const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals);

// The popups the level flow opens over the level: each closes on its own button.
Snake::MedalPopup& BuildGoldMedalPopup(host::Object& canvas, const InterfaceKit& kit);
host::Object& BuildBestScorePopup(host::Object& canvas, const InterfaceKit& kit);
host::Object& BuildToxicNotice(host::Object& canvas, const InterfaceKit& kit);

// The display names of the kinds, in kind order, as the medal popup says them.
const std::vector<std::string>& TrashDisplayNames();

}  // namespace Tidewell::Content
