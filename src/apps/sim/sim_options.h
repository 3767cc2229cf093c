#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tidewell::Sim {

struct SimOptions {
  // Empty: the first level of the map.
  std::string level;
  std::uint64_t seed = 1;
  // Game seconds after which a hero still alive ends the run.
  double maxSeconds = 300;
  // Where the preferences file lives; empty: the player's data folder.
  std::string prefs;
  bool json = false;
  // A picture of the run: the frame at `atSecond` game seconds after the level starts, shotWidth x
  // shotHeight pixels. The run keeps the engine's screen, scaled to the picture, unless a screen size is
  // given: the view and the interface are laid out for the screen, so a screen of another shape plays a
  // different run.
  std::string screenshot;
  double atSecond = 0;
  // Above 0: the picture waits past `atSecond` for the first frame with the hero's head this close to
  // the play area's edge, in cells (a look at the wall), or failing that for the end of the run.
  double nearWall = 0;
  int shotWidth = 0, shotHeight = 0;
  // Beside the picture: the bytes of the draw commands it was painted from (EncodeFrame), for a painter
  // of another platform to be shown the same frame.
  std::string frameCommands;
  // 0: the engine's default screen.
  int screenWidth = 0, screenHeight = 0;
  // Deaths after which the rewarded video is watched to its reward and the run goes on.
  int continueByVideo = 0;
  // Times the level is played again from the results screen once the continues are spent.
  int replays = 0;
  // Development: before the run, store the progress that opens every level of the map, so a level
  // that a first launch keeps locked can be played.
  bool unlockAll = false;
  // Development: the controls a developer tries the game with are on screen.
  bool dev = false;
  // Not a run: a picture of every menu screen and popup into this folder, at the screen size given (or
  // the default one).
  std::string menuScreens;
  // The bonus bot's hands: one pointer (a finger, or the mouse), or two fingers at once; and how well it
  // aims, from 0 (wild) to 1 (every throw where it means it to go).
  int fingers = 1;
  bool mouse = false;
  double accuracy = 0.7;
  // One of the three above was given: they mean nothing to the snake bot.
  bool bonusBotOptions = false;
  // A recorded run to play headless instead of the bot's; with it only --json, --screenshot (its last
  // frame), --size, --frame-commands and --record apply.
  std::string replay;
  // With --replay: the run as this build took it in, recorded again into this file as the window
  // records, so a recording made by one build (the WebAssembly one) can be played by another.
  std::string record;
};

inline constexpr int kDefaultShotWidth = 720, kDefaultShotHeight = 1280;
// The longest run: its frames and its clock stay exact far beyond it, and a larger limit is a mistake.
inline constexpr double kMaxRunSeconds = 1e9;

struct ParsedOptions {
  std::optional<SimOptions> options;
  // Set when the arguments cannot be run; meant for standard error.
  std::string error;
};

// The arguments after the program name. Every option may be given once at most, so a script that
// repeats one by mistake hears about it instead of having one silently win.
ParsedOptions ParseSimOptions(const std::vector<std::string>& args);

inline constexpr const char* kSimUsage =
    "usage: tidewell-sim [--level NAME] [--seed N] [--max-seconds S] [--prefs DIR] [--continue-by-video N]\n"
    "                    [--replays N] [--unlock-all] [--dev] [--json] [--screenshot FILE --at-second S\n"
    "                    [--size WxH] [--near-wall CELLS] [--frame-commands FILE]] [--fingers 1|2] "
    "[--mouse]\n"
    "                    [--accuracy A]   (the last three: bonus levels)\n"
    "       tidewell-sim --menu-screens DIR [--size WxH] [--prefs DIR]\n"
    "       tidewell-sim --replay FILE [--json] [--record FILE] [--screenshot FILE [--size WxH]\n"
    "                    [--frame-commands FILE]]";

}  // namespace Tidewell::Sim
