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

// What a window can record, and so all a replay may hold: a file beyond these did not come from a run,
// and playing it would ask for gigabytes or stall. The widest screen a window takes (an 8K display is
// 7680 pixels wide), the longest frame its clock lets through (a stall is held to it), and hours of play.
inline constexpr int kMaxReplayScreenSide = 8192;
inline constexpr float kMaxReplayFrameSeconds = 0.1f;
inline constexpr std::uint64_t kMaxReplayFrames = std::uint64_t{1} << 21;  // nine hours at 60 frames a second
// Keys are pressed a few a second at most; bounding them with the frames bounds what a file of empty key
// names could make the decoder hold.
inline constexpr std::uint64_t kMaxReplayKeys = kMaxReplayFrames;
inline constexpr std::uint64_t kMaxReplayBodyBytes = std::uint64_t{64} << 20;

// A value read from a file, fit for one line of a message: in double quotes, at most a few dozen bytes of
// it (then "..." and the whole length), and anything but printable ASCII as \xNN, so no file can flood or
// steer the terminal it is reported to.
std::string QuoteFromFile(std::string_view value);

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
// longer than a recording can be, cut short, with bytes after the end, damaged (their checksum does not
// match), or holding what no window records (a screen or a frame beyond the bounds above).
std::optional<Replay> DecodeReplay(std::string_view bytes, std::string& error);

// Reads the header first and the rest only when the header holds: a folder, a device or a huge file is
// refused without being read into memory.
std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string& error);
// Replaces the file atomically through a temporary file of this process's own (ReplayTempFile), so two
// programs recording to one file never rename each other's half-written bytes into place. Empty on
// success, else what failed; a replay longer than a file may hold is not written.
std::string WriteReplayFile(const std::filesystem::path& file, const Replay& replay);
std::filesystem::path ReplayTempFile(const std::filesystem::path& file);
// Removes the temporary files other processes left beside `file` (a crash between write and rename).
// Only for the one program that may write `file`, such as the holder of the store's folder.
void RemoveStaleReplayTemporaries(const std::filesystem::path& file);

// Records what an engine's frames take in, from the next frame on, until it goes. The header (seed,
// preferences file, screen) is taken from the engine when it starts; fingerprints and the start level are
// the program's to fill in. The engine must outlive the recorder. It stops at the first frame a replay
// could not hold (past the bounds above), so what it has stays a file that plays; Full() says so.
class ReplayRecorder {
 public:
  explicit ReplayRecorder(Engine& engine);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  Replay& Recording() { return replay_; }
  const Replay& Recording() const { return replay_; }
  bool Full() const { return full_; }

 private:
  Engine* engine_;
  Replay replay_;
  std::uint64_t keys_ = 0;
  bool full_ = false;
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
