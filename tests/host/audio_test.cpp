// Audio sources and clips: lookup by name, play, stop, loop, enabling, volume and the mixer.
#include "host/audio.h"

#include <cmath>
#include <limits>

#include "host/engine.h"
#include "support/world.h"

namespace {

using host::AudioSource;
using host::ClipRef;

// Registers a few clips, plays them on sources in a stepped engine and checks what is heard after
// a known number of frames. A source has a main clip, which IsPlaying and Time describe, and may
// have one-shots on top; PlayingSounds lists both kinds for the mixer. Expected positions are
// frame counts times kFrame, so at 60 frames a second the 0.5 s clip lasts 30 frames and the 2 s
// one 120.
constexpr float kFrame = 1.0f / 60.0f;
// Covers the rounding of summed float steps, yet is far smaller than a frame, so a position one
// frame off still fails.
constexpr float kTol = 1e-4f;

class Audio : public testing_support::World {
 protected:
  Audio() {
    eat = clips.Register({"eat", 0.5f, "eat.ogg"});
    music = clips.Register({"music", 2.0f, "music.ogg"});
    blip = clips.Register({"blip", 0, "blip.ogg"});
  }

  AudioSource& Source(ClipRef clip, host::Object* parent = nullptr) {
    return engine().CreateObject("speaker", parent).AddComponent<AudioSource>(std::move(clip));
  }

  host::AudioClips clips;
  ClipRef eat, music, blip;
};

TEST_F(Audio, ClipsAreFoundByNameAndReplacedByARegistrationUnderTheSameName) {
  EXPECT_EQ(clips.Find("eat"), eat);
  EXPECT_EQ(clips.Find("missing"), nullptr);
  ClipRef longer = clips.Register({"eat", 1.0f, "eat2.ogg"});
  EXPECT_EQ(clips.Find("eat"), longer);
  // Registering again changes what Find returns and leaves the earlier clip as it was.
  EXPECT_EQ(eat->length, 0.5f) << "a source holding the old clip keeps it";
}

TEST_F(Audio, ClipEndsAfterItsLengthOfUnscaledTimeEvenWhenPaused) {
  const struct {
    float timeScale, step;
    int frames;  // that make up the clip's 0.5 s
  } cases[] = {
      {1, kFrame, 30},
      {0, kFrame, 30},
      // 1/50 s as a float is a hair short, so 25 of them sum to just under 0.5 s.
      {1, 1.0f / 50.0f, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", step " << c.step);
    engine().GetTime().SetTimeScale(c.timeScale);
    // A new source for each case, so no position carries over from the one before.
    AudioSource& s = Source(eat);
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0);
    // Stops one frame short of the end, so the single step after it must be the one that ends the
    // clip.
    for (int i = 0; i < c.frames - 1; ++i)
      engine().StepWith(c.step);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), (c.frames - 1) * c.step, kTol);
    engine().StepWith(c.step);
    EXPECT_FALSE(s.IsPlaying()) << "0.5 s of frames have gone by";
    EXPECT_EQ(s.Time(), 0);
    Step(30);
    EXPECT_FALSE(s.IsPlaying());
  }
}

TEST_F(Audio, ZeroLengthClipEndsAtOnceEvenLooped) {
  AudioSource& s = Source(blip);
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  // A looped clip wraps its position by its length, and a length of 0 leaves nothing to wrap, so
  // it must end instead of running for ever.
  s.SetLoop(true);
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(host::PlayingSounds(engine()).empty());
}

TEST_F(Audio, StopEndsAndPlayRestartsFromTheBeginning) {
  AudioSource& s = Source(eat);
  s.Play();
  Step(20);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0);

  s.Play();
  Step(20);
  EXPECT_NEAR(s.Time(), 20 * kFrame, kTol);
  s.Play();
  EXPECT_EQ(s.Time(), 0) << "Play while playing restarts";
  // That makes 49 frames since the first of these two Play calls, more than the clip's 30, so it
  // can still be playing only if the restart set the position back.
  Step(29);
  EXPECT_TRUE(s.IsPlaying()) << "the full length runs from the restart";
  Step();
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(Audio, LoopKeepsPlayingAndWrapsItsPosition) {
  AudioSource& s = Source(eat);
  s.SetLoop(true);
  s.Play();
  // 75 frames are 1.25 s: two full rounds of 0.5 s and 0.25 s into the third.
  Step(75);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.25f, kTol);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(Audio, DisablingStopsAndEnablingDoesNotResume) {
  enum class How { Component, Object, Parent };
  for (How how : {How::Component, How::Object, How::Parent}) {
    SCOPED_TRACE(static_cast<int>(how));
    host::Object& parent = engine().CreateObject("parent");
    AudioSource& s = Source(music, &parent);
    // One switch for the three ways to disable a source: the component itself, its object, or the
    // object's parent.
    auto set = [&](bool on) {
      if (how == How::Component) s.SetEnabled(on);
      if (how == How::Object) s.GetObject().SetActive(on);
      if (how == How::Parent) parent.SetActive(on);
    };
    s.Play();
    // The clip lasts 120 frames, so after 10 it can't have ended by itself; the switch is what
    // stops it.
    Step(10);
    set(false);
    EXPECT_FALSE(s.IsPlaying());
    set(true);
    EXPECT_FALSE(s.IsPlaying());

    s.SetPlayOnEnable(true);
    Step(10);
    set(false);
    set(true);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0) << "play on enable starts from the beginning";
    parent.Destroy();
    Step();
  }
}

TEST_F(Audio, DisabledSourceOrOneWithoutAClipCannotPlay) {
  AudioSource& off = Source(eat);
  off.SetEnabled(false);
  off.Play();
  // One-shots are refused as well while the source is disabled, and enabling it afterwards must
  // not start either of the earlier requests.
  off.PlayOneShot(eat);
  off.SetEnabled(true);
  EXPECT_FALSE(off.IsPlaying());
  AudioSource& none = Source(nullptr);
  none.Play();
  none.PlayOneShot(nullptr);
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_TRUE(host::PlayingSounds(engine()).empty());
}

TEST_F(Audio, PlayOnEnableStartsWhenTheSourceFirstComesToLife) {
  engine().Build([&] {
    auto& auto_play = engine().CreateObject("auto").AddComponent<AudioSource>(music);
    // Set after the component is added but still inside Build, which brings the source to life
    // later, so the flag is seen in time.
    auto_play.SetPlayOnEnable(true);
  });
  auto sounds = host::PlayingSounds(engine());
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].clip, music);
}

TEST_F(Audio, ChangingTheClipStopsTheOneThatPlays) {
  AudioSource& s = Source(eat);
  s.Play();
  s.SetClip(eat);
  EXPECT_TRUE(s.IsPlaying()) << "the same clip again is no change";
  s.SetClip(music);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.Clip(), music);
}

TEST_F(Audio, VolumeIsClampedToTheUnitRange) {
  AudioSource& s = Source(eat);
  const struct {
    float in, out;
  } cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {1, 1}, {0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    // NaN must come out as 0. It fails every comparison, so a plain test against both bounds would
    // let it through.
    s.SetVolume(c.in);
    EXPECT_EQ(s.Volume(), c.out) << c.in;
  }
}

TEST_F(Audio, MixerSeesEveryVoiceWithItsVolumeAndPosition) {
  AudioSource& a = Source(music);
  a.SetVolume(0.5f);
  a.SetLoop(true);
  a.Play();
  AudioSource& quiet = Source(eat);
  quiet.Play();
  // A stopped source must take no place in the mixer's list, which is why three sounds are
  // expected and not four.
  quiet.Stop();
  Step(6);
  a.PlayOneShot(eat, 0.5f);
  a.PlayOneShot(eat, 4);
  Step(12);

  auto sounds = host::PlayingSounds(engine());
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds[0].source, &a);
  EXPECT_EQ(sounds[0].clip, music);
  EXPECT_FALSE(sounds[0].oneShot);
  EXPECT_TRUE(sounds[0].loop);
  EXPECT_EQ(sounds[0].volume, 0.5f);
  // The loop has run 6 + 12 = 18 frames, the one-shots only the last 12.
  EXPECT_NEAR(sounds[0].position, 18 * kFrame, kTol);
  EXPECT_TRUE(sounds[1].oneShot);
  EXPECT_EQ(sounds[1].clip, eat);
  // The source's volume times the one-shot's own: 0.5 * 0.5 = 0.25. For the other, 0.5 * 4 = 2 is
  // held to 1.
  EXPECT_EQ(sounds[1].volume, 0.25f);
  EXPECT_NEAR(sounds[1].position, 12 * kFrame, kTol);
  EXPECT_EQ(sounds[2].volume, 1.0f) << "a loud one-shot is held to full volume";
  EXPECT_NE(sounds[0].startTime, sounds[1].startTime);

  // Brings the one-shots to 12 + 18 = 30 frames, their full 0.5 s, and the loop to 36.
  Step(18);
  sounds = host::PlayingSounds(engine());
  ASSERT_EQ(sounds.size(), 1u) << "the one-shots are over; the loop is not";
  EXPECT_EQ(sounds[0].clip, music);
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_NEAR(a.Time(), 36 * kFrame, kTol);

  a.PlayOneShot(eat);
  a.Stop();
  EXPECT_TRUE(host::PlayingSounds(engine()).empty()) << "Stop silences one-shots too";
}

TEST_F(Audio, OneShotPlaysWithoutTouchingTheMainClip) {
  AudioSource& s = Source(music);
  s.PlayOneShot(eat);
  // IsPlaying speaks for the main clip alone, so a one-shot does not make it true.
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  Step(6);
  s.PlayOneShot(blip);
  EXPECT_NEAR(s.Time(), 6 * kFrame, kTol);
  EXPECT_EQ(host::PlayingSounds(engine()).size(), 2u) << "the main clip and the first one-shot; blip is over";
}

}  // namespace
