#pragma once

#include <memory>

#include "host/component.h"
#include "host/event.h"

namespace Tidewell::Snake {

class Decorator;
class Unlockable;

// Shows its object while its unlock item is unlocked (or, inverted, while it is still locked). It follows
// the item's change event from creation to destruction, so the object must start active to subscribe.
class UnlockItemView : public host::Component {
 public:
  // The item is a shared record that outlives its views, whichever way a view goes.
  ~UnlockItemView() override { OnDestroyed(); }

  const std::shared_ptr<Decorator>& Item() const { return item; }

  void OnCreated() override;
  void OnDestroyed() override;

  void UpdateState();
  // The map's highlighting calls this directly to blink the item between its two looks.
  void VisualizeState(bool unlocked);

  // Authored.
  std::shared_ptr<Decorator> item;
  bool inverted = false;

 private:
  host::Event<>::Id subscription_ = 0;
};

// Marks where on the map an unlock item is: the highlighting centres the view on this element and zooms
// the map to `zoom`.
class UnlockItemPreviewAnchor : public host::Component {
 public:
  const std::shared_ptr<Unlockable>& Item() const { return item; }
  float Zoom() const { return zoom; }

  // Authored.
  std::shared_ptr<Unlockable> item;
  float zoom = 1.0f;
};

}  // namespace Tidewell::Snake
