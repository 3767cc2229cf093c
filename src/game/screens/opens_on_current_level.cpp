#include "game/screens/opens_on_current_level.h"

#include "game/progress/level.h"
#include "game/screens/level_view.h"
#include "game/screens/map_scale.h"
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
  if (!pending_) return;
  pending_ = false;
  const LevelView* view = CurrentView();
  const auto* rect = view ? view->GetObject().GetComponent<host::UIRect>() : nullptr;
  if (MapScale* m = map.Get(); m && rect) m->CentreOn(*rect);
}

}  // namespace Tidewell::Snake
