#include "content/music_tracks.h"

namespace Tidewell::Content {

const std::vector<MusicTrack>& LevelMusicTracks() {
  // Whole bars: eight of four beats at 120, 150 and 128 beats a minute, sixteen at 160.
  static const std::vector<MusicTrack> tracks = {
      {"level_calm", 16.0f}, {"level_busy", 12.8f}, {"level_final", 24.0f}, {"bonus_theme", 15.0f}};
  return tracks;
}

std::optional<float> LevelMusicSeconds(const std::string& name) {
  for (const MusicTrack& t : LevelMusicTracks()) {
    if (name == t.name) return t.seconds;
  }
  return std::nullopt;
}

std::string LevelMusicNames() {
  std::string out;
  for (const MusicTrack& t : LevelMusicTracks())
    out += (out.empty() ? "" : ", ") + std::string(t.name);
  return out;
}

}  // namespace Tidewell::Content
