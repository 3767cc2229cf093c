/*
 * Keeps a recording of the running game and writes it to one file as play goes on. The constructor
 * stamps the recording with what a later replay has to match, and Hook wraps the loop's callbacks
 * so that frame count and focus loss both lead to Save.
 */
#include "apps/play/run_recording.h"

#include "apps/play/replay_game.h"

namespace Tidewell::Play {

RunRecording::RunRecording(host::Engine& engine, std::filesystem::path file, std::string contentFingerprint,
                           std::string startLevel, bool devControls)
    : engine_(&engine), recorder_(engine), file_(std::move(file)) {
  host::Replay& r = recorder_.Recording();
  r.content = std::move(contentFingerprint);
  r.build = BuildFingerprint();
  r.startLevel = std::move(startLevel);
  r.devControls = devControls;
}

// The new callbacks capture this object, so it must outlive the hooks' use.
void RunRecording::Hook(Platform::LoopHooks& hooks) {
  hooks.afterFrame = [this, after = std::move(hooks.afterFrame)] {
    if (after) after();
    if (Recording().frames.size() >= savedFrames_ + kSaveEveryFrames) Save();
  };
  hooks.onEvent = [this, on = std::move(hooks.onEvent)](const SDL_Event& e) {
    if (on) on(e);
    // The player may be off to send the file.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Save();
  };
}

bool RunRecording::Save() {
  // Counted even if the write fails, so the next periodic try comes 600 frames later, not on the
  // next frame. A focus save at frame 750 moves it to 1350.
  savedFrames_ = Recording().frames.size();
  const std::string problem = host::WriteReplayFile(file_, Recording());
  if (problem.empty()) {
    failing_ = false;
    return true;
  }
  if (!failing_) engine_->GetLog().Error("replay: cannot save the run: " + problem);
  failing_ = true;
  return false;
}

}  // namespace Tidewell::Play
