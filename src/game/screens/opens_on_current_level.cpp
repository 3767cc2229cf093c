#include "game/screens/opens_on_current_level.h"

#include <algorithm>

#include "game/progress/level.h"
#include "game/screens/level_view.h"
#include "game/screens/map_scale.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Snake {

const LevelView* OpensOnCurrentLevel::CurrentView() const {
  const host::Object* container = levelsContainer.Get();
  if (!container) return nullptr;
  const LevelView* lastOpen = nullptr;
  for (const host::Object* child : container->Children()) {
    if (child->IsPendingDestroy()) continue;
    const auto* view = child->GetComponent<LevelView>();
    if (!view || !view->level) continue;
    if (const host::Object* mark = view->currentLevelHighlight.Get(); mark && mark->ActiveSelf()) return view;
    if (view->level->Unlocked()) lastOpen = view;
  }
  return lastOpen;
}

void OpensOnCurrentLevel::OnLateTick() {
  if (pending_ <= 0) return;
  const bool first = pending_-- == 2;
  const LevelView* view = CurrentView();
  const auto* rect = view ? view->GetObject().GetComponent<host::UIRect>() : nullptr;
  MapScale* m = map.Get();
  auto* mapRect = m ? m->GetObject().GetComponent<host::UIRect>() : nullptr;
  if (!mapRect || !rect) return;
  if (!first && (mapRect->anchoredPosition != placed_ || m->Scale() != placedScale_)) return;
  // The pin with its title, which stands out of the pin's rect.
  host::PixelRect area = rect->WorldRect();
  const host::Text* title = view->title.Get();
  const host::Object* plate = title ? title->GetObject().Parent() : nullptr;
  if (const auto* r = plate ? plate->GetComponent<host::UIRect>() : nullptr) {
    const host::PixelRect t = r->WorldRect();
    area = {{std::min(area.min.x, t.min.x), std::min(area.min.y, t.min.y)},
            {std::max(area.max.x, t.max.x), std::max(area.max.y, t.max.y)}};
  }
  // Its pin's middle is where it will be before the first frame's sizing; the title's width is not yet.
  m->CentreOn(rect->WorldRect().Center(), area);
  placed_ = mapRect->anchoredPosition;
  placedScale_ = m->Scale();
}

}  // namespace Tidewell::Snake
