#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tidewell::Play {

struct PlayOptions {
  int windowWidth = 720;
  int windowHeight = 1280;
  // Where the pictures are; empty: the repository's assets folder.
  std::string assets;
  // Where the preferences file lives; empty: the player's data folder.
  std::string prefs;
  // The level the window starts on; empty: the first snake level of the map.
  std::string level;
  // Which of SDL's renderers draws the window: "auto", "software" or "opengl".
  std::string renderer = "auto";
  // Closes the window after this many frames; 0 plays until the player closes it. For smoke runs.
  std::int64_t frames = 0;
  // Development: the controls a developer tries the game with are on screen.
  bool dev = false;
  // Where the run is recorded; empty: the last-run file in the preferences folder.
  std::string record;
  // A recorded run to play back instead of a new one.
  std::string replay;
};

struct ParsedPlayOptions {
  std::optional<PlayOptions> options;
  std::string error;
};

// The arguments after the program name; each option at most once.
ParsedPlayOptions ParsePlayOptions(const std::vector<std::string>& args);

inline constexpr const char* kPlayUsage =
    "usage: tidewell-play [--window WxH] [--renderer software|opengl|auto] [--assets DIR] [--prefs DIR]\n"
    "                     [--level NAME] [--frames N] [--dev] [--record FILE | --replay FILE]";

// Why no window can open here, or empty when one may: without a display server (and no SDL video
// driver chosen by hand) SDL would fail with a less helpful message. `env` reads an environment variable,
// returning null when it is unset.
std::string MissingDisplay(const std::function<const char*(const char*)>& env);

}  // namespace Tidewell::Play
