#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "host/engine.h"
#include "host/prefs.h"
#include "host/replay.h"
#include "platform/sdl/game_window.h"

namespace Tidewell::Play {

// Where the window records its run: `record` when given, else the last run in the preferences folder,
// but only for the window that holds the store: one refused it (another program has the folder) records
// nothing there, so two windows never write one file. The holder also clears temporary files that
// windows ended by a crash left beside it. Empty: the run is not recorded.
std::filesystem::path RecordingFile(const std::string& record, const host::Prefs& prefs);

// The window's run recorded into one file, so a player who meets a fault has it to send. The file is
// replaced atomically every few seconds of play, whenever the window loses the focus and at the end, so
// a crash leaves the run up to its last save and never a torn file.
class RunRecording {
 public:
  // Frames between two saves: ten seconds at 60 frames a second.
  static constexpr std::int64_t kSaveEveryFrames = 600;

  // Starts with the engine's next frame; make it once the game is started and before its first frame.
  // With no file it records nothing and saves nothing.
  RunRecording(host::Engine& engine, std::filesystem::path file, std::string contentFingerprint,
               std::string startLevel, bool devControls = false);

  // Adds the saves to the loop's hooks, keeping what they already do.
  void Hook(Platform::LoopHooks& hooks);
  // Writes the file now. A failure is logged once to the engine's log until a save succeeds again.
  bool Save();
  const host::Replay& Recording() const { return recorder_ ? recorder_->Recording() : none_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  host::Engine* engine_;
  std::optional<host::ReplayRecorder> recorder_;
  host::Replay none_;
  std::filesystem::path file_;
  std::size_t savedFrames_ = 0;
  bool failing_ = false;
  bool toldFull_ = false;
};

}  // namespace Tidewell::Play
