/*
 * Records a window's run into a replay file while it is played. RecordingFile picks the path, the
 * constructor starts the recorder and fills in what a later replay is checked against, and Hook
 * wraps the loop's callbacks so that Save runs from them. An empty path leaves the recorder unset,
 * and Hook and Save then do nothing.
 */
#include "apps/play/run_recording.h"

#include "apps/play/replay_game.h"

namespace Tidewell::Play {

// A frame of the window is one a replay may hold: the recorder would stop at every stall otherwise.
static_assert(Platform::FrameClock::kMaxFrameSeconds <= host::kMaxReplayFrameSeconds);

std::filesystem::path RecordingFile(const std::string& record, const host::Prefs& prefs) {
  if (!record.empty()) return record;
  if (prefs.InUseElsewhere()) return {};
  const std::filesystem::path file = prefs.Folder() / kLastRunFile;
  host::RemoveStaleReplayTemporaries(file);
  return file;
}

RunRecording::RunRecording(host::Engine& engine, std::filesystem::path file, std::string contentFingerprint,
                           std::string startLevel, bool devControls)
    : engine_(&engine), file_(std::move(file)) {
  if (file_.empty()) return;
  recorder_.emplace(engine);
  host::Replay& r = recorder_->Recording();
  r.content = std::move(contentFingerprint);
  r.build = BuildFingerprint();
  r.startLevel = std::move(startLevel);
  r.devControls = devControls;
}

void RunRecording::Hook(Platform::LoopHooks& hooks) {
  if (!recorder_) return;
  // The lambdas keep this, so the object must stay in place and outlive the hooks.
  hooks.afterFrame = [this, after = std::move(hooks.afterFrame)] {
    if (after) after();
    // After a save at frame 750, say on losing the focus, the next one falls due at 1350.
    if (Recording().frames.size() >= savedFrames_ + kSaveEveryFrames) Save();
  };
  hooks.onEvent = [this, on = std::move(hooks.onEvent)](const SDL_Event& e) {
    if (on) on(e);
    // The player may be off to send the file.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Save();
  };
}

bool RunRecording::Save() {
  if (!recorder_) return true;
  if (recorder_->Full() && !toldFull_) {
    toldFull_ = true;
    engine_->GetLog().Info("replay: the run is recorded up to frame " +
                           std::to_string(Recording().frames.size()) + "; a replay cannot hold what follows");
  }
  // Counted before the write, so after a failure the next periodic try comes 600 frames later and
  // not after every frame.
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
