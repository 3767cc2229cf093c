/*
 * Fills the results screen from a finished run and handles what happens while it is open. SetData
 * writes the texts and switches on the earned stars, then hands over to ResultsMotion if the
 * object has one. After that OnFrameTick polls for an earned video reward, which continues the run
 * and hides the screen, and times the closing of the stars popup.
 */
#include "game/screens/snake_game_over.h"

#include <cmath>
#include <cstdint>

#include "game/arena/hero.h"
#include "game/common/text_sprites.h"
#include "game/progress/saved_progress.h"
#include "game/progress/snake_level.h"
#include "game/screens/economy_view.h"
#include "game/screens/results_motion.h"
#include "game/shell/ui.h"
#include "host/engine.h"
#include "host/format.h"
#include "host/log.h"
#include "host/time.h"

namespace Tidewell::Snake {

std::string DeathCauseLine(DeathCause cause) {
  switch (cause) {
    case DeathCause::Wall:
      return "You ran into the wall at the edge.";
    case DeathCause::Obstacle:
      return "You crashed into an obstacle.";
    case DeathCause::Monster:
      return "You ran into a monster.";
    case DeathCause::Self:
      return "You ran into your own body.";
    case DeathCause::Toxic:
      return "Toxic trash! Unlock its container in the recycling plant.";
    case DeathCause::None:
      break;
  }
  // Reached for None and for a value outside the enum, so the cause label ends up blank.
  return {};
}

const std::vector<TrashType>& SnakeGameOver::NewGoldMedals() const {
  // The method returns a reference, so the empty answer needs a list that outlives the call.
  static const std::vector<TrashType> none;
  const EconomyView* view = economyView.Get();
  return view ? view->NewGoldMedals() : none;
}

std::string TotalLine(int total) {
  return host::Format("<sprite index={0}> Total: <b>{1}</b>", kTotalSpriteIndex, total);
}

void SnakeGameOver::HideStars() {
  for (const auto& star : stars) {
    if (auto* o = star.Get()) o->SetActive(false);
  }
}

void SnakeGameOver::ShowScore(const Snake::TrashCounts& counts, const std::shared_ptr<Level>& level) {
  if (auto* view = economyView.Get()) view->SetData(counts);
  if (auto* label = totalLabel.Get()) label->SetText(TotalLine(RunTotal(counts)));
  if (auto* label = bestLabel.Get())
    label->SetText(host::Format("Best Score: <b>{0}</b>", level ? level->BestTrashCount() : 0));
}

void SnakeGameOver::SetData(Snake* newSnake, const std::shared_ptr<Level>& level) {
  // The screen may still show the stars of an earlier run, and the loop further down only switches
  // stars on.
  HideStars();
  // Null for another kind of level, which then gets no threshold texts and no lit stars.
  const auto snakeLevel = std::dynamic_pointer_cast<SnakeLevel>(level);
  if (starsPopup && snakeLevel) {
    const std::vector<int>& thresholds = snakeLevel->MinStarTrash();
    for (std::size_t i = 0; i < starRequirements.size() && i < thresholds.size(); ++i) {
      if (auto* label = starRequirements[i].Get()) label->SetText(host::ToString(thresholds[i]));
    }
  }

  snake = newSnake;
  if (auto* label = causeLabel.Get()) {
    // Only a Hero carries a cause; a null or different snake falls back to None and an empty line.
    const auto* hero = dynamic_cast<const Hero*>(newSnake);
    label->SetText(DeathCauseLine(hero ? hero->Cause() : DeathCause::None));
  }

  if (auto* label = timeLabel.Get()) {
    // Rounded to the millisecond before splitting, so 59.9996 s reads 1:00 rather than 0:59. Whole hours
    // are dropped: the line has room for minutes and seconds only.
    const double seconds = newSnake ? static_cast<double>(newSnake->MovingTime()) : 0.0;
    // A run of 3725 s gives 3725000 ms: 62 minutes, of which 62 % 60 = 2 remain, and 5 seconds, so
    // the line reads 2:05.
    const auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    const auto minutes = static_cast<int>((ms / 60000) % 60);
    const auto secs = static_cast<int>((ms / 1000) % 60);
    label->SetText(
        host::Format("<sprite index={0}> Time: <b>{1}:{2:00}</b>", kTimeSpriteIndex, minutes, secs));
  }
  ShowScore(newSnake ? newSnake->Trash() : Snake::TrashCounts{}, level);

  const int lit = snakeLevel ? snakeLevel->CurrentStars() : 0;
  for (std::size_t i = 0; i < stars.size() && static_cast<int>(i) < lit; ++i) {
    if (auto* o = stars[i].Get()) o->SetActive(true);
  }
  // Has to come last: the motion takes its counters from the label texts as they stand now, and it
  // shrinks the lit stars to nothing before popping them in.
  if (auto* motion = GetObject().GetComponent<ResultsMotion>()) motion->Play(lit);
}

void SnakeGameOver::OnEnabled() {
  if (auto* popup = starsPopup.Get()) popup->SetActive(false);
  UpdateVideoButton();
}

void SnakeGameOver::UpdateVideoButton() {
  const UI* ui = UI::Instance();
  // The state is read only for the log line; the button itself depends on OffersContinue and
  // VideoReady.
  const RewardedAdsState state = ui ? ui->VideoAdsState() : RewardedAdsState::NotInitialized;
  GetLog().Info("Ads UpdateVideoButton state:" + std::string(ToString(state)));
  if (auto* button = rewardAdsbutton.Get()) button->SetActive(OffersContinue() && UI::VideoReady());
}

// Adds no trash itself. It starts the video and hides the button against a second tap; OnFrameTick
// later notices the Earned state.
void SnakeGameOver::DoubleTrashByVideoAds() {
  if (auto* ui = UI::Instance()) ui->ShowVideoAds();
  if (auto* button = rewardAdsbutton.Get()) button->SetActive(false);
}

void SnakeGameOver::OnFrameTick() {
  UI* ui = UI::Instance();
  // The snake may be gone by now, in which case only the UI is told to continue. Hiding the screen
  // does not leave this method, so the popup code below still runs in the same tick.
  if (OffersContinue() && ui && ui->VideoAdsState() == RewardedAdsState::Earned) {
    if (auto* hero = snake.Get()) hero->ContinueByAds();
    ui->ContinueByAds();
    GetObject().SetActive(false);
  }
  // Unscaled, so the popup closes while the game is paused too.
  if (starsVisibility > 0) {
    starsVisibility -= GetEngine().GetTime().UnscaledDeltaTime();
    if (starsVisibility <= 0) {
      if (auto* popup = starsPopup.Get()) popup->SetActive(false);
    }
  } else if (auto* popup = starsPopup.Get(); popup && popup->ActiveInScene()) {
    // The popup was found open with no countdown running, so one starts here and is first reduced
    // on the next tick. The lifetime must be above 0, or the countdown never begins and the popup
    // stays open.
    starsVisibility = starsPopupLifeTime;
  }
}

}  // namespace Tidewell::Snake
