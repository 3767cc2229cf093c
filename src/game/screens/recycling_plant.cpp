/*
 * Lists the economy's visible unlock items as rows while the screen is shown, and carries out the
 * unlock of a chosen row. Unlock only starts a sequence on the UI; that sequence highlights the
 * item on the map, stores the unlock, refreshes the row and shows the popups in turn. Rows last
 * from OnEnabled to OnDisabled, so the sequence may find its row gone.
 */
#include "game/screens/recycling_plant.h"

#include "game/common/popup_wait.h"
#include "game/progress/decorator.h"
#include "game/progress/economy.h"
#include "game/screens/economy_view.h"
#include "game/screens/map_scale.h"
#include "game/screens/unlock_description.h"
#include "game/screens/unlock_item_recycle.h"
#include "game/shell/ui.h"
#include "host/engine.h"

namespace Tidewell::Snake {

void RecyclingPlant::OnEnabled() {
  if (EconomyView* view = economyView.Get()) view->FillEconomyData();
  const Economy* economy = Economy::Instance();
  host::Object* container = itemsContainer.Get();
  if (!economy || !container || !itemTemplate) return;
  for (const auto& item : economy->UnlockItems) {
    if (!item || !item->Visible()) continue;
    if (UnlockItemRecycle* row = GetEngine().Instantiate(itemTemplate, container)) {
      row->SetItem(item);
      items.emplace_back(*row);
    }
  }
}

void RecyclingPlant::OnDisabled() {
  for (const auto& row : items) {
    if (UnlockItemRecycle* r = row.Get()) r->GetObject().Destroy();
  }
  items.clear();
}

// Nothing here tests whether the item may be unlocked, so the caller has to.
void RecyclingPlant::Unlock(UnlockItemRecycle& row) {
  UI* ui = UI::Instance();
  if (!ui || !row.Item()) return;
  ui->StartSequence(Unlocking(row, row.Item(), descriptionPopup, toxicWasteContainer, toxicWastePopup));
}

host::Sequence RecyclingPlant::Unlocking(host::Ref<UnlockItemRecycle> row, std::shared_ptr<Decorator> item,
                                         host::Ref<UnlockDescription> description,
                                         std::shared_ptr<Unlockable> toxicWasteContainer,
                                         host::Ref<host::Object> toxicWastePopup) {
  // An item with no preview anchor ends the highlighting at once, without a frame's delay.
  // Arguments are named before each co_await: temporaries with destructors inside one are not safe with
  // every compiler we build with.
  if (UI* ui = UI::Instance(); ui && ui->Map()) {
    std::shared_ptr<Unlockable> target = item;
    co_await ui->Map()->Highlighting(target);
  }

  // Comes after the highlight, so the item's state event is not raised while the blinking is still
  // switching its views.
  item->Unlock();
  if (UnlockItemRecycle* r = row.Get()) r->UpdateState();
  if (UnlockDescription* popup = description.Get()) {
    popup->SetData(item);
    host::Ref<host::Object> shown = popup->GetObject();
    co_await ShowPopup(shown);
  }

  // Compares the records themselves, not their names, and item cannot be null because Unlock has
  // checked it. Only this one record gets a second popup, after the wait on the description.
  if (item != toxicWasteContainer) co_return;
  co_await ShowPopup(toxicWastePopup);
}

}  // namespace Tidewell::Snake
