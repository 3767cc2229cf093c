#pragma once

#include "content/content_data.h"
#include "content/scenes/interface_kit.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ui_scroll.h"

namespace Tidewell::Snake {
class RecyclingPlant;
}

namespace Tidewell::Content {

struct PlantScreen {
  // One of the shell's screens, inactive.
  host::Object* screen = nullptr;
  Snake::RecyclingPlant* plant = nullptr;
};

// The recycling plant: the wallet's counters above a scrolling list of the unlock items, one row each,
// rebuilt whenever the screen is shown, and a back button. The toxic waste container is the unlock item
// that makes toxic trash food.
PlantScreen BuildPlantScreen(host::Object& canvas, const InterfaceKit& kit, const ContentData& data);

// The popups of an unlock: the announcement and the word about toxic waste. Build them after the
// screens, so they draw over them, and hand them to the plant.
void BuildUnlockPopups(host::Object& canvas, const InterfaceKit& kit, Snake::RecyclingPlant& plant);

// The button on the map that leads to the plant, with a mark while something can be unlocked and a
// glow while the next level waits only for unlocks.
host::Button& BuildPlantButton(host::Object& mapScreen, const InterfaceKit& kit);

// A list area over `min` to `max` of `parent` that scrolls up and down and clips what it holds; anywhere
// on it a drag scrolls.
host::ScrollView& ScrollingList(host::Object& parent, const InterfaceKit& kit, host::Vec2 min,
                                host::Vec2 max);
// Makes `rows`, a child of the list, what the list scrolls: laid out from the list's top, its children
// stacked `rowHeight` pixels apart.
void StackRows(host::ScrollView& list, host::Object& rows, float rowHeight);

// Stacks the children of its object from the top, each `rowHeight` pixels high and as wide as the
// object, and makes the object as tall as the stack, so a scroll view can move it.
class RowStack : public host::Component {
 public:
  void OnLateTick() override;
  float rowHeight = 100;
};

// Shares the width of its object among the children that are shown, in child order, with a gap between
// them: the costs of a row stand apart however many kinds the item asks for.
class SharesWidthAmongShown : public host::Component {
 public:
  void OnLateTick() override;
  // Between two children, as a share of the object's width.
  float gap = 0.04f;
};

}  // namespace Tidewell::Content
