#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/boot/game_boot.h"
#include "content/content_data.h"
#include "host/engine.h"
#include "host/replay.h"

namespace Tidewell::Play {

// Where the window keeps the recording of the last run, in the preferences folder.
inline constexpr const char* kLastRunFile = "last-run.twreplay";

// A digest of every file of the content folder (names and bytes), as hex.
std::string ContentFingerprint(const std::filesystem::path& contentDir);
// A digest of the code that decides what the game does, made at build time.
const char* BuildFingerprint();
// Why `replay` cannot be played on this content by this build, in a few words; empty when it can: other
// content, another build, or a start level `data` does not have.
std::string ReplayMismatch(const host::Replay& replay, const std::string& contentFingerprint,
                           const Content::ContentData& data);

// Leaves the level being played, if any. The level being played is held past its engine; a run ended
// half way calls this before its engine goes, so the next run in this process starts with none.
void LeaveLevel();

// A recorded run played again: the game started as it was, on a temporary copy of the recorded
// preferences (the player's own store is never touched), and fed the recorded frames one by one.
class ReplayGame {
 public:
  // None, with `error` set, when the temporary store cannot be made or the start level is unknown
  // (ReplayMismatch tells the latter first).
  static std::unique_ptr<ReplayGame> Start(host::Replay replay,
                                           std::shared_ptr<const Content::ContentData> data, bool echoLog,
                                           std::string& error);
  ~ReplayGame();
  ReplayGame(const ReplayGame&) = delete;
  ReplayGame& operator=(const ReplayGame&) = delete;

  host::Engine& GetEngine() { return *game_.engine; }
  const host::Replay& Recording() const { return replay_; }
  // The next recorded frame made ready (its screen, the boot's turn, its input): its duration to step
  // with, or none when all have been played.
  std::optional<float> Next();
  // Next(), then the frame; false at the end.
  bool Step();
  bool Done() const { return feeder_.Done(); }

 private:
  explicit ReplayGame(host::Replay replay) : replay_(std::move(replay)), feeder_(replay_) {}

  host::Replay replay_;
  host::ReplayFeeder feeder_;
  std::filesystem::path folder_;
  Boot::BootedGame game_;
};

}  // namespace Tidewell::Play
