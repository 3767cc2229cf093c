#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/common/sound_synth.h"

namespace host {
class AudioSource;
class Engine;
class Log;
}  // namespace host

namespace Tidewell::Platform {

// Where the browser's voices sound: the page's WebAudio (PageSoundSink, web_audio_js.h) or a test's
// recorder. Volumes run from 0 to 1.
class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // A sound's mono samples at the rate WebAudio was opened with; given once, before any voice of it.
  virtual void AddSound(const std::string& clip, const std::vector<float>& samples) = 0;
  // A voice plays `clip` from its start: a loop until it is stopped, a one-shot to its end, after which
  // its id may still be stopped or given a volume, and is then ignored.
  virtual void StartVoice(int id, const std::string& clip, bool loop, float volume) = 0;
  // The voice fades out over a moment and goes.
  virtual void StopVoice(int id) = 0;
  virtual void SetVolume(int id, float volume) = 0;
  // Holds every voice where it is, and those started meanwhile, then lets them all go on.
  virtual void SetPaused(bool paused) = 0;
};

// Plays what the engine's audio model holds through a SoundSink, as SdlAudio does through SDL_mixer:
// after each frame Update makes the sink match the model (new voices start, voices the model no longer
// lists stop, volume changes follow). The page's fades at the edges of a voice are the sink's.
//
//   PageSoundSink sink;  WebAudio audio(sink);
//   audio.Open(rate, engine.GetLog());  // once, when the page has audio (tw_audio_open)
//   audio.Update(engine);               // after every frame, Open or not
//
// The page has one thread, so the sounds are made by Update itself after Open, a piece at a time (an
// effect whole, a track a note at a time): at least one piece a frame, more while the frame's budget
// lasts, so no frame waits long for the music. The effects come before the music, and a sound a voice
// is waiting for before the others of its kind. A voice whose sound is not made yet starts once it is;
// a clip no sound will be made for is reported once and stays silent.
class WebAudio {
 public:
  // The most voices at once; past it, new voices wait until one ends.
  static constexpr std::size_t kMaxVoices = 64;
  // How long a frame may go on making sounds after the first piece it makes.
  static constexpr double kMakeBudgetSeconds = 0.004;

  explicit WebAudio(SoundSink& sink) : sink_(sink) {}
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // Sounds are made at `sampleRate` from the next Update on. False, logged, for a rate no sound can be
  // made at; a second call, once open, changes nothing.
  bool Open(int sampleRate, host::Log& log);
  bool IsOpen() const { return rate_ > 0; }
  int SampleRate() const { return rate_; }

  void Update(host::Engine& engine);
  // Makes every sound still to be made at once (for tests, and a page that can afford the wait).
  void MakeAllSounds(host::Log& log);
  std::size_t SoundsToMake() const { return toMake_.size() + (making_ ? 1 : 0); }
  bool HasSound(const std::string& clip) const { return made_.count(clip) > 0; }
  void SetMakeBudget(double seconds) { budgetSeconds_ = seconds; }

  // For the page's visibility, as a focus loss pauses the window's mixer.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // Stops every voice and forgets it, for when the engine the voices came from goes away: a new
  // engine's sources may sit at the old ones' addresses.
  void StopAll();

  // A voice as the sink plays it.
  struct Voice {
    const host::AudioSource* source;
    std::string clip;
    bool oneShot;
    double startTime;
    int id;
    float volume;
  };
  const std::vector<Voice>& Voices() const { return voices_; }

 private:
  bool StillToMake(const std::string& clip) const;
  void MakeSounds(const std::set<std::string>& wanted, host::Log& log, bool whole = false);

  SoundSink& sink_;
  int rate_ = 0;
  bool paused_ = false;
  double budgetSeconds_ = kMakeBudgetSeconds;
  int nextId_ = 1;
  std::vector<std::string> toMake_;    // in the synth's order: the effects first
  std::optional<SoundMaking> making_;  // the one under way
  std::set<std::string> made_;
  std::vector<Voice> voices_;
  std::set<std::string> reportedMissing_;
};

}  // namespace Tidewell::Platform
