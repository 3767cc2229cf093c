#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/arena/snake.h"
#include "game/common/trash_type.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class EconomyView;
class Level;
enum class DeathCause;

// What the results say ended a run, in one line; empty for a run that no contact ended.
std::string DeathCauseLine(DeathCause cause);

// The results screen of a snake run (and, derived, of a bonus game): time, trash per kind, total, best,
// stars, the star thresholds, and the button that offers a rewarded video to continue the run.
// The results screens' line with the run's total, its picture first.
std::string TotalLine(int total);

class SnakeGameOver : public host::Component {
 public:
  void OnEnabled() override;
  void OnFrameTick() override;

  void SetData(Snake* snake, const std::shared_ptr<Level>& level);
  const std::vector<TrashType>& NewGoldMedals() const;

  void UpdateVideoButton();
  void DoubleTrashByVideoAds();

  // Authored, in declaration order.
  host::Ref<host::Text> timeLabel;
  host::Ref<EconomyView> economyView;
  std::vector<host::Ref<host::Object>> stars;
  host::Ref<host::Object> starsPopup;
  float starsPopupLifeTime = 4;
  std::vector<host::Ref<host::Text>> starRequirements;
  host::Ref<host::Text> totalLabel;
  host::Ref<host::Text> bestLabel;
  host::Ref<host::Object> rewardAdsbutton;
  float starsVisibility = 0;
  host::Ref<Snake> snake;
  // Under the title: what ended the run. May be absent.
  host::Ref<host::Text> causeLabel;

 protected:
  void HideStars();
  // What both results screens show of a run: the counters, the total and the level's best.
  void ShowScore(const Snake::TrashCounts& counts, const std::shared_ptr<Level>& level);
  // Whether the screen offers a rewarded video that continues the run it shows.
  virtual bool OffersContinue() const { return true; }
};

}  // namespace Tidewell::Snake
