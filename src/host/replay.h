#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/input.h"

namespace host {

class Engine;

// One frame as the engine took it in: its real duration, the screen it was laid out for, and its input.
struct ReplayFrame {
  float delta = 0;
  int screenWidth = 1, screenHeight = 1;
  FrameInput input;
};

// A run as it can be played again: everything that decides what the engine does, from before its first
// scene is built to its last frame. Same replay, same content, same build: the same run, bit for bit.
struct Replay {
  std::uint64_t seed = 0;
  // Fingerprints of the data the run played on and of the code that played it; a replay plays only
  // where both match.
  std::string content;
  std::string build;
  // The preferences file as it was before the run; empty when there was none.
  std::string prefs;
  // The level the program was told to start on; empty: the start screen, as a player meets it.
  std::string startLevel;
  // The screen the first scene was built for, before the first frame.
  int screenWidth = 1, screenHeight = 1;
  // The run had the development controls on screen, which changes what a tap may reach.
  bool devControls = false;
  std::vector<ReplayFrame> frames;
};

// The file: "TWREPLAY", a format version (4 bytes), the body's length (8 bytes), the body, and a CRC-32
// of everything before it (4 bytes), all little-endian. The body holds the fields above, counts and
// sizes as LEB128 numbers, floats as their exact bits; a frame writes its screen only when it changed.
std::string EncodeReplay(const Replay& replay);
// None, with `error` one line saying why, for bytes that are not a replay, of another format version,
// cut short, with bytes after the end, or damaged (their checksum does not match).
std::optional<Replay> DecodeReplay(std::string_view bytes, std::string& error);

std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string& error);
// Replaces the file atomically: the previous one stays whole until the new one is complete. Empty on
// success, else what failed.
std::string WriteReplayFile(const std::filesystem::path& file, const Replay& replay);

// Records what an engine's frames take in, from the next frame on, until it goes. The header (seed,
// preferences file, screen) is taken from the engine when it starts; fingerprints and the start level are
// the program's to fill in. The engine must outlive the recorder.
class ReplayRecorder {
 public:
  explicit ReplayRecorder(Engine& engine);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  Replay& Recording() { return replay_; }
  const Replay& Recording() const { return replay_; }

 private:
  Engine* engine_;
  Replay replay_;
};

// Plays a replay's frames into an engine, one per call: sets the screen, queues the frame's input, and
// hands back the duration to step the frame with; none when every frame has been fed.
class ReplayFeeder {
 public:
  explicit ReplayFeeder(const Replay& replay) : replay_(&replay) {}
  std::optional<float> Feed(Engine& engine);
  std::size_t Fed() const { return next_; }
  bool Done() const { return next_ >= replay_->frames.size(); }

 private:
  const Replay* replay_;
  std::size_t next_ = 0;
};

}  // namespace host
