#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tidewell::Content {

// The music a level can name, with each track's length. The tracks are made by the window's sound
// synth, whose tests check these lengths against what it makes.
struct MusicTrack {
  const char* name;
  float seconds;
};

const std::vector<MusicTrack>& LevelMusicTracks();
// The length of a level track; none for a name that is not one.
std::optional<float> LevelMusicSeconds(const std::string& name);
// The names, comma-separated, for messages.
std::string LevelMusicNames();

}  // namespace Tidewell::Content
