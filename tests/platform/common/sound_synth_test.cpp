// The sound synthesiser: lengths at every rate, silent starts and ends, music loops that join smoothly.
#include "platform/common/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using Tidewell::Platform::SampleCount;
using Tidewell::Platform::Synthesise;
using Tidewell::Platform::SynthSounds;

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s)
    p = std::max(p, std::abs(v));
  return p;
}

// The largest step between neighbours among the `span` samples on each side of the seam, not counting
// the seam itself: what the music is doing just there.
float LocalStep(const std::vector<float>& s, std::size_t span) {
  float step = 0;
  for (std::size_t i = 1; i < span; ++i) {
    step = std::max(step, std::abs(s[i] - s[i - 1]));
    step = std::max(step, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
  }
  return step;
}

TEST(SoundSynth, EverySoundHasItsLengthAtEveryRateAndStaysInRange) {
  for (int rate : {22050, 44100, 48000}) {
    for (const auto& sound : SynthSounds()) {
      SCOPED_TRACE(sound.name + " at " + std::to_string(rate));
      const std::vector<float> s = Synthesise(sound.name, rate);
      EXPECT_EQ(s.size(), SampleCount(sound.seconds, rate));
      EXPECT_NEAR(static_cast<double>(s.size()) / rate, sound.seconds, 1.0 / rate);
      const float peak = Peak(s);
      EXPECT_LE(peak, 1.0f);
      EXPECT_GT(peak, 0.3f) << "loud enough to hear";
      EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
    }
  }
  EXPECT_TRUE(Synthesise("no_such_sound", 44100).empty());
  EXPECT_TRUE(Synthesise("tap", 0).empty());
}

TEST(SoundSynth, EffectsStartAndEndInSilenceSoTheyNeverClick) {
  for (const auto& sound : SynthSounds()) {
    if (sound.loop) continue;
    SCOPED_TRACE(sound.name);
    const std::vector<float> s = Synthesise(sound.name, 44100);
    ASSERT_GT(s.size(), 2u);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
    EXPECT_LT(std::abs(s[s.size() - 2]), 0.01f)
        << "the fall reaches silence smoothly, not on the last sample";
  }
}

TEST(SoundSynth, MusicLoopsJoinTheirEndToTheirStartLikeAnyTwoNeighbours) {
  int tracks = 0;
  for (const auto& sound : SynthSounds()) {
    if (!sound.loop) continue;
    ++tracks;
    SCOPED_TRACE(sound.name);
    const std::vector<float> s = Synthesise(sound.name, 44100);
    ASSERT_GT(s.size(), 1000u);
    const float seam = std::abs(s.front() - s.back());
    // 32 samples is under a millisecond: a click is a jump far above the steps around it.
    EXPECT_LE(seam, 1.5f * LocalStep(s, 32) + 1e-4f) << "first " << s.front() << ", last " << s.back();
    // Something sounds across the seam: the join is not a silent gap that would be heard as a breath.
    float around = 0;
    for (std::size_t i = 0; i < 2205; ++i)
      around = std::max({around, std::abs(s[i]), std::abs(s[s.size() - 1 - i])});
    EXPECT_GT(around, 0.05f);
  }
  EXPECT_GE(tracks, 2) << "a menu track and a level track";
}

}  // namespace
