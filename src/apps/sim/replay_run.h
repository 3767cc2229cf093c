#pragma once

#include <optional>
#include <string>

#include "apps/sim/replay_watch.h"
#include "apps/sim/sim_options.h"
#include "content/content_data.h"

namespace Tidewell::Sim {

// A replay played headless to its last frame on a temporary copy of its preferences, summed up by the
// watch; with `screenshot` set, its last frame is drawn there as the window would have shown it, at the
// size of the recorded screen (or `width` x `height`). None, with `error` one line saying why, for a
// file that cannot be played here; `refused` then tells a bad file (true) from a failure of this
// machine (false). With `record` set, what this build's engine took in is recorded there as the window
// records a run; with `frameCommands` set, the draw commands of the picture are written there beside it.
struct ReplayRunResult {
  std::optional<ReplaySummary> summary;
  std::string error;
  bool refused = false;
};
ReplayRunResult RunReplay(const std::string& file, std::shared_ptr<const Content::ContentData> data,
                          const std::string& contentFingerprint, const std::string& screenshot = {},
                          int width = 0, int height = 0, const std::string& record = {},
                          const std::string& frameCommands = {});

// `tidewell-sim --replay FILE [--json] [--screenshot FILE [--size WxH]]` on the loaded content: exit status 2
// with one line for a file that is refused, 1 when the picture cannot be written, 0 otherwise.
int RunReplayProgram(const SimOptions& options, std::shared_ptr<const Content::ContentData> data,
                     std::string& out, std::string& err);

}  // namespace Tidewell::Sim
