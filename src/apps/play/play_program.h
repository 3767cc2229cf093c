#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/engine.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/input.h"

namespace Tidewell::Play {

// The window's hooks for one engine: each SDL event goes to the input translator, whose frame is queued
// just before the engine's frame (after `betweenFrames` has had its turn), and the mixer catches up at
// each frame's end.
Platform::LoopHooks MakePlayHooks(host::Engine& engine, Platform::SdlInput& input, Platform::SdlAudio& audio,
                                  std::function<void()> betweenFrames);

// Holds the sound while the window is away, as the game is.
void PauseSoundWithFocus(Platform::SdlAudio& audio, const SDL_Event& e);

// The window program: parses the arguments, opens the window and plays until it is closed. Exit status
// 2 for arguments that cannot run or no display to open the window on, 1 for content that does not
// load, 0 when the player closes the window.
int RunPlayProgram(const std::vector<std::string>& args, std::string& err);

}  // namespace Tidewell::Play
