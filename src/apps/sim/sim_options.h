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
};

struct ParsedOptions {
  std::optional<SimOptions> options;
  // Set when the arguments cannot be run; meant for standard error.
  std::string error;
};

// The arguments after the program name. Every option may be given once at most, so a script that
// repeats one by mistake hears about it instead of having one silently win.
ParsedOptions ParseSimOptions(const std::vector<std::string>& args);

inline constexpr const char* kSimUsage =
    "usage: tidewell-sim [--level NAME] [--seed N] [--max-seconds S] [--prefs DIR] [--json]";

}  // namespace Tidewell::Sim
