#pragma once

#include <memory>
#include <vector>

#include "game/arena/snake.h"
#include "game/screens/snake_game_over.h"

namespace Tidewell::Snake {

class Level;

// The points per kind of a bonus game: every monster's counts added up, each kind without wrapping
// round. The results pay these into the wallet, and their total is the game's score.
Snake::TrashCounts BonusPoints(const std::vector<std::shared_ptr<const Snake::TrashCounts>>& monsters);

// How a bonus game went beyond its points.
struct BonusTally {
  int hits = 0;
  int misses = 0;
  int bestMultiplier = 1;
};

// The results screen of a bonus game: no stars, the total and the best score, and the points per kind,
// which its counter row adds to the wallet. A bonus game has no run to resume, so it offers no video.
class BonusGameOver : public SnakeGameOver {
 public:
  BonusGameOver() { starsPopupLifeTime = 4; }

  // One count handle per monster of the game; they stay readable after the monsters have gone.
  void SetData(const std::vector<std::shared_ptr<const Snake::TrashCounts>>& monsters,
               const std::shared_ptr<Level>& level);
  // Before SetData: the game's hits, misses and best multiplier for `tallyLabel`.
  void SetTally(const BonusTally& game) { tally = game; }

  // Authored; may be absent.
  host::Ref<host::Text> tallyLabel;

 protected:
  bool OffersContinue() const override { return false; }

 private:
  BonusTally tally;
};

}  // namespace Tidewell::Snake
