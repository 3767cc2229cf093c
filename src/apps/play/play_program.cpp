#include "apps/play/play_program.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

#include "apps/boot/game_boot.h"
#include "apps/boot/store_notice.h"
#include "apps/play/play_options.h"
#include "apps/play/replay_game.h"
#include "apps/play/run_recording.h"
#include "apps/play/window_replay.h"
#include "host/engine.h"
#include "host/prefs.h"

namespace Tidewell::Play {

namespace {

constexpr const char* kNoWindowHint =
    "tidewell-play needs a desktop session; `make demo` plays the first level headless instead.";

}  // namespace

void PauseSoundWithFocus(Platform::SdlAudio& audio, const SDL_Event& e) {
  // SDL_Event is a union, so e.window may be read only once the type says it is a window event.
  if (e.type != SDL_WINDOWEVENT) return;
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) audio.SetPaused(true);
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) audio.SetPaused(false);
}

// The hooks hold the engine, input and audio by reference, so all three must outlive the loop;
// only betweenFrames is moved in and owned.
Platform::LoopHooks MakePlayHooks(host::Engine& engine, Platform::SdlInput& input, Platform::SdlAudio& audio,
                                  std::function<void()> betweenFrames) {
  Platform::LoopHooks hooks;
  hooks.onEvent = [&input, &audio](const SDL_Event& e) {
    input.Feed(e);
    PauseSoundWithFocus(audio, e);
  };
  hooks.beforeFrame = [&engine, &input, betweenFrames = std::move(betweenFrames)] {
    // An empty function is allowed here, and calling one would throw.
    if (betweenFrames) betweenFrames();
    input.QueueFrame(engine);
  };
  hooks.afterFrame = [&engine, &audio] { audio.Update(engine); };
  return hooks;
}

int RunPlayProgram(const std::vector<std::string>& args, std::string& err) {
  const ParsedPlayOptions parsed = ParsePlayOptions(args);
  if (!parsed.options) {
    err += "tidewell-play: " + parsed.error + "\n" + kPlayUsage + "\n";
    return 2;
  }
  const PlayOptions& options = *parsed.options;
  if (const std::string missing = MissingDisplay([](const char* name) { return std::getenv(name); });
      !missing.empty()) {
    err += "tidewell-play: " + missing + ".\n" + kNoWindowHint + "\n";
    return 2;
  }

  auto data = std::make_shared<Content::ContentData>();
  host::Log loadLog;
  loadLog.SetEcho(false);
  const std::filesystem::path assets = options.assets.empty() ? TIDEWELL_ASSETS_DIR : options.assets;
  if (!Boot::LoadShippedContent(*data, assets, loadLog)) {
    for (const auto& line : loadLog.Lines())
      err += "tidewell-play: " + line.text + "\n";
    return 1;
  }
  if (!options.replay.empty()) return RunWindowReplay(options, data, err);

  Platform::WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  windowOptions.assets = assets;
  Platform::ParseRendererChoice(options.renderer, windowOptions.renderer);
  std::string error;
  std::unique_ptr<Platform::GameWindow> window = Platform::GameWindow::Open(windowOptions, error);
  if (!window) {
    err += "tidewell-play: " + error + "\n" + kNoWindowHint + "\n";
    return 2;
  }

  Boot::BootSettings settings;
  // Every launch plays differently, as a player expects; the headless runner is the seeded one.
  settings.engine.seed = std::random_device{}();
  settings.engine.dataFolder = host::Prefs::ResolveFolder(options.prefs);
  settings.devControls = options.dev;
  settings.level = options.level;
  settings.prepare = [&window](host::Engine& e, std::string&) {
    window->SyncScreenSize(e);
    return true;
  };
  std::optional<Boot::BootedGame> game = Boot::BootGame(settings, data, error);
  if (game) {
    // Taken now, so a second window (or a runner) on the same folder is told at once; the notice says it
    // on screen.
    game->engine->GetPrefs().Claim();
    // Which renderer draws says most about how fast the window can be on this machine.
    game->engine->GetLog().Info("Window: " + window->Description());
  }
  if (!game) {
    err += "tidewell-play: " + error + "\n";
    return 2;
  }
  host::Engine* engine = game->engine.get();
  Boot::GameBoot& boot = *game->boot;
  RunRecording recording(*engine, RecordingFile(options.record, engine->GetPrefs()),
                         ContentFingerprint(TIDEWELL_CONTENT_DIR), options.level, options.dev);

  // Made after the engine, so they go first: the mixer holds the engine's audio sources by address.
  Platform::SdlInput input;
  input.SyncWindowSize(&window->Window());
  Platform::SdlAudio audio;
  // Without a sound device the game plays silent; the log says why.
  audio.Open(engine->GetLog());

  Boot::StoreNotice notice;
  Platform::LoopHooks hooks = MakePlayHooks(*engine, input, audio, [&boot, &notice, engine] {
    boot.BeforeFrame();
    notice.BeforeFrame(*engine);
  });
  recording.Hook(hooks);
  window->Run(*engine, hooks, options.frames);
  audio.StopAll();
  engine->GetPrefs().Flush();
  recording.Save();
  return 0;
}

}  // namespace Tidewell::Play
