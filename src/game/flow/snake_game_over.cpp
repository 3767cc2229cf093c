#include "game/flow/snake_game_over.h"

#include "game/screens/economy_view.h"

namespace Tidewell::Snake {

const std::vector<TrashType>& SnakeGameOver::NewGoldMedals() const {
  static const std::vector<TrashType> none;
  const EconomyView* view = economyView.Get();
  return view ? view->NewGoldMedals() : none;
}

}  // namespace Tidewell::Snake
