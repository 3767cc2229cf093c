#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game's sounds are made in code when the mixer opens: no sound files ship. Everything here is pure
// (samples out), so the shapes and the loop seams can be checked without an audio device.
namespace Tidewell::Platform {

namespace synth {
class TrackMaking;
}

struct SynthSound {
  std::string name;
  double seconds = 0;  // what the content registers; the samples are this long to the nearest sample
  bool loop = false;   // a music track: a whole number of bars whose end runs on into its start
};

// Every sound the synth can make, effects first.
const std::vector<SynthSound>& SynthSounds();
const SynthSound* FindSynthSound(const std::string& name);

// Mono samples in [-1, 1] at `sampleRate`, or none for an unknown name. Effects start and end at
// silence; a track is rendered as if it had always been playing, so its last sample leads into its
// first as any two neighbours do.
std::vector<float> Synthesise(const std::string& name, int sampleRate);

// A sound made a piece at a time: a track a note at a time, an effect (a few milliseconds' work) in one
// piece. The window's mixer makes each sound at once on a thread of its own; the browser has one thread
// and spreads the music over frames. Run to its end it is what Synthesise gives, to the last bit.
class SoundMaking {
 public:
  SoundMaking(std::string name, int sampleRate);
  ~SoundMaking();
  SoundMaking(SoundMaking&&) noexcept;
  SoundMaking& operator=(SoundMaking&&) noexcept;

  const std::string& Name() const { return name_; }
  bool Done() const { return done_; }
  // Makes one piece, then more while `goOn` says so.
  void Continue(const std::function<bool()>& goOn);
  // The samples once done (what is left is made first): as Synthesise's, none for an unknown name.
  std::vector<float> Take();

 private:
  std::string name_;
  int rate_;
  bool done_ = false;
  std::unique_ptr<synth::TrackMaking> track_;
  std::vector<float> samples_;
};

// How many samples a sound of `seconds` has at `sampleRate`.
std::size_t SampleCount(double seconds, int sampleRate);

}  // namespace Tidewell::Platform
