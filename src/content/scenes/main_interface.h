#pragma once

#include "content/content_data.h"
#include "content/scenes/level_interface.h"
#include "game/achievements/progressive_achievement.h"
#include "game/flow/snake_level_controller.h"
#include "game/screens/ui.h"
#include "host/scene.h"

namespace Tidewell::Content {

// Where the parts of the menu interface sit under the shell's object, for whoever drives it from outside
// (the runner, the tests).
namespace MainPaths {
inline constexpr const char* kWelcomePage = "WelcomePage";
inline constexpr const char* kWelcomeClose = "WelcomePage/Card/Close";
inline constexpr const char* kStartScreen = "StartScreen";
inline constexpr const char* kStartPlay = "StartScreen/Play";
inline constexpr const char* kLevelList = "LevelList";
inline constexpr const char* kLoadingScreen = "LoadingScreen";
inline constexpr const char* kLevelUI = "LevelUI";
inline constexpr const char* kPause = "LevelUI/Pause";
inline constexpr const char* kPausePanel = "LevelUI/PausePanel";
inline constexpr const char* kResults = "Results";
inline constexpr const char* kRewardVideo = "Results/RewardVideo";
inline constexpr const char* kPlayAgain = "Results/PlayAgain";
inline constexpr const char* kExit = "Results/Exit";
inline constexpr const char* kGoldMedalPopup = "GoldMedalPopup";
inline constexpr const char* kGoldMedalClose = "GoldMedalPopup/Card/Close";
inline constexpr const char* kBestScorePopup = "BestScorePopup";
inline constexpr const char* kBestScoreClose = "BestScorePopup/Card/Close";
inline constexpr const char* kToxicNotice = "ToxicNotice";
inline constexpr const char* kToxicClose = "ToxicNotice/Card/Close";
}  // namespace MainPaths

struct MainInterface {
  Snake::UI* ui = nullptr;
  LevelInterface level;
  Snake::SnakeLevelController* snakeController = nullptr;
};

// The menu's canvas with the shell and every screen, popup and level controller it runs, wired as the
// shell expects: the welcome page, the start screen, the level list, the loading screen, the level
// interface, the results screen with its popups, and the binding that starts the ads service.
MainInterface BuildMainInterface(host::Scene& scene, const ContentData& data,
                                 const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals);

}  // namespace Tidewell::Content
