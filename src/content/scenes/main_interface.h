#pragma once

#include "content/content_data.h"
#include "content/scenes/level_interface.h"
#include "game/achievements/achievements_controller.h"
#include "game/bonus/bonus_level_controller.h"
#include "game/flow/snake_level_controller.h"
#include "game/screens/level_view.h"
#include "game/screens/recycling_plant.h"
#include "game/shell/ui.h"
#include "host/scene.h"

namespace Tidewell::Content {

// Where the parts of the menu interface sit under the shell's object, for whoever drives it from outside
// (the runner, the tests).
namespace MainPaths {
inline constexpr const char* kWelcomePage = "WelcomePage";
inline constexpr const char* kWelcomeClose = "WelcomePage/Card/Close";
inline constexpr const char* kStartScreen = "StartScreen";
// Leaves the start screen for the map; it waits for a player name.
inline constexpr const char* kStartContinue = "StartScreen/Continue";
inline constexpr const char* kStartNameNeeded = "StartScreen/NameNeeded/Text";
// The settings panel the start screen shows while no name is stored, and its name input.
inline constexpr const char* kStartSettings = "StartScreen/Settings";
inline constexpr const char* kStartNameInput = "StartScreen/Settings/Name/Input";
inline constexpr const char* kStartOpenSettings = "StartScreen/OpenSettings";
// Development only: fills the wallet.
inline constexpr const char* kStartAddTrash = "StartScreen/AddTrash";
inline constexpr const char* kSettingsScreen = "SettingsScreen";
inline constexpr const char* kSettingsPanel = "SettingsScreen/Settings";
inline constexpr const char* kSettingsBack = "SettingsScreen/Back";
// Sets the saved progress back to a first launch, once its popup is confirmed.
inline constexpr const char* kSettingsReset = "SettingsScreen/ResetProgress";
inline constexpr const char* kResetPopup = "SettingsScreen/ResetProgressPopup";
inline constexpr const char* kResetCancel = "SettingsScreen/ResetProgressPopup/Card/Cancel";
inline constexpr const char* kResetConfirm = "SettingsScreen/ResetProgressPopup/Card/Confirm";
inline constexpr const char* kMapScreen = "MapScreen";
inline constexpr const char* kMapZoomIn = "MapScreen/ZoomIn";
inline constexpr const char* kMapZoomOut = "MapScreen/ZoomOut";
inline constexpr const char* kMapBack = "MapScreen/Back";
inline constexpr const char* kMapSettings = "MapScreen/Settings";
inline constexpr const char* kMapPlayerName = "MapScreen/PlayerName";
// The recycling plant, reached from the map.
inline constexpr const char* kMapPlant = "MapScreen/Plant";
inline constexpr const char* kMapPlantAvailable = "MapScreen/Plant/Available";
inline constexpr const char* kMapPlantGlow = "MapScreen/PlantGlow";
inline constexpr const char* kPlantScreen = "PlantScreen";
inline constexpr const char* kPlantRows = "PlantScreen/List/Rows";
inline constexpr const char* kPlantBack = "PlantScreen/Back";
inline constexpr const char* kUnlockDescription = "UnlockDescription";
inline constexpr const char* kUnlockDescriptionClose = "UnlockDescription/Card/Close";
inline constexpr const char* kToxicWastePopup = "ToxicWastePopup";
inline constexpr const char* kToxicWasteClose = "ToxicWastePopup/Card/Close";
// The achievements, reached from the map and from the start screen; each control carries the mark that
// shows while something can be claimed.
inline constexpr const char* kMapAchievements = "MapScreen/Achievements";
inline constexpr const char* kMapAchievementsAvailable = "MapScreen/Achievements/Available";
inline constexpr const char* kStartAchievements = "StartScreen/Achievements";
inline constexpr const char* kStartAchievementsAvailable = "StartScreen/Achievements/Available";
inline constexpr const char* kAchievementsScreen = "AchievementsScreen";
// The list that scrolls the rows.
inline constexpr const char* kAchievementsList = "AchievementsScreen/List";
// One row per achievement under it, named after the achievement ("Medal.Paper"); each row holds its
// "ProgressBar", "Progress" text, and per threshold i "Hint<i>", "Claimed<i>" and "Achieved<i>" with
// that threshold's "Claim" control.
inline constexpr const char* kAchievementRows = "AchievementsScreen/List/Achievements";
inline constexpr const char* kAchievementsBack = "AchievementsScreen/Back";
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
inline constexpr const char* kBonusUI = "BonusUI";
inline constexpr const char* kBonusTimer = "BonusUI/TimerBand/Timer";
inline constexpr const char* kBonusMultiplier = "BonusUI/MultiplierBand/Multiplier";
inline constexpr const char* kBonusPause = "BonusUI/Pause";
inline constexpr const char* kBonusPausePanel = "BonusUI/PausePanel";
inline constexpr const char* kMonsterMania = "MonsterManiaPopup";
inline constexpr const char* kMonsterManiaMessage = "MonsterManiaPopup/Card/Message";
inline constexpr const char* kMonsterManiaClose = "MonsterManiaPopup/Card/Close";
inline constexpr const char* kBonusResults = "BonusResults";
inline constexpr const char* kBonusPlayAgain = "BonusResults/PlayAgain";
inline constexpr const char* kBonusExit = "BonusResults/Exit";
inline constexpr const char* kToxicNotice = "ToxicNotice";
inline constexpr const char* kToxicClose = "ToxicNotice/Card/Close";
}  // namespace MainPaths

struct MainInterface {
  Snake::UI* ui = nullptr;
  // The map's content, on a canvas of its own below the shell's.
  Snake::MapScale* map = nullptr;
  Snake::RecyclingPlant* plant = nullptr;
  LevelInterface level;
  Snake::SnakeLevelController* snakeController = nullptr;
  // The achievements live on their screen; the economy is to clear their claims on a progress reset.
  Snake::AchievementsController* achievements = nullptr;
  Snake::BonusLevelController* bonusController = nullptr;
};

// The menu's canvas with the shell and every screen, popup and level controller it runs, wired as the
// shell expects: the welcome page, the start screen with its settings panel, the level map, the
// settings screen, the loading screen, the level interface, the results screen with its popups, and the
// binding that starts the ads service, and the achievements screen with every achievement of the content.
// `devControls` adds the start screen's wallet filler.
MainInterface BuildMainInterface(host::Scene& scene, const ContentData& data, bool devControls = false);

// The map's view of `level` while the map screen shows, else none. The views are the map's, not the
// shell's: they are rebuilt each time the map is shown and all share the template's name.
Snake::LevelView* FindLevelView(const Snake::UI& ui, const Snake::Level& level);

}  // namespace Tidewell::Content
