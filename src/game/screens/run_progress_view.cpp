#include "game/screens/run_progress_view.h"

#include "game/flow/current_level.h"
#include "game/progress/saved_progress.h"
#include "game/progress/snake_level.h"
#include "host/engine.h"
#include "host/format.h"

namespace Tidewell::Snake {

std::string RunProgressView::Text(int total, const std::vector<int>& thresholds) {
  // The thresholds rise, so the first one not yet reached is the next star's.
  for (int threshold : thresholds) {
    if (total < threshold) return host::Format("{0} / {1}", total, threshold);
  }
  return host::Format("{0}", total);
}

void RunProgressView::OnLateTick() {
  if (!hero_) {
    // Another hero is another run, maybe on a level with other thresholds: show it afresh.
    hero_ = GetEngine().FindFirst<Hero>();
    shownTotal_ = -1;
  }
  const Hero* hero = hero_.Get();
  const auto level = CurrentLevel::As<SnakeLevel>();
  if (!hero || !level) return;
  const int total = RunTotal(hero->Trash());
  // Texts are laid out anew when they change; most frames eat nothing.
  if (total == shownTotal_) return;
  shownTotal_ = total;
  if (host::Text* text = label.Get()) text->SetText(Text(total, level->MinStarTrash()));
  const int earned = level->StarsFor(total);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (host::Image* star = stars[i].Get())
      star->sprite = static_cast<int>(i) < earned ? earnedSprite : openSprite;
  }
}

}  // namespace Tidewell::Snake
