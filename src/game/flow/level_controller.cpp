#include "game/flow/level_controller.h"

#include "game/common/popup_wait.h"
#include "game/screens/medal_popup.h"
#include "game/screens/snake_game_over.h"
#include "game/shell/ui.h"
#include "game/sound/sounds_system.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/scene.h"

namespace Tidewell::Snake {

namespace {

void Show(host::Object* screen) {
  if (auto* ui = UI::Instance(); ui && screen) ui->ShowScreen(screen);
}

}  // namespace

void LevelController::OnEnabled() {
  StartSequence(LevelPlay(true));
}

void LevelController::PlayLevel(const std::shared_ptr<Level>& level) {
  SetConfig(level);
  customScene = level ? level->SceneName : std::string();
  // An object that is active already is running a level: activating it again starts nothing.
  GetObject().SetActive(true);
}

void LevelController::ReplayCurrentLevel() {
  GetObject().SetActive(false);
  PlayLevel(Config());
}

void LevelController::ExitToMenu() {
  SetConfig(nullptr);
  StartSequence(Exit());
}

void LevelController::ContinueLevelByAds() {
  StartSequence(LevelPlay(false));
}

std::optional<std::string> LevelController::LoadedScene() const {
  if (loadedCustomScene && loadedCommonScene) return loadedCustomScene;
  return std::nullopt;
}

host::Sequence LevelController::LevelPlay(bool reloadScene) {
  if (reloadScene) {
    Show(loadingScreen.Get());
    co_await Unload();
    bool loaded = false;
    co_await LoadAdditive(customScene, loadedCustomScene, loaded);
    if (loaded) co_await LoadAdditive(commonScene, loadedCommonScene, loaded);
    if (!loaded) {
      // The loading screen is up already; showing it again would put it twice on the history.
      SetConfig(nullptr);
      co_await ReturnToMenu();
      co_return;
    }
    if (auto* sounds = SoundsSystem::Instance(); sounds && Config()) sounds->FadeInMusic(Config()->music);
  }
  Show(levelUI.Get());
  co_await LevelLogic();

  host::Object* results = BaseGameOver();
  if (auto* gameOver = results ? results->GetComponent<SnakeGameOver>() : nullptr) {
    // A copy: closing a popup may lead to code that fills the results screen again.
    const std::vector<TrashType> medals = gameOver->NewGoldMedals();
    for (TrashType type : medals) {
      MedalPopup* popup = goldMedalPopup.Get();
      if (!popup) break;
      popup->SetData(type);
      host::Ref<host::Object> popupObject = popup->GetObject();
      co_await ShowPopup(popupObject);
    }
  }
  Show(results);
}

// A scene that cannot be loaded leaves nothing behind: the caller goes back to the menu, so the player is
// never stuck on the loading screen.
host::Sequence LevelController::LoadAdditive(std::string name, std::optional<std::string>& loaded, bool& ok) {
  ok = false;
  if (name.empty()) {
    const std::string which = &loaded == &loadedCommonScene ? "shared scene" : "level scene";
    GetLog().Error("LevelController \"" + GetObject().Name() + "\": no " + which + " name for level \"" +
                   (Config() ? Config()->Name() : "") + "\"");
    co_return;
  }
  host::SceneOperation op = GetEngine().LoadSceneAsync(name);
  co_await op;
  if (!op.GetScene()) co_return;  // the engine has logged the unknown name
  loaded = name;
  ok = true;
}

host::Sequence LevelController::Unload() {
  if (auto* sounds = SoundsSystem::Instance()) sounds->FadeOutMusic();
  if (loadedCommonScene) {
    co_await GetEngine().UnloadSceneAsync(*loadedCommonScene);
    loadedCommonScene.reset();
  }
  if (loadedCustomScene) {
    co_await GetEngine().UnloadSceneAsync(*loadedCustomScene);
    loadedCustomScene.reset();
  }
}

host::Sequence LevelController::Exit() {
  Show(loadingScreen.Get());
  co_await ReturnToMenu();
}

host::Sequence LevelController::ReturnToMenu() {
  co_await Unload();
  if (auto* sounds = SoundsSystem::Instance()) sounds->FadeInMusic(sounds->menuMusic);
  if (auto* ui = UI::Instance(); ui && menu) ui->ShowMenuAfterLevel(menu.Get());
  GetObject().SetActive(false);
}

}  // namespace Tidewell::Snake
