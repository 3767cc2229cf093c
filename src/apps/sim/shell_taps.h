#pragma once

#include <string>

#include "host/engine.h"
#include "host/object.h"

namespace Tidewell::Sim {

// The descendant of the running shell's object at `path` ("Results/PlayAgain"), none when it or the shell
// is not there.
host::Object* UnderShell(const std::string& path);
// A press and release on the middle of the control in the next frame, as a quick tap of the mouse, and
// that frame; false, with no frame, when the control is not on screen.
bool TapOn(host::Engine& engine, host::Object& control);
// From the app's start to the map as a player goes: the welcome page closed, `name` typed when the start
// screen asks for one, the continue control pressed. Empty when it got there, else the path of the
// control that was not on screen.
std::string PastTheStartScreen(host::Engine& engine, const std::string& name);

}  // namespace Tidewell::Sim
