#pragma once

#include <memory>
#include <vector>

#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/sequence.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class Decorator;

// One row of the recycling plant: an unlock item's picture, title and costs, coloured against the
// wallet, with the look of its state (can be unlocked now, not yet, unlocked). Selecting the row asks
// the plant above it to unlock the item.
class UnlockItemRecycle : public host::Component {
 public:
  const std::shared_ptr<Decorator>& Item() const { return item; }

  void SetItem(std::shared_ptr<Decorator> data);
  void UpdateState();
  // Bound to the row's button.
  void Unlock();
  // Bound to the row's preview control: shows the item on the map and unlocks nothing.
  void Preview();
  // Bound to a tap on the row while it cannot unlock: shakes the row (its Shake, if it has one) and has
  // the plant's note say what is missing.
  void Refused();

  host::Button* Button() const { return button.Get(); }

 private:
  // Runs on the app shell, like the highlighting it wraps.
  static host::Sequence Previewing(std::shared_ptr<Decorator> item);

  std::shared_ptr<Decorator> item;

 public:
  // Authored in the template, in declaration order.
  host::Ref<host::Text> title;
  host::Ref<host::Text> unlockedTitle;
  host::Ref<host::Image> icon;
  host::Ref<host::Object> active;
  host::Ref<host::Object> notActive;
  host::Ref<host::Object> unlocked;
  std::vector<host::Ref<host::Text>> costLabels;  // by TrashType
  // The box the cost labels stand in, shown while any of them is.
  host::Ref<host::Object> costs;

 private:
  host::Ref<host::Button> button;
};

}  // namespace Tidewell::Snake
