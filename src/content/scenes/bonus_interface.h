#pragma once

#include "content/scenes/interface_kit.h"
#include "game/bonus/monster_mania.h"
#include "host/object.h"
#include "host/ui_controls.h"

namespace Tidewell::Content {

// The interface over a running bonus game: the time left, the multiplier and the pause control. The
// rest of the screen stays free of anything that takes a press, so every finger reaches the items.
struct BonusInterface {
  host::Object* screen = nullptr;
  host::Text* timer = nullptr;
  host::Text* multiplier = nullptr;
};
BonusInterface BuildBonusInterface(host::Object& canvas, const InterfaceKit& kit);

// The popup that opens a bonus game; the game waits while it shows.
Snake::MonsterMania& BuildMonsterManiaPopup(host::Object& canvas, const InterfaceKit& kit);

}  // namespace Tidewell::Content
