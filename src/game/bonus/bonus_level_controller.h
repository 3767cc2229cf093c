#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "game/flow/level_controller.h"
#include "game/progress/bonus_level.h"
#include "game/screens/bonus_game_over.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class BonusMonster;
class BonusTrash;
class MonsterMania;

// Plays the conveyor-belt bonus levels: an intro with the world standing still, then a timed game in
// which every finger (and the mouse) grabs the item nearest to where it went down and the monster of the
// item's kind lights up while it is held; when time is up the monsters leave, the game is recorded and
// the points per kind go to the wallet.
class BonusLevelController : public LevelController {
 public:
  // How near a finger must come to an item to grab it, in world units.
  static constexpr float kGrabDistance = 0.5f;

  // The current level when it is a bonus level, else none; tested anew on every read.
  static std::shared_ptr<BonusLevel> Config() {
    return std::dynamic_pointer_cast<BonusLevel>(LevelController::Config());
  }

  // The score multiplier of the running bonus game, shared by its monsters and items; never below 1.
  static int multiplier;
  // A swallowed item scores the multiplier as it was; the multiplier then climbs in steps that grow
  // with it (1 below 10, 5 below 100, 50 from there on).
  static int Hit();
  // An item landed or left the screen: the streak is over.
  static void Miss();

  // Remaining game time as the timer shows it: minutes and seconds, rounded to the nearest second with
  // halves to the even one.
  static std::string TimerText(float seconds);

  bool CanPlay(const std::shared_ptr<Level>& level) const override;
  void OnFrameTick() override;
  // A game left half way (from the pause panel) ends with the controller's object: nothing of it may
  // bind touches while the next level loads.
  void OnDisabled() override;

  // Authored, in declaration order.
  host::Ref<BonusGameOver> gameOver;
  host::Ref<host::Text> timerLabel;
  host::Ref<host::Text> multiplierLabel;
  host::Ref<MonsterMania> monsterManiaPopup;

  // Fingers that went down and hold nothing yet; each keeps looking for an item every frame.
  std::set<int> freeTouches;
  // Fingers that bound an item in this frame.
  std::set<int> boundTouches;
  // The monsters of the running game, in the order the scene lists them; none outside a game.
  std::optional<std::vector<host::Ref<BonusMonster>>> bonusMonsters;
  // Items held by fingers; one stays until the end of the frame in which it is let go.
  std::vector<host::Ref<BonusTrash>> boundTrash;

  // How the running game went, for its results: items swallowed, items lost (on the floor or carried off
  // by the belt) and the highest the multiplier climbed. Started afresh with each game.
  BonusTally Tally() const { return tally; }
  void NoteHit();
  void NoteMiss();

 protected:
  host::Object* BaseGameOver() const override;
  host::Sequence LevelLogic() override;

 private:
  void CollectNewTouches();
  void BindFreeTouches();
  void RefreshHighlights();
  // The first monster of the game that eats `kind`, if any.
  BonusMonster* MonsterOf(TrashType kind) const;
  void ShowLabels(float remaining) const;

  BonusTally tally;
};

}  // namespace Tidewell::Snake
