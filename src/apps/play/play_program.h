#pragma once

#include <string>
#include <vector>

namespace Tidewell::Play {

// The window program: parses the arguments, opens the window and plays until it is closed. Exit status
// 2 for arguments that cannot run or no display to open the window on, 1 for content that does not
// load, 0 when the player closes the window.
int RunPlayProgram(const std::vector<std::string>& args, std::string& err);

}  // namespace Tidewell::Play
