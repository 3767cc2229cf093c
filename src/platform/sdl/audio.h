#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace host {
class AudioSource;
class Engine;
class Log;
}  // namespace host

namespace Tidewell::Platform {

// Plays what the engine's audio model holds through SDL2_mixer. The model decides everything (which
// voices sound, their volumes, the music's fades, the player's mute switches); after each frame Update
// makes the mixer match it: a new voice starts on a free channel, a voice the model no longer lists is
// stopped, and volume changes follow. Music is a looping voice like any other, so its fades come from
// the volume the game moves each frame. The mixer adds only what the model cannot know about: a
// stopped voice fades out over a few milliseconds and a track fades in as it starts, so neither
// clicks.
//
//   audio.Open(engine.GetLog());        // once, after SDL_Init
//   hooks.afterFrame = [&] { audio.Update(engine); };  // the window's loop, once the frame is shown
//
// Every sound is synthesised on threads of its own from the moment the device opens, and each is taken
// by the first Update after it is done; a voice the model starts before its sound is there starts once
// it is (the first moments of a run). A clip without a sound is reported once and stays silent.
class SdlAudio {
 public:
  // The most voices at once; past it, new voices are dropped until one ends.
  static constexpr int kMaxChannels = 64;
  // How long a stopped voice takes to fade out, and a track to fade in when it starts.
  static constexpr int kEdgeFadeMs = 20;

  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() { Close(); }

  // False, with the reason in the log, when no device opens; the game then runs silent.
  bool Open(host::Log& log);
  void Close();
  bool IsOpen() const { return open_; }

  void Update(host::Engine& engine);
  // Takes every sound once it is made, waiting for those still being made (for tests).
  void WaitForSounds(host::Log& log);
  // Holds every voice where it is while the game is not running (the window lost the focus, so no
  // frame moves the game's clock) and lets them go on from there; voices started meanwhile wait too.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // Silences every voice and forgets it, for when the engine the voices came from goes away: a new
  // engine's sources may sit at the old ones' addresses.
  void StopAll();

  // A voice as the mixer plays it.
  struct Voice {
    const host::AudioSource* source;
    std::string clip;
    bool oneShot;
    double startTime;
    int channel;
    int volume;  // 0..MIX_MAX_VOLUME
  };
  const std::vector<Voice>& Voices() const { return voices_; }
  bool HasSound(const std::string& clip) const { return sounds_.count(clip) > 0; }
  void SetEdgeFade(int milliseconds) { edgeFadeMs_ = milliseconds; }

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  struct Sound {
    std::vector<std::uint8_t> bytes;  // the chunk points into these
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
  };

  void TakeMadeSounds(host::Log& log, bool wait);
  bool Load(const std::string& name, const std::vector<float>& samples, std::uint16_t format, int channels);
  int FreeChannel();
  void Stop(int channel) const;
  void Start(host::Engine& engine, const Voice& voice, bool loop);

  bool open_ = false;
  bool paused_ = false;
  int edgeFadeMs_ = kEdgeFadeMs;
  bool startedSubsystem_ = false;
  int rate_ = 0;
  std::uint16_t format_ = 0;
  int channels_ = 0;
  std::map<std::string, std::future<std::vector<float>>> making_;
  std::map<std::string, Sound> sounds_;
  std::vector<Voice> voices_;
  std::set<std::string> reportedMissing_;
};

}  // namespace Tidewell::Platform
