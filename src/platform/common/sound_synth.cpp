#include "platform/common/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/common/synth_voices.h"

namespace Tidewell::Platform {

using namespace synth;

namespace synth {
void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples)
    loudest = std::max(loudest, std::abs(s));
  if (loudest == 0) return;
  for (float& s : samples)
    s *= peak / loudest;
}
}  // namespace synth

namespace {

// What an effect's voice is given for each sample: seconds since the start and the effect's length.
using EffectVoice = std::function<double(double t, double length)>;

struct Effect {
  const char* name;
  double seconds;
  std::function<EffectVoice(int rate)> make;  // one voice per render, holding its own noise state
};

// The edges of every effect: a 2 ms rise and a 10 ms fall, so none of them starts or stops with a click.
double Edges(double t, double length) {
  const double rise = std::min(1.0, t / 0.002);
  const double fall = std::clamp((length - t) / 0.010, 0.0, 1.0);
  return rise * fall;
}

// A tone whose frequency glides exponentially from `from` to `to` over `glide` seconds; the phase is
// the integral of the frequency so the glide has no steps.
double GlidePhase(double t, double from, double to, double glide) {
  const double k = std::log(to / from) / glide;
  if (t <= glide) return kTwoPi * from * (std::exp(k * t) - 1) / k;
  return kTwoPi * (from * (std::exp(k * glide) - 1) / k + to * (t - glide));
}

EffectVoice Tap(int) {
  return [](double t, double) {
    const double p = kTwoPi * 1320 * t;
    return std::exp(-t / 0.025) * (std::sin(p) + 0.25 * std::sin(2 * p));
  };
}

EffectVoice Swipe(int rate) {
  // Noise through a resonant band that sweeps upwards: a whoosh.
  return [noise = Noise(11), low = 0.0f, band = 0.0f, rate](double t, double length) mutable {
    const double centre = 500 * std::pow(6.0, t / length);
    const auto f = static_cast<float>(2 * std::sin(std::numbers::pi * centre / rate));
    const float q = 0.35f;
    low += f * band;
    const float high = noise.Next() - low - q * band;
    band += f * high;
    const double shape = std::sin(std::numbers::pi * t / length);
    return band * shape * shape;
  };
}

// Notes one after another, each a plucked sine with a touch of its octave.
EffectVoice Chime(std::vector<std::pair<double, double>> notes, double decay) {
  return [notes = std::move(notes), decay](double t, double) {
    double v = 0;
    for (const auto& [at, hz] : notes) {
      const double local = t - at;
      if (local < 0) continue;
      const double p = kTwoPi * hz * local;
      v += Pluck(local, 0.003, decay) * (std::sin(p) + 0.3 * std::sin(2 * p));
    }
    return v;
  };
}

EffectVoice MonsterDestroy(int rate) {
  return [noise = Noise(23), low = LowPass(1500, rate)](double t, double) mutable {
    const double p = GlidePhase(t, 440, 55, 0.45);
    // A few odd harmonics make it buzz like a square wave without a square wave's aliasing.
    const double buzz = std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 5;
    const double burst = low.Next(noise.Next()) * std::exp(-t / 0.08);
    return Pluck(t, 0.004, 0.22) * buzz * 0.7 + burst * 1.5;
  };
}

EffectVoice CameraShake(int rate) {
  return [noise = Noise(37), low = LowPass(180, rate)](double t, double length) mutable {
    const double rumble = low.Next(noise.Next()) * 4 + 0.5 * std::sin(kTwoPi * 48 * t);
    const double tremolo = 0.7 + 0.3 * std::sin(kTwoPi * 9 * t);
    const double shape = std::min(1.0, t / 0.05) * (1 - t / length);
    return rumble * tremolo * shape;
  };
}

EffectVoice Boost(int) {
  return [](double t, double length) {
    const double p = GlidePhase(t, 220, 880, length * 0.8) + 0.6 * std::sin(kTwoPi * 7 * t);
    const double tone = std::sin(p) + 0.5 * std::sin(2 * p) + 0.25 * std::sin(3 * p);
    return tone * std::min(1.0, t / 0.03) * std::pow(1 - t / length, 1.5);
  };
}

// Crunches: short bursts of dark noise, each over a low thump.
EffectVoice Munch(int rate, std::uint32_t seed, std::vector<double> bites, double thumpHz) {
  return [noise = Noise(seed), low = LowPass(2400, rate), bites = std::move(bites), thumpHz](double t,
                                                                                             double) mutable {
    const double n = low.Next(noise.Next());
    double v = 0;
    for (double at : bites) {
      const double local = t - at;
      if (local < 0) continue;
      v += Pluck(local, 0.003, 0.035) * (2.2 * n + 0.8 * std::sin(kTwoPi * thumpHz * local));
    }
    return v;
  };
}

const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"tap", 0.1, Tap},
      {"swipe", 0.3, Swipe},
      {"trash_collect", 0.3,
       [](int) {
         return Chime({{0, 1318.5}, {0.07, 1975.5}}, 0.09);
       }},
      {"monster_destroy", 0.6, MonsterDestroy},
      // The map's fanfare when an unlocked item is shown: a rising arpeggio.
      {"unlock", 1.0,
       [](int) {
         return Chime({{0, 523.25}, {0.12, 659.25}, {0.24, 783.99}, {0.36, 1046.5}}, 0.5);
       }},
      // The results' stars: one note each, a step up the chord each time, so three stars climb.
      {"star_1", 0.4,
       [](int) {
         return Chime({{0, 659.25}, {0.05, 1318.5}}, 0.2);
       }},
      {"star_2", 0.4,
       [](int) {
         return Chime({{0, 783.99}, {0.05, 1568.0}}, 0.2);
       }},
      {"star_3", 0.4,
       [](int) {
         return Chime({{0, 1046.5}, {0.05, 2093.0}}, 0.2);
       }},
      // Three stars: a quick run up and a held top note.
      {"celebrate", 1.0,
       [](int) {
         return Chime({{0, 783.99}, {0.08, 1046.5}, {0.16, 1318.5}, {0.24, 1568.0}, {0.32, 2093.0}}, 0.6);
       }},
      {"camera_shake", 1.0, CameraShake},
      {"boost", 0.5, Boost},
      {"munch_1", 0.4,
       [](int rate) {
         return Munch(rate, 101, {0, 0.12, 0.24}, 150);
       }},
      {"munch_2", 0.4,
       [](int rate) {
         return Munch(rate, 202, {0, 0.1}, 180);
       }},
      {"munch_3", 0.4,
       [](int rate) {
         return Munch(rate, 303, {0, 0.09, 0.17, 0.27}, 130);
       }},
  };
  return effects;
}

std::vector<SynthSound> Catalogue() {
  std::vector<SynthSound> out;
  for (const Effect& e : Effects())
    out.push_back({e.name, e.seconds, false});
  for (const char* track : {"menu_theme", "level_calm", "level_busy", "level_final", "bonus_theme"})
    out.push_back({track, TrackSeconds(track), true});
  return out;
}

}  // namespace

const std::vector<SynthSound>& SynthSounds() {
  static const std::vector<SynthSound> sounds = Catalogue();
  return sounds;
}

const SynthSound* FindSynthSound(const std::string& name) {
  for (const SynthSound& s : SynthSounds()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

std::size_t SampleCount(double seconds, int sampleRate) {
  if (!(seconds > 0) || sampleRate <= 0) return 0;
  return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

namespace {
const Effect* FindEffect(const std::string& name) {
  for (const Effect& e : Effects()) {
    if (name == e.name) return &e;
  }
  return nullptr;
}

std::vector<float> RenderEffect(const Effect& e, int sampleRate) {
  std::vector<float> samples(SampleCount(e.seconds, sampleRate));
  const EffectVoice voice = e.make(sampleRate);
  const double step = 1.0 / sampleRate;
  // The last sample sits where the length ends, so the fall reaches silence on it.
  const double span = samples.size() > 1 ? static_cast<double>(samples.size() - 1) * step : 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) * step;
    samples[i] = static_cast<float>(voice(t, span) * Edges(t, span));
  }
  Normalise(samples, 0.8f);
  return samples;
}
}  // namespace

SoundMaking::SoundMaking(std::string name, int sampleRate) : name_(std::move(name)), rate_(sampleRate) {
  if (rate_ <= 0) {
    done_ = true;
  } else if (!FindEffect(name_)) {
    track_ = std::make_unique<TrackMaking>(name_, rate_);
    done_ = track_->Done();
  }
}

SoundMaking::~SoundMaking() = default;
SoundMaking::SoundMaking(SoundMaking&&) noexcept = default;
SoundMaking& SoundMaking::operator=(SoundMaking&&) noexcept = default;

void SoundMaking::Continue(const std::function<bool()>& goOn) {
  if (done_) return;
  if (!track_) {
    samples_ = RenderEffect(*FindEffect(name_), rate_);
    done_ = true;
    return;
  }
  track_->Continue(goOn);
  if (!track_->Done()) return;
  samples_ = track_->Take();
  track_.reset();
  done_ = true;
}

std::vector<float> SoundMaking::Take() {
  while (!done_)
    Continue([] { return true; });
  return std::move(samples_);
}

std::vector<float> Synthesise(const std::string& name, int sampleRate) {
  return SoundMaking(name, sampleRate).Take();
}

}  // namespace Tidewell::Platform
