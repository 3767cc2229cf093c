#pragma once

#include "content/content_data.h"
#include "content/scenes/level_interface.h"
#include "game/achievements/progressive_achievement.h"
#include "game/flow/snake_level_controller.h"
#include "game/screens/level_view.h"
#include "game/screens/recycling_plant.h"
#include "game/screens/ui.h"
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
// The settings panel the start screen shows while no name is stored, and its name input.
inline constexpr const char* kStartSettings = "StartScreen/Settings";
inline constexpr const char* kStartNameInput = "StartScreen/Settings/Name/Input";
inline constexpr const char* kStartOpenSettings = "StartScreen/OpenSettings";
// Development only: fills the wallet.
inline constexpr const char* kStartAddTrash = "StartScreen/AddTrash";
inline constexpr const char* kSettingsScreen = "SettingsScreen";
inline constexpr const char* kSettingsPanel = "SettingsScreen/Settings";
inline constexpr const char* kSettingsBack = "SettingsScreen/Back";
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
  // The map's content, on a canvas of its own below the shell's.
  Snake::MapScale* map = nullptr;
  Snake::RecyclingPlant* plant = nullptr;
  LevelInterface level;
  Snake::SnakeLevelController* snakeController = nullptr;
};

// The menu's canvas with the shell and every screen, popup and level controller it runs, wired as the
// shell expects: the welcome page, the start screen with its settings panel, the level map, the
// settings screen, the loading screen, the level interface, the results screen with its popups, and the
// binding that starts the ads service. `devControls` adds the start screen's wallet filler.
MainInterface BuildMainInterface(host::Scene& scene, const ContentData& data,
                                 const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals,
                                 bool devControls = false);

// The map's view of `level` while the map screen shows, else none. The views are the map's, not the
// shell's: they are rebuilt each time the map is shown and all share the template's name.
Snake::LevelView* FindLevelView(const Snake::UI& ui, const Snake::Level& level);

}  // namespace Tidewell::Content
