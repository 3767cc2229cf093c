#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "host/engine.h"
#include "host/replay.h"
#include "platform/sdl/game_window.h"

namespace Tidewell::Play {

// The window's run recorded into one file, so a player who meets a fault has it to send. The file is
// replaced atomically every few seconds of play, whenever the window loses the focus and at the end, so
// a crash leaves the run up to its last save and never a torn file.
class RunRecording {
 public:
  // Frames between two saves: ten seconds at 60 frames a second.
  static constexpr std::int64_t kSaveEveryFrames = 600;

  // Starts with the engine's next frame; make it once the game is started and before its first frame.
  RunRecording(host::Engine& engine, std::filesystem::path file, std::string contentFingerprint,
               std::string startLevel, bool devControls = false);

  // Adds the saves to the loop's hooks, keeping what they already do.
  void Hook(Platform::LoopHooks& hooks);
  // Writes the file now. A failure is logged once to the engine's log until a save succeeds again.
  bool Save();
  const host::Replay& Recording() const { return recorder_.Recording(); }
  const std::filesystem::path& File() const { return file_; }

 private:
  host::Engine* engine_;
  host::ReplayRecorder recorder_;
  std::filesystem::path file_;
  std::size_t savedFrames_ = 0;
  bool failing_ = false;
};

}  // namespace Tidewell::Play
