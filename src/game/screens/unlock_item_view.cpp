/*
 * Switches its object on or off by the lock state of a shared record, again at each change event.
 */
#include "game/screens/unlock_item_view.h"

#include "game/progress/decorator.h"
#include "host/object.h"

namespace Tidewell::Snake {

void UnlockItemView::OnCreated() {
  if (item) subscription_ = item->UpdateState.AddListener([this] { UpdateState(); });
  UpdateState();
}

void UnlockItemView::OnDestroyed() {
  if (item && subscription_ != 0) item->UpdateState.RemoveListener(subscription_);
  // Zero stands for not subscribed. The destructor calls this method too, and the reset makes a
  // second call harmless.
  subscription_ = 0;
}

void UnlockItemView::UpdateState() {
  if (item) VisualizeState(item->Unlocked());
}

void UnlockItemView::VisualizeState(bool unlocked) {
  // With inverted set the result flips: an unlocked item then hides the object.
  GetObject().SetActive(unlocked != inverted);
}

}  // namespace Tidewell::Snake
