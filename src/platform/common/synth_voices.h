#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

// The building blocks the sound synth shares between its effects and its music.
namespace Tidewell::Platform::synth {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The same noise on every run and every machine, so a sound never changes between launches.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  // Uniform in [-1, 1].
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// A one-pole low-pass: cheap, and enough to turn white noise into rumble or crunch.
class LowPass {
 public:
  LowPass(double cutoffHz, int sampleRate) { SetCutoff(cutoffHz, sampleRate); }
  void SetCutoff(double cutoffHz, int sampleRate) {
    a_ = static_cast<float>(1 - std::exp(-kTwoPi * cutoffHz / sampleRate));
  }
  float Next(float in) { return y_ += a_ * (in - y_); }

 private:
  float a_ = 0, y_ = 0;
};

// sin(2π · cycles) from a table: the music sums tens of sines for every sample, and std::sin would
// make opening the mixer take seconds.
inline double SineCycles(double cycles) {
  constexpr int kSize = 4096;
  static const std::vector<float> table = [] {
    std::vector<float> t(kSize + 1);
    for (int i = 0; i <= kSize; ++i)
      t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    return t;
  }();
  const double x = (cycles - std::floor(cycles)) * kSize;
  const auto i = static_cast<std::size_t>(x);
  const double frac = x - static_cast<double>(i);
  return table[i] + (table[i + 1] - table[i]) * frac;
}

inline double MidiToHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// A fast rise then an exponential fall with time constant `decay`; 0 before the start.
inline double Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Scales the samples so the loudest one reaches `peak`; silence stays silence.
void Normalise(std::vector<float>& samples, float peak);

// A track made a note at a time, so that a caller with one thread can spread it over frames. Run to
// its end it is what RenderTrack gives.
class TrackMaking {
 public:
  // Nothing to make for a name that is not a track.
  TrackMaking(const std::string& name, int sampleRate);
  ~TrackMaking();
  TrackMaking(const TrackMaking&) = delete;
  TrackMaking& operator=(const TrackMaking&) = delete;

  bool Done() const;
  // Writes one note, then more while `goOn` says so.
  void Continue(const std::function<bool()>& goOn);
  // The track, normalised, once every note is written (the rest are written first); none for a name
  // that is not a track.
  std::vector<float> Take();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Music tracks by name, or none for a name that is not a track.
std::vector<float> RenderTrack(const std::string& name, int sampleRate);
// A track's length in seconds (0 for an unknown name), known without rendering it.
double TrackSeconds(const std::string& name);

}  // namespace Tidewell::Platform::synth
