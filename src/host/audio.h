#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/component.h"

// The audio model. Nothing here makes a sound: the platform mixer reads PlayingSounds after each frame.
// Playback runs on unscaled time, so sounds finish while the game is paused and in headless runs.
namespace host {

class AudioSource;
class Engine;

struct AudioClip {
  std::string name;
  float length = 0;  // seconds; a clip of length 0 ends as soon as it starts
  std::string file;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Clips by name, for whoever loads the sound bank. Sources hold their clip themselves, so replacing or
// dropping a registration never cuts off a sound that is playing.
class AudioClips {
 public:
  // A second registration under a name replaces the first.
  ClipRef Register(AudioClip clip);
  // nullptr when unknown.
  ClipRef Find(const std::string& name) const;
  bool Contains(const std::string& name) const { return clips_.count(name) > 0; }

 private:
  std::map<std::string, ClipRef> clips_;
};

// A voice the mixer should be playing now.
struct PlayingSound {
  const AudioSource* source;
  ClipRef clip;
  float volume;    // the source's volume, times the one-shot scale for a one-shot
  float position;  // seconds into the clip
  bool loop;
  bool oneShot;
  // When the voice started, in unscaled seconds: with the source it tells a continuing voice from a
  // restarted one.
  double startTime;
};

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(ClipRef clip) : clip_(std::move(clip)) {}

  void OnEnabled() override;
  // Disabling stops every voice; enabling again plays only with play-on-enable set.
  void OnDisabled() override;

  const ClipRef& Clip() const { return clip_; }
  // Changing the clip stops the one that plays, as the old voice no longer matches the source.
  void SetClip(ClipRef clip);
  float Volume() const { return volume_; }
  void SetVolume(float v);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  void SetPlayOnEnable(bool on) { playOnEnable_ = on; }

  // Plays the clip from its start, also when it is already playing. A source that is not active and
  // enabled, or has no clip, stays silent.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // The main clip only; one-shots are reported by PlayingSounds.
  bool IsPlaying() const;
  // Seconds into the main clip while it plays (wrapped for a loop), 0 otherwise.
  float Time() const;

  // Plays `clip` once on top of whatever plays, at Volume() × volumeScale, without touching the main clip.
  void PlayOneShot(ClipRef clip, float volumeScale = 1);

  // The voices of this source that are sounding now.
  void CollectPlaying(std::vector<PlayingSound>& out) const;

 private:
  struct Voice {
    ClipRef clip;
    float volumeScale;
    double startTime;
  };
  double Now() const;
  double Elapsed(double startTime) const { return Now() - startTime; }
  bool Sounding(const AudioClip& clip, double startTime, bool loop) const;

  ClipRef clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnEnable_ = false;
  bool playing_ = false;
  double startTime_ = 0;
  // Finished one-shots are only swept when a new one starts; they are filtered out when read.
  std::vector<Voice> oneShots_;
};

// Every voice sounding in the engine's active objects, for the mixer.
std::vector<PlayingSound> PlayingSounds(Engine& engine);

}  // namespace host
