#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/common/sound_synth.h"
#include "platform/common/synth_voices.h"

// Two tunes: a gentle menu theme, and the level groove, which each level's track plays in its own key
// and tempo. Every note is written into the loop at its time modulo the loop's length, so a tail that
// runs past the end sounds over the start, exactly as it would if the track had always been playing:
// the seam is then an ordinary pair of neighbouring samples.
namespace Tidewell::Platform::synth {

namespace {

using Chord = std::array<int, 3>;  // semitones above the track's root

struct Track {
  const char* name;
  double bpm;
  int bars;                   // four beats each
  int root;                   // MIDI note
  std::vector<Chord> chords;  // one a bar, repeated
  std::vector<int> arpeggio;  // chord tones for each eighth note; 3 and up climb an octave
  int drums;                  // 0 none, 1 kick and hat, 2 with a snare as well
};

const std::vector<Track>& Tracks() {
  static const std::vector<Track> tracks = {
      {"menu_theme",
       96,
       8,
       60,
       {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}},
       {0, 1, 2, 3, 2, 1, 0, 1},
       0},
      {"level_calm",
       120,
       8,
       57,
       {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}},
       {0, 2, 1, 2, 3, 2, 1, 2},
       1},
      {"level_busy",
       150,
       8,
       62,
       {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}},
       {0, 1, 2, 4, 2, 1, 3, 1},
       2},
      {"level_final",
       160,
       16,
       55,
       {{0, 3, 7}, {5, 8, 12}, {-4, 0, 3}, {-5, -1, 2}},
       {0, 2, 4, 2, 3, 1, 2, 1},
       2},
      {"bonus_theme",
       128,
       8,
       65,
       {{0, 4, 7}, {-5, -1, 2}, {-3, 0, 4}, {-7, -3, 0}},
       {0, 1, 2, 1, 3, 2, 1, 2},
       1},
  };
  return tracks;
}

const Track* FindTrack(const std::string& name) {
  for (const Track& t : Tracks()) {
    if (name == t.name) return &t;
  }
  return nullptr;
}

double Seconds(const Track& t) {
  return t.bars * 4 * 60.0 / t.bpm;
}

// A raised-cosine ramp from 0 to 1 over `length` seconds.
double Ramp(double t, double length) {
  if (t <= 0) return 0;
  if (t >= length) return 1;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

class Loop {
 public:
  Loop(std::size_t samples, int rate) : buffer_(samples), rate_(rate) {}

  // Adds a note of `length` seconds starting at `start` seconds. The voice is asked for its value at
  // each time since its start; a fade over the last 15 ms brings every note down to silence, whatever
  // its voice does.
  template <typename Voice>
  void Note(double start, double length, const Voice& voice) {
    const auto first = static_cast<std::size_t>(std::llround(start * rate_));
    const auto count = static_cast<std::size_t>(length * rate_);
    const double fade = 0.015;
    std::size_t at = first % buffer_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / rate_;
      buffer_[at] += static_cast<float>(voice(t) * Ramp(length - t, fade));
      if (++at == buffer_.size()) at = 0;
    }
  }

  std::vector<float> Take() { return std::move(buffer_); }

 private:
  std::vector<float> buffer_;
  int rate_;
};

// A track's notes in the order they are written into its loop. Written one by one later, the loop sums
// them in the same order as written at once, so it comes out the same to the last bit.
class Score {
 public:
  explicit Score(int rate) : rate_(rate) {}
  template <typename Voice>
  void Note(double start, double length, Voice voice) {
    notes_.push_back(
        [start, length, voice = std::move(voice)](Loop& loop) { loop.Note(start, length, voice); });
  }
  int Rate() const { return rate_; }
  std::vector<std::function<void(Loop&)>> Take() { return std::move(notes_); }

 private:
  int rate_;
  std::vector<std::function<void(Loop&)>> notes_;
};

void Pads(Score& score, const Track& track, double bar) {
  for (int b = 0; b < track.bars; ++b) {
    const Chord& chord = track.chords[static_cast<std::size_t>(b) % track.chords.size()];
    const std::array<double, 3> hz = {MidiToHz(track.root + chord[0]), MidiToHz(track.root + chord[1]),
                                      MidiToHz(track.root + chord[2])};
    // Held over the bar and released into the next, so chords melt into each other.
    score.Note(b * bar, bar + 0.5, [hz, bar](double t) {
      const double env = Ramp(t, 0.3) * (1 - Ramp(t - bar, 0.5));
      double v = 0;
      for (double f : hz) {
        const double c = f * t;
        v += SineCycles(c) + 0.3 * SineCycles(2 * c) + 0.5 * SineCycles(c * 1.004);
      }
      return 0.06 * env * v;
    });
  }
}

void Bass(Score& score, const Track& track, double beat) {
  for (int b = 0; b < track.bars; ++b) {
    const Chord& chord = track.chords[static_cast<std::size_t>(b) % track.chords.size()];
    const double hz = MidiToHz(track.root - 24 + chord[0]);
    for (int k : {0, 2}) {
      score.Note((b * 4 + k) * beat, 2 * beat, [hz](double t) {
        const double c = hz * t;
        return 0.22 * Pluck(t, 0.006, 0.35) * (SineCycles(c) + 0.25 * SineCycles(2 * c));
      });
    }
  }
}

void Arpeggio(Score& score, const Track& track, double beat) {
  const std::size_t steps = track.arpeggio.size();
  for (int b = 0; b < track.bars; ++b) {
    const Chord& chord = track.chords[static_cast<std::size_t>(b) % track.chords.size()];
    for (int e = 0; e < 8; ++e) {
      const int pick = track.arpeggio[static_cast<std::size_t>(e) % steps];
      const double hz =
          MidiToHz(track.root + 12 + chord[static_cast<std::size_t>(pick % 3)] + 12 * (pick / 3));
      score.Note((b * 4 + e * 0.5) * beat, 0.5 * beat + 0.2, [hz](double t) {
        // A triangle wave: soft, but it still cuts through the pads.
        const double phase = hz * t - std::floor(hz * t);
        const double tri = 4 * std::abs(phase - 0.5) - 1;
        return 0.09 * Pluck(t, 0.004, 0.16) * tri;
      });
    }
  }
}

void Drums(Score& score, const Track& track, double beat) {
  if (track.drums == 0) return;
  Noise noise(0x5eed + static_cast<std::uint32_t>(track.root));
  for (int b = 0; b < track.bars * 4; ++b) {
    if (b % 2 == 0) {
      score.Note(b * beat, 0.3, [](double t) {
        // The pitch falls from 120 to 45 Hz; the phase is the integral of that sweep.
        const double cycles = 45 * t + 75 * 0.04 * (1 - std::exp(-t / 0.04));
        return 0.35 * Pluck(t, 0.002, 0.12) * SineCycles(cycles);
      });
    } else if (track.drums == 2) {
      std::vector<float> burst(static_cast<std::size_t>(0.2 * score.Rate()) + 1);
      for (float& s : burst)
        s = noise.Next();
      score.Note(b * beat, 0.2, [burst = std::move(burst), rate = score.Rate()](double t) {
        const auto i = std::min(static_cast<std::size_t>(t * rate), burst.size() - 1);
        return 0.10 * Pluck(t, 0.002, 0.06) * (burst[i] + 0.6 * SineCycles(185 * t));
      });
    }
    // Off-beat hats: noise with its low end taken away.
    std::vector<float> hat(static_cast<std::size_t>(0.08 * score.Rate()) + 1);
    LowPass low(2000, score.Rate());
    for (float& s : hat) {
      const float n = noise.Next();
      s = n - low.Next(n);
    }
    score.Note((b + 0.5) * beat, 0.08, [hat = std::move(hat), rate = score.Rate()](double t) {
      const auto i = std::min(static_cast<std::size_t>(t * rate), hat.size() - 1);
      return 0.05 * Pluck(t, 0.001, 0.025) * hat[i];
    });
  }
}

}  // namespace

double TrackSeconds(const std::string& name) {
  const Track* t = FindTrack(name);
  return t ? Seconds(*t) : 0;
}

struct TrackMaking::State {
  Loop loop;
  std::vector<std::function<void(Loop&)>> notes;
  std::size_t next = 0;
};

TrackMaking::TrackMaking(const std::string& name, int sampleRate) {
  const Track* track = FindTrack(name);
  if (!track || sampleRate <= 0) return;
  const double beat = 60.0 / track->bpm;
  Score score(sampleRate);
  Pads(score, *track, 4 * beat);
  Bass(score, *track, beat);
  Arpeggio(score, *track, beat);
  Drums(score, *track, beat);
  state_ = std::make_unique<State>(
      State{Loop(SampleCount(Seconds(*track), sampleRate), sampleRate), score.Take()});
}

TrackMaking::~TrackMaking() = default;

bool TrackMaking::Done() const {
  return !state_ || state_->next == state_->notes.size();
}

void TrackMaking::Continue(const std::function<bool()>& goOn) {
  if (!state_) return;
  do {
    if (Done()) return;
    state_->notes[state_->next++](state_->loop);
  } while (goOn());
}

std::vector<float> TrackMaking::Take() {
  if (!state_) return {};
  while (!Done())
    Continue([] { return true; });
  std::vector<float> samples = state_->loop.Take();
  state_.reset();
  Normalise(samples, 0.6f);
  return samples;
}

std::vector<float> RenderTrack(const std::string& name, int sampleRate) {
  return TrackMaking(name, sampleRate).Take();
}

}  // namespace Tidewell::Platform::synth
