#pragma once

#include <string>
#include <vector>

// The game's sounds are made in code when the mixer opens: no sound files ship. Everything here is pure
// (samples out), so the shapes and the loop seams can be checked without an audio device.
namespace Tidewell::Platform {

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

// How many samples a sound of `seconds` has at `sampleRate`.
std::size_t SampleCount(double seconds, int sampleRate);

}  // namespace Tidewell::Platform
