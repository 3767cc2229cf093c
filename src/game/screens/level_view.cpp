/*
 * Shows one level on the map and keeps it in step with the level's state. SetData does the full
 * refresh, and OnEnabled and OnFirstActive repeat it for the level already held. The level's event
 * leads only to UpdateState, which redoes the play button, while a click hands the level to the
 * UI. Both subscriptions are remembered with their source, so they can be moved or dropped later.
 */
#include "game/screens/level_view.h"

#include <string>

#include "game/common/show.h"
#include "game/progress/economy.h"
#include "game/progress/level.h"
#include "game/progress/snake_level.h"
#include "game/shell/ui.h"
#include "host/log.h"

namespace Tidewell::Snake {

namespace {

// Long titles break after their colon: "Level 1: Sandy Beach" is two lines on the map.
std::string MapTitle(std::string text) {
  // The search resumes two characters on, just past the replacement, which is as long as the text
  // it replaced.
  for (std::size_t at = text.find(": "); at != std::string::npos; at = text.find(": ", at + 2))
    text.replace(at, 2, ":\n");
  return text;
}

// Picks the last unlocked level in the economy's order, completed or not: with levels 1 to 3
// unlocked and 4 locked, that is level 3. Once every level is completed, none is current.
bool IsCurrentLevel(const Level& level) {
  const Economy* economy = Economy::Instance();
  if (!economy) return false;
  bool allCompleted = true;
  const Level* lastUnlocked = nullptr;
  for (const auto& l : economy->Levels) {
    if (!l) continue;
    if (!l->Completed()) allCompleted = false;
    if (l->Unlocked()) lastUnlocked = l.get();
  }
  return !allCompleted && lastUnlocked == &level;
}

}  // namespace

void LevelView::SetData(std::shared_ptr<Level> data) {
  level = std::move(data);
  // Hidden before the null check, so a view without a level shows no stars.
  for (const auto& star : stars)
    Show(star, false);
  if (!level) return;
  if (host::Text* text = title.Get()) text->SetText(MapTitle(level->Title));

  if (subscribedLevel_ != level) {
    if (subscribedLevel_) subscribedLevel_->UpdateState.RemoveListener(stateSubscription_);
    subscribedLevel_ = level;
    stateSubscription_ = level->UpdateState.AddListener([this] { UpdateState(); });
  }
  UpdateState();

  if (const auto snake = std::dynamic_pointer_cast<SnakeLevel>(level)) {
    const int shown = snake->Stars();
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
      Show(stars[i], i < shown);
  } else if (!stars.empty()) {
    // Only a SnakeLevel has stars to show; for other levels the whole star row goes, through the
    // parent of its first star.
    if (host::Object* first = stars.front().Get(); first && first->Parent())
      first->Parent()->SetActive(false);
  }

  if (subscribedButton_ != playButton) {
    if (host::Button* old = subscribedButton_.Get()) old->onClick.RemoveListener(clickSubscription_);
    subscribedButton_ = playButton;
    if (host::Button* b = playButton.Get())
      clickSubscription_ = b->onClick.AddListener([this] { OnClickPlayLevel(); });
  }

  Show(currentLevelHighlight, IsCurrentLevel(*level));
}

void LevelView::UpdateState() {
  Show(locked, false);
  if (host::Button* b = playButton.Get()) b->GetObject().SetActive(level && level->Unlocked());
}

void LevelView::OnClickPlayLevel() {
  GetLog().Info("OnClickPlayLevel " + GetObject().Name());
  if (UI* ui = UI::Instance()) ui->PlayLevel(level);
}

void LevelView::OnEnabled() {
  if (Economy::Instance() && level) SetData(level);
}

void LevelView::OnFirstActive() {
  if (level) SetData(level);
}

void LevelView::OnDestroyed() {
  Unsubscribe();
}

void LevelView::Unsubscribe() {
  // Both sources are cleared after removal, so a second call, from the destructor after
  // OnDestroyed, finds nothing to do.
  if (subscribedLevel_) subscribedLevel_->UpdateState.RemoveListener(stateSubscription_);
  subscribedLevel_.reset();
  if (host::Button* b = subscribedButton_.Get()) b->onClick.RemoveListener(clickSubscription_);
  subscribedButton_.Reset();
}

}  // namespace Tidewell::Snake
