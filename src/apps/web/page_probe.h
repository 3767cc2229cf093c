#pragma once

#include <string>

#include "apps/web/web_program.h"

namespace Tidewell::Web {

// What the page's tests read of the game, as JSON: they tap the controls a player sees and check what
// came of it, without reaching into the engine. Every position is in CSS pixels from the page's top
// left, every rect {"x","y","w","h"}.
//
// The rect of the shell's control at `path` ("StartScreen/Continue"), or null when it is not on screen.
std::string ControlRect(WebProgram& program, const std::string& path);
// One object:
//   "frame": the engine's frame count; "wallet": trash of each kind in the store; "player": the stored name;
//   "field": the focused text field's rect and text, or null;
//   "screen": the shell's current screen ("StartScreen", "MapScreen", "LevelUI", ...) or null, and
//   "shown": every top-level screen and popup of the shell on screen, in the shell's order;
//   "levels": per level in map order {"name", "unlocked", "stars" (snake levels, stored), "best",
//   "play": its play control's rect while the map shows it, else null};
//   "hero": null outside a snake level, else {"x","y", "heading" (degrees on the page: 0 right, 90 down),
//   "alive", "moving", "boosting", "boostReady", "length" (head and links), "world": [x, y] in world
//   units (the camera follows the hero, so its place on the page hardly moves)};
//   "run": null outside a level, else {"level", "trash" by kind, "total"} of the attempt under way;
//   "bonus": null outside a bonus level, else {"playing" (its monsters are up; the intro popup
//   lies over them until it is closed), "monsters": [{"x","y","kind"}], "items":
//   [{"x","y","kind","held","belt"}] (kind: the trash kind's index, as in "wallet"), "held", "hits",
//   "misses", "multiplier"}.
std::string ProbeJson(WebProgram& program);
// Every text field on screen, [{"rect", "text", "focused"}], for the page to lay its own field
// over: a phone brings its keyboard up only for a field the player's own tap lands on.
std::string TextFieldsJson(WebProgram& program);

}  // namespace Tidewell::Web
