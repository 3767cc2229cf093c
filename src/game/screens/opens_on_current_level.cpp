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

void OpensOnCurrentLevel::OnEnabled() {
  pending_ = 2;
  following_ = false;
  zoomStepped_ = false;
  viewResized_ = false;
  if (MapScale* m = map.Get(); m && !subscribed_) {
    host::Ref<OpensOnCurrentLevel> self = this;
    subscription_ = m->onZoomStep.AddListener([self] {
      if (OpensOnCurrentLevel* o = self.Get()) o->zoomStepped_ = true;
    });
    resizeSubscription_ = m->onViewResized.AddListener([self] {
      if (OpensOnCurrentLevel* o = self.Get()) o->viewResized_ = true;
    });
    subscribed_ = m;
  }
}

void OpensOnCurrentLevel::OnDisabled() {
  if (MapScale* m = subscribed_.Get()) {
    m->onZoomStep.RemoveListener(subscription_);
    m->onViewResized.RemoveListener(resizeSubscription_);
  }
  subscribed_.Reset();
}

void OpensOnCurrentLevel::OnLateTick() {
  MapScale* m = map.Get();
  auto* mapRect = m ? m->GetObject().GetComponent<host::UIRect>() : nullptr;
  if (!mapRect) return;
  const bool untouched = mapRect->anchoredPosition == placed_ && m->Scale() == placedScale_;
  const bool stepped = zoomStepped_;
  zoomStepped_ = false;
  if (pending_ > 0) {
    const bool first = pending_-- == 2;
    if (first || untouched || stepped)
      Centre();
    else
      following_ = false;
    return;
  }
  // The map put back over a view of another size is not the player's doing: the level is brought back
  // into the middle.
  const bool resized = viewResized_;
  viewResized_ = false;
  if (following_ && resized) {
    Centre();
    return;
  }
  if (!following_ || untouched) return;
  // A drag, a pinch or the wheel puts the player in charge; a zoom control's step keeps the level in view.
  if (stepped)
    Centre();
  else
    following_ = false;
}

void OpensOnCurrentLevel::Centre() {
  const LevelView* view = CurrentView();
  const auto* rect = view ? view->GetObject().GetComponent<host::UIRect>() : nullptr;
  MapScale* m = map.Get();
  auto* mapRect = m ? m->GetObject().GetComponent<host::UIRect>() : nullptr;
  if (!mapRect || !rect) return;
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
  following_ = true;
}

}  // namespace Tidewell::Snake
