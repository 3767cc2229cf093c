/*
 * Picks which counter cells of a results row to show and spreads them around the row's middle,
 * first switching cells on or off and then placing the shown ones by their anchors. It runs again
 * at each late tick, so it keeps up with labels filled later.
 */
#include "content/scenes/level_counters.h"

#include <algorithm>
#include <vector>

#include "game/flow/current_level.h"
#include "game/progress/level.h"
#include "game/screens/economy_view.h"
#include "host/object.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Content {

void ShowsLevelKinds::LayOut() {
  const Snake::EconomyView* v = view.Get();
  if (!v) return;
  const std::shared_ptr<Snake::Level>& level = Snake::CurrentLevel::Get();
  std::vector<host::UIRect*> cells;
  std::vector<bool> shown;
  for (std::size_t i = 0; i < v->labels.size(); ++i) {
    const host::Text* label = v->labels[i].Get();
    host::Object* cell = label ? label->GetObject().Parent() : nullptr;
    auto* rect = cell ? cell->GetComponent<host::UIRect>() : nullptr;
    if (!rect) continue;
    const Snake::TrashType kind = Snake::TrashFromIndex(static_cast<int>(i));
    // The label's own flag is read, which hiding its cell does not change, so a hidden cell can
    // come back.
    const bool ofLevel = !level || std::find(level->TrashTypes.begin(), level->TrashTypes.end(), kind) !=
                                       level->TrashTypes.end();
    // A label the run filled is shown whatever the level's list says.
    const bool show = ofLevel || label->GetObject().ActiveSelf();
    if (cell->ActiveSelf() != show) cell->SetActive(show);
    if (show) cells.push_back(rect);
  }
  // A cell's share counts all labels, so cells keep their width however few show: with 7 labels
  // and 3 shown, each takes 0.143 and the first starts at 0.286.
  const float width = 1.0f / static_cast<float>(std::max<std::size_t>(v->labels.size(), 1));
  const float start = 0.5f - width * static_cast<float>(cells.size()) / 2;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The gap between cells as the row was built with: a sliver of each cell's share.
    const float left = start + width * static_cast<float>(i);
    const host::Vec2 min{left + 0.005f, cells[i]->anchorMin.y},
        max{left + width - 0.005f, cells[i]->anchorMax.y};
    // Written only when different, so a settled row is left untouched.
    if (cells[i]->anchorMin != min) cells[i]->anchorMin = min;
    if (cells[i]->anchorMax != max) cells[i]->anchorMax = max;
  }
}

}  // namespace Tidewell::Content
