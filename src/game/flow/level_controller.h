#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/flow/current_level.h"
#include "game/progress/level.h"
#include "game/shell/level_player.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/sequence.h"

namespace Tidewell::Snake {

class MedalPopup;

// Runs one level next to the menu: loads the level's scenes, shows its interface, lets the subclass play
// it to its end, announces new gold medals, shows the results, and replays, continues or leaves on
// request. Its object is active exactly while a level of its kind is loaded, being loaded or unloaded,
// and every sequence runs on it, so deactivating the object stops them.
//
// Whichever controller plays it, the level being played is the current level, which Config reads and
// only this class sets.
class LevelController : public LevelPlayer {
 public:
  static const std::shared_ptr<Level>& Config() { return CurrentLevel::Get(); }

  void OnEnabled() override;

  void PlayLevel(const std::shared_ptr<Level>& level) override;
  void ReplayCurrentLevel() override;
  void ExitToMenu() override;
  void ContinueLevelByAds() override;
  void EnterPlayModeInEditor() {}

  // The level scene, once both it and the shared scene are loaded.
  std::optional<std::string> LoadedScene() const;

  // Authored, in declaration order.
  std::string commonScene;
  host::Ref<host::Object> levelUI;
  host::Ref<host::Object> menu;
  host::Ref<host::Object> loadingScreen;
  host::Ref<MedalPopup> goldMedalPopup;
  host::Ref<host::Object> bestScorePopup;
  std::string customScene;
  std::optional<std::string> loadedCustomScene;
  std::optional<std::string> loadedCommonScene;

 protected:
  LevelController() = default;
  static void SetConfig(std::shared_ptr<Level> level) { CurrentLevel::Set(std::move(level)); }

  // The results screen's object; it carries a SnakeGameOver (or a component derived from it).
  virtual host::Object* BaseGameOver() const = 0;
  // One attempt of the level on the loaded scenes; it fills the results screen before it ends.
  virtual host::Sequence LevelLogic() = 0;

  host::Sequence LevelPlay(bool reloadScene);
  host::Sequence Unload();
  host::Sequence Exit();

 private:
  // Unloads what is loaded, then the menu with its music; the object ends inactive.
  host::Sequence ReturnToMenu();
  host::Sequence LoadAdditive(std::string name, std::optional<std::string>& loaded, bool& ok);
};

}  // namespace Tidewell::Snake
