/*
 * Runs the results screen while it is up. Enabling it hides the stars popup and sets the video ad
 * button from the ad state. Each frame then polls for an earned reward, which lets the hero
 * continue and closes the screen, and times the stars popup.
 */
#include "game/flow/snake_game_over.h"

#include "game/screens/economy_view.h"
#include "game/screens/ui.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/time.h"

namespace Tidewell::Snake {

const std::vector<TrashType>& SnakeGameOver::NewGoldMedals() const {
  // The result is a reference, so the empty list has to outlive the call.
  static const std::vector<TrashType> none;
  const EconomyView* view = economyView.Get();
  return view ? view->NewGoldMedals() : none;
}

void SnakeGameOver::OnEnabled() {
  if (auto* popup = starsPopup.Get()) popup->SetActive(false);
  UpdateVideoButton();
}

void SnakeGameOver::UpdateVideoButton() {
  const UI* ui = UI::Instance();
  const RewardedAdsState state = ui ? ui->VideoAdsState() : RewardedAdsState::NotInitialized;
  GetLog().Info("Ads UpdateVideoButton state:" + std::string(ToString(state)));
  if (auto* button = rewardAdsbutton.Get()) button->SetActive(UI::VideoReady());
}

void SnakeGameOver::DoubleTrashByVideoAds() {
  if (auto* ui = UI::Instance()) ui->ShowVideoAds();
  if (auto* button = rewardAdsbutton.Get()) button->SetActive(false);
}

void SnakeGameOver::OnFrameTick() {
  UI* ui = UI::Instance();
  if (ui && ui->VideoAdsState() == RewardedAdsState::Earned) {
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
    // The frame that first sees the popup open only arms the timer; the countdown starts on the
    // next frame.
    starsVisibility = starsPopupLifeTime;
  }
}

}  // namespace Tidewell::Snake
