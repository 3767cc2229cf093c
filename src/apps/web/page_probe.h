#pragma once

#include <string>

#include "apps/web/web_program.h"

namespace Tidewell::Web {

// What the page's tests read of the game, as JSON: they tap the controls a player sees and check what
// came of it, without reaching into the engine.
//
// The rect of the shell's control at `path` ("StartScreen/Continue") in CSS pixels from the page's top
// left, {"x","y","w","h"}, or null when it is not on screen.
std::string ControlRect(WebProgram& program, const std::string& path);
// {"frame": the engine's frame count, "wallet": trash of each kind in the store, "field": the focused
// text field's rect and text or null, ...}.
std::string ProbeJson(WebProgram& program);
// Every text field on screen, [{"rect", "text", "focused"}], for the page to lay its own field
// over: a phone brings its keyboard up only for a field the player's own tap lands on.
std::string TextFieldsJson(WebProgram& program);

}  // namespace Tidewell::Web
