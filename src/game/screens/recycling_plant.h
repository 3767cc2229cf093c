#pragma once

#include <memory>
#include <vector>

#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/scene.h"
#include "host/sequence.h"

namespace Tidewell::Snake {

class Decorator;
class EconomyView;
class Note;
class UnlockDescription;
class UnlockItemRecycle;
class Unlockable;

// The screen where collected trash turns into unlocks. Each time it is shown it lists the unlock items
// from the economy with the wallet above them; selecting an item flies the map to it, stores the
// unlock and announces it. Nothing is spent: costs are thresholds on the wallet.
class RecyclingPlant : public host::Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  // Runs on the app shell, so the announcement plays out even if the screen is hidden meanwhile.
  void Unlock(UnlockItemRecycle& row);

  const std::vector<host::Ref<UnlockItemRecycle>>& Items() const { return items; }

  // Authored, in declaration order.
  host::Ref<EconomyView> economyView;
  host::TemplateOf<UnlockItemRecycle> itemTemplate;
  host::Ref<host::Object> itemsContainer;
  host::Ref<UnlockDescription> descriptionPopup;
  std::shared_ptr<Unlockable> toxicWasteContainer;
  host::Ref<host::Object> toxicWastePopup;
  // Says why a row the player taps cannot unlock yet.
  host::Ref<Note> note;

 private:
  // Static, with everything it needs passed by value: it outlives the screen, and the rows with it.
  static host::Sequence Unlocking(host::Ref<UnlockItemRecycle> row, std::shared_ptr<Decorator> item,
                                  host::Ref<UnlockDescription> description,
                                  std::shared_ptr<Unlockable> toxicWasteContainer,
                                  host::Ref<host::Object> toxicWastePopup);

  std::vector<host::Ref<UnlockItemRecycle>> items;
};

}  // namespace Tidewell::Snake
