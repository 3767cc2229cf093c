// The progress reset popup: cancel changes nothing, confirming starts over with the settings kept.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/scenes/main_flow_fixture.h"
#include "content/scenes/settings_panel.h"
#include "game/input/input_manager.h"
#include "game/progress/bonus_level.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "game/screens/settings.h"

namespace main_flow {
namespace {

// The progress reset on the settings screen, behind the popup that asks first.
class ProgressResetFlow : public MainFlow {
 protected:
  // Every key of the saved progress the shipped content names, each with a value a player could have.
  std::map<std::string, int> ProgressKeys() {
    std::map<std::string, int> keys;
    const auto& data = *Shipped();
    for (const auto& level : data.levels) {
      keys[level->BestTrashCountKey()] = 40;
      if (auto snake = std::dynamic_pointer_cast<Snake::SnakeLevel>(level)) keys[snake->StarsKey()] = 3;
      if (auto bonus = std::dynamic_pointer_cast<Snake::BonusLevel>(level)) keys[bonus->CompletedKey()] = 1;
    }
    for (const auto& item : data.unlockItems)
      keys[item->UnlockedKey()] = 1;
    for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k) {
      keys[Snake::Economy::CurrentKey(Tidewell::Snake::TrashFromIndex(k))] = 70;
      keys[Snake::Economy::TotalKey(Tidewell::Snake::TrashFromIndex(k))] = 300;
    }
    for (const auto& a : data.achievements.allStars)
      keys[a.claimKey] = 1;
    keys[data.achievements.totalTrash.claimKey] = 2;
    for (const auto& a : data.achievements.byTrashType)
      keys[a.claimKey] = 1;
    return keys;
  }
  void StoreProgressAndSettings() {
    for (const auto& [key, value] : ProgressKeys())
      engine().GetPrefs().SetInt(key, value);
    engine().GetPrefs().SetString(Snake::Settings::PlayerNameKey, "Tester");
    engine().GetPrefs().SetInt("InputStyle", 2);
    engine().GetPrefs().SetInt("SoundOn", 0);
    engine().GetPrefs().SetInt("MusicOn", 0);
  }
  void ExpectSettingsKept() {
    host::Prefs& prefs = engine().GetPrefs();
    EXPECT_EQ(prefs.GetString(Snake::Settings::PlayerNameKey, ""), "Tester");
    EXPECT_EQ(prefs.GetInt("InputStyle", 0), 2);
    EXPECT_EQ(prefs.GetInt("SoundOn", 1), 0);
    EXPECT_EQ(prefs.GetInt("MusicOn", 1), 0);
  }
  // With progress and settings stored, from the start of the app to the popup.
  void StartOnResetPopup() {
    StoreProgressAndSettings();
    StartApp();
    ToMap();
    Click(Paths::kMapSettings);
    ASSERT_EQ(Shell().CurrentScreen(), &At(Paths::kSettingsScreen));
    EXPECT_FALSE(Shown(Paths::kResetPopup));
    Click(Paths::kSettingsReset);
    ASSERT_TRUE(Shown(Paths::kResetPopup));
    EXPECT_EQ(TextAt(std::string(Paths::kResetPopup) + "/Card/Title"), "<b>Reset all progress?</b>");
  }
};

TEST_F(ProgressResetFlow, CancelClosesThePopupAndChangesNothing) {
  StartOnResetPopup();
  const host::Ref<Snake::UI> shell = Shell();
  // The popup's veil takes a press meant for the screen under it.
  Click(Paths::kSettingsBack);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kSettingsScreen));
  Click(Paths::kResetCancel);
  Frame();
  EXPECT_FALSE(Shown(Paths::kResetPopup));
  EXPECT_EQ(shell.Get(), &Shell()) << "no reload";
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kSettingsScreen));
  for (const auto& [key, value] : ProgressKeys())
    EXPECT_EQ(engine().GetPrefs().GetInt(key, 0), value) << key;
  ExpectSettingsKept();
  Click(Paths::kSettingsBack);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kMapScreen));
}

TEST_F(ProgressResetFlow, ConfirmingSetsTheProgressBackAndStartsOverOnTheStartScreenWithTheSettingsKept) {
  StartOnResetPopup();
  const host::Ref<Snake::UI> shell = Shell();
  Click(Paths::kResetConfirm);
  ASSERT_TRUE(FramesUntil([&] { return !shell && Snake::UI::Instance(); }, 5)) << "Main is loaded anew";
  Frame();

  for (const auto& [key, value] : ProgressKeys())
    EXPECT_EQ(engine().GetPrefs().GetInt(key, -1), 0) << key;
  // The claims the next reset clears are those the player sees.
  EXPECT_TRUE(Snake::Economy::Instance()->achievementsController->GetObject().IsChildOf(
      At(Paths::kAchievementsScreen)));
  ExpectSettingsKept();
  EXPECT_EQ(Snake::InputManager::Instance()->InputStyle(), Snake::InputStyle::Joystick);

  EXPECT_TRUE(Shown(Paths::kWelcomePage));
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kStartScreen));
  EXPECT_EQ(Shell().HistorySize(), 0u);
  EXPECT_FALSE(Shown(Paths::kStartSettings)) << "the name is kept, so nothing is asked";
  EXPECT_FALSE(Shown(Paths::kStartAchievementsAvailable)) << "every claim and counter starts again";

  // The map shows a first launch's progress.
  ToMap();
  EXPECT_TRUE(ViewOf("Beach")->playButton->GetObject().ActiveSelf());
  EXPECT_FALSE(ViewOf("Park")->playButton->GetObject().ActiveSelf()) << "the beach has no star any more";
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0) << "the new economy and shell are no duplicates";
}

}  // namespace
}  // namespace main_flow
