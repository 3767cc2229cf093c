/*
 * Plays a recorded run back in a real window. RunWindowReplay reads and checks the file, opens the
 * window at the recorded size, starts the game and opens the mixer; PlayInWindow then drives the
 * window's loop with hooks that take each frame's input and duration from the recording.
 */
#include "apps/play/window_replay.h"

#include <optional>

#include "apps/play/play_program.h"
#include "apps/play/replay_game.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/game_window.h"

namespace Tidewell::Play {

void PlayInWindow(Platform::GameWindow& window, ReplayGame& game, Platform::SdlAudio& audio) {
  host::Engine& engine = game.GetEngine();
  Platform::LoopHooks hooks;
  std::optional<float> recorded;
  hooks.onEvent = [&audio](const SDL_Event& e) { PauseSoundWithFocus(audio, e); };
  // The window sets the screen from its own size first; the recorded one wins.
  hooks.beforeFrame = [&] { recorded = game.Next(); };
  // Relies on beforeFrame having filled recorded for this frame; the time the window passes in is
  // ignored, and 0 stands in once no frame is left.
  hooks.frameTime = [&](float) { return recorded.value_or(0.0f); };
  hooks.afterFrame = [&] { audio.Update(engine); };
  const auto frames = static_cast<std::int64_t>(game.Recording().frames.size());
  if (frames > 0) window.Run(engine, hooks, frames);
}

int RunWindowReplay(const PlayOptions& options, std::shared_ptr<const Content::ContentData> data,
                    std::string& err) {
  std::string error;
  std::optional<host::Replay> replay = host::ReadReplayFile(options.replay, error);
  if (replay) error = ReplayMismatch(*replay, ContentFingerprint(TIDEWELL_CONTENT_DIR), *data);
  if (!error.empty()) {
    err += "tidewell-play: cannot replay " + options.replay + ": " + error + "\n";
    return 2;
  }
  Platform::WindowOptions windowOptions;
  // The size is read here because replay is moved into the game below.
  windowOptions.width = replay->screenWidth;
  windowOptions.height = replay->screenHeight;
  if (!options.assets.empty()) windowOptions.assets = options.assets;
  // Declared before the game and the mixer, so the window is destroyed after both.
  std::unique_ptr<Platform::GameWindow> window = Platform::GameWindow::Open(windowOptions, error);
  if (!window) {
    err += "tidewell-play: " + error + "\n";
    return 2;
  }
  std::unique_ptr<ReplayGame> game = ReplayGame::Start(std::move(*replay), std::move(data), true, error);
  if (!game) {
    err += "tidewell-play: cannot replay " + options.replay + ": " + error + "\n";
    return 1;
  }
  host::Engine& engine = game->GetEngine();
  // After the engine, so it goes first: the mixer holds the engine's audio sources by address.
  Platform::SdlAudio audio;
  audio.Open(engine.GetLog());

  PlayInWindow(*window, *game, audio);
  // The hook that updated the mixer has done its last frame, so sounds still playing are cut
  // before the last picture is held.
  audio.StopAll();
  window->HoldUntilClosed(engine);
  return 0;
}

}  // namespace Tidewell::Play
