#pragma once

#include <memory>
#include <string>

#include "apps/play/play_options.h"
#include "apps/play/replay_game.h"
#include "content/content_data.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/game_window.h"

namespace Tidewell::Play {

// `tidewell-play --replay FILE`: plays a recorded run in the window, at its recorded screen size, frame
// for frame with its recorded durations, and then shows its last picture until the window is closed. The
// window's own input is not played. Exit status 2, with one line saying why, for a file that cannot be
// played (damaged, other content, another build) or no window; 1 when no temporary store can be made.
// Plays the replay's frames in the window, each with its recorded duration and screen, until all have run
// or the window is closed; the window's own input is not played.
void PlayInWindow(Platform::GameWindow& window, ReplayGame& game, Platform::SdlAudio& audio);

int RunWindowReplay(const PlayOptions& options, std::shared_ptr<const Content::ContentData> data,
                    std::string& err);

}  // namespace Tidewell::Play
