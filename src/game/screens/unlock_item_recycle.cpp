/*
 * Fills a row from its item and keeps its look in step with progress and the wallet. SetItem
 * writes the parts that stay fixed, then UpdateState works out the rest and can be run again
 * whenever either changes. Taps change nothing here: Unlock hands the row to the plant, Refused
 * explains through the plant's note, and Preview starts a sequence on the shell.
 */
#include "game/screens/unlock_item_recycle.h"

#include <string>

#include "game/common/show.h"
#include "game/common/trash_type.h"
#include "game/progress/decorator.h"
#include "game/progress/economy.h"
#include "game/screens/locked_feedback.h"
#include "game/screens/map_scale.h"
#include "game/screens/recycling_plant.h"
#include "game/shell/ui.h"
#include "host/format.h"

namespace Tidewell::Snake {

namespace {

void Show(const host::Ref<host::Text>& ref, bool shown) {
  if (host::Text* t = ref.Get()) t->GetObject().SetActive(shown);
}

}  // namespace

void UnlockItemRecycle::SetItem(std::shared_ptr<Decorator> data) {
  item = std::move(data);
  // A null item is stored, but the pictures and texts stay as they were; the other methods then do
  // nothing.
  if (!item) return;
  if (host::Image* image = icon.Get()) image->sprite = item->RecycleIcon;
  if (host::Text* text = title.Get()) text->SetText(item->RecycleTitle);
  if (host::Text* text = unlockedTitle.Get()) text->SetText(item->RecycleTitle);
  // Fetched before UpdateState, which enables or disables it.
  button = GetObject().GetComponent<host::Button>();
  UpdateState();
}

void UnlockItemRecycle::UpdateState() {
  if (!item) return;
  const bool isUnlocked = item->Unlocked();
  Show(title, !isUnlocked);
  Show(unlocked, isUnlocked);

  // Stays false for an unlocked item, so its button ends up disabled.
  bool available = false;
  if (!isUnlocked) {
    available = item->CanBeUnlocked();
    Show(active, available);
    Show(notActive, !available);
  }
  if (host::Button* b = button.Get()) b->SetInteractable(available);

  bool anyCost = false;
  for (std::size_t i = 0; i < costLabels.size(); ++i) {
    host::Text* label = costLabels[i].Get();
    if (!label) continue;
    // Costs past the record's own entries require nothing.
    const int cost = i < item->Cost.size() ? item->Cost[i] : 0;
    // The label's position serves as trash kind and sprite index alike, so the labels must stand
    // in TrashType order.
    const int kind = static_cast<int>(i);
    label->GetObject().SetActive(!isUnlocked && cost > 0);
    anyCost = anyCost || (!isUnlocked && cost > 0);
    // Strictly less: with a cost of 5, a wallet of 4 gives red and a wallet of 5 gives green.
    const bool lacking = Economy::GetTrash(TrashFromIndex(kind)) < cost;
    label->SetText(host::Format("{0}{1}</color><sprite index={2}>", lacking ? "<color=red>" : "<color=green>",
                                cost, kind));
  }
  Show(costs, anyCost);
}

void UnlockItemRecycle::Unlock() {
  if (RecyclingPlant* plant = GetObject().GetComponentInParent<RecyclingPlant>()) plant->Unlock(*this);
}

void UnlockItemRecycle::Refused() {
  if (!item || item->Unlocked()) return;
  const std::string why = item->Independent() ? WhatIsMissing(*item) : WhatOpens(*item, "to unlock");
  if (why.empty()) return;
  if (Shake* shake = GetObject().GetComponent<Shake>()) shake->Start();
  const RecyclingPlant* plant = GetObject().GetComponentInParent<RecyclingPlant>();
  if (Note* note = plant ? plant->note.Get() : nullptr) note->Show(why);
}

void UnlockItemRecycle::Preview() {
  UI* ui = UI::Instance();
  if (ui && ui->Map() && item) ui->StartSequence(Previewing(item));
}

// The item comes by value, so the coroutine holds its own share across the wait and needs nothing
// from the row.
host::Sequence UnlockItemRecycle::Previewing(std::shared_ptr<Decorator> item) {
  if (UI* ui = UI::Instance(); ui && ui->Map()) {
    std::shared_ptr<Unlockable> target = item;
    co_await ui->Map()->Highlighting(target);
  }
  // The blink ends on the unlocked look. An unlock sets the views right by its own event; a preview
  // unlocks nothing, so without this a locked decoration would stay on the map as if it were unlocked.
  item->UpdateState.Invoke();
}

}  // namespace Tidewell::Snake
