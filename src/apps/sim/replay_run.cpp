/*
 * Plays a recorded run again without a window and turns the outcome into text and an exit code.
 * The replay is read and checked against the present content, then a game booted from it is
 * stepped to its end while a watch looks at each frame. On request the same pass also writes a new
 * recording, a picture of the end and the last frame's commands. Every failure returns early with
 * an error and no summary, so the caller takes a summary as the sign of success.
 */
#include "apps/sim/replay_run.h"

#include <memory>
#include <optional>

#include "apps/play/replay_game.h"
#include "apps/sim/run_pictures.h"
#include "host/capture.h"
#include "host/replay.h"

namespace Tidewell::Sim {

ReplayRunResult RunReplay(const std::string& file, std::shared_ptr<const Content::ContentData> data,
                          const std::string& contentFingerprint, const std::string& screenshot, int width,
                          int height, const std::string& record, const std::string& frameCommands) {
  ReplayRunResult result;
  std::optional<host::Replay> replay = host::ReadReplayFile(file, result.error);
  if (replay) result.error = Play::ReplayMismatch(*replay, contentFingerprint, *data);
  // Relies on ReadReplayFile filling the error whenever it returns none, since the replay is
  // dereferenced from here on.
  if (!result.error.empty()) {
    result.refused = true;
    return result;
  }
  // Worked out before the replay is moved into the game below. Width and height fall back
  // separately: with width 0 and a last frame 800 wide, the picture is 800 wide whatever height
  // was given.
  const int shotWidth = width > 0                ? width
                        : replay->frames.empty() ? replay->screenWidth
                                                 : replay->frames.back().screenWidth;
  const int shotHeight = height > 0               ? height
                         : replay->frames.empty() ? replay->screenHeight
                                                  : replay->frames.back().screenHeight;
  std::unique_ptr<Play::ReplayGame> game =
      Play::ReplayGame::Start(std::move(*replay), std::move(data), false, result.error);
  if (!game) return result;
  host::Engine& engine = game->GetEngine();
  // Only for a picture asked for: a canvas costs the screen's size in memory, and what the game captures
  // for itself on the way (a share) changes nothing it does. It is drawn as the window would show it.
  std::unique_ptr<RunPictures> pictures;
  if (!screenshot.empty()) {
    pictures = RunPictures::Attach(engine, shotWidth, shotHeight, result.error);
    if (!pictures) return result;
  }
  // Made where the window makes its own, right after the boot, so it takes the same header.
  std::optional<host::ReplayRecorder> recorder;
  if (!record.empty()) {
    host::Replay& r = recorder.emplace(engine).Recording();
    r.content = contentFingerprint;
    r.build = Play::BuildFingerprint();
    // Read from the game, because the local replay has been moved from by now.
    r.startLevel = game->Recording().startLevel;
    r.devControls = game->Recording().devControls;
  }
  ReplayWatch watch(engine);
  // The step that returns false ends the loop without being watched.
  while (game->Step())
    watch.AfterFrame();
  if (recorder) {
    const std::string problem = host::WriteReplayFile(record, recorder->Recording());
    if (!problem.empty()) {
      result.error = "cannot write the recording " + record + ": " + problem;
      return result;
    }
  }
  if (!screenshot.empty() && !engine.GetCapture().Capture(screenshot)) {
    result.error = "cannot write the picture " + screenshot;
    return result;
  }
  if (!frameCommands.empty() && !pictures->WriteLastCommands(frameCommands, result.error)) return result;
  result.summary = watch.Finish();
  return result;
}

int RunReplayProgram(const SimOptions& options, std::shared_ptr<const Content::ContentData> data,
                     std::string& out, std::string& err) {
  const ReplayRunResult run =
      RunReplay(options.replay, data, Play::ContentFingerprint(TIDEWELL_CONTENT_DIR), options.screenshot,
                options.screenWidth, options.screenHeight, options.record, options.frameCommands);
  // Exit code 2 means the replay was refused before any game started, 1 a failure after that.
  if (!run.summary) {
    err += "tidewell-sim: cannot replay " + options.replay + ": " + run.error + "\n";
    return run.refused ? 2 : 1;
  }
  out += ReplaySummaryJson(*run.summary);
  return 0;
}

}  // namespace Tidewell::Sim
