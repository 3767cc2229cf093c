// The browser's sound mirror: voices onto a sink, sounds made a few a frame with the effects first,
// voices that wait for their sound, the cap, pausing, and clips without a sound.
#include "platform/web/web_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "host/audio.h"
#include "platform/common/sound_synth.h"
#include "support/world.h"

namespace {

using host::AudioSource;
using host::ClipRef;
using Tidewell::Platform::FindSynthSound;
using Tidewell::Platform::SoundSink;
using Tidewell::Platform::WebAudio;

// Records every call to a voice as a line, and keeps what a page would: the sounds in the order they
// came and the voices it plays.
struct RecordingSink : SoundSink {
  void AddSound(const std::string& clip, const std::vector<float>& samples) override {
    // Fails the running test if a clip's samples come twice, since each sound should cross to the
    // page just once. The name goes into two places: `added` keeps the order of arrival, which
    // `sounds`, sorted by name, cannot show.
    EXPECT_FALSE(sounds.count(clip)) << clip << " given twice";
    added.push_back(clip);
    sounds[clip] = samples;
  }
  void StartVoice(int id, const std::string& clip, bool loop, float volume) override {
    // Checked here rather than in one test, so every test that plays a voice through this sink
    // also proves that its samples came first.
    EXPECT_TRUE(sounds.count(clip)) << clip << " started before its sound came";
    // The line reads id, clip, loop or once, then volume in percent: voice 1 of boost at 0.5 gives
    // "start 1 boost once 50".
    calls.push_back("start " + std::to_string(id) + " " + clip + (loop ? " loop " : " once ") +
                    Volume(volume));
    playing[id] = clip;
  }
  void StopVoice(int id) override {
    calls.push_back("stop " + std::to_string(id));
    // Erasing an id that is not playing does nothing, so a needless stop shows only in `calls`.
    playing.erase(id);
  }
  void SetVolume(int id, float volume) override {
    calls.push_back("volume " + std::to_string(id) + " " + Volume(volume));
  }
  void SetPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }

  // Adding a half before the cut to int rounds volumes from zero up to the nearest percent: 0.25
  // gives 25.5, cut to 25. Whole numbers keep float noise out of the compared lines.
  static std::string Volume(float v) { return std::to_string(static_cast<int>(v * 100 + 0.5f)); }
  // The calls since the last look.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  std::vector<std::string> added;
  std::map<std::string, std::vector<float>> sounds;
  std::map<int, std::string> playing;
};

class WebAudioTest : public testing_support::World {
 protected:
  // The engine steps first, so the mirror sees what the sources became in this very frame. Calls
  // are therefore expected right after the Frame that follows a change.
  void Frame() {
    Step();
    audio.Update(engine());
  }
  // Open, and frames until every effect is made; the tracks follow a note a frame.
  void OpenWithEffects(int rate = 44100) {
    ASSERT_TRUE(audio.Open(rate, log()));
    // With no budget each frame makes a single piece, so the loop below can stop exactly when the
    // last effect has come and before any track is complete.
    audio.SetMakeBudget(0);
    for (int i = 0; i < 100 && sink.added.size() < Effects(); ++i)
      Frame();
    ASSERT_EQ(sink.added.size(), Effects());
    sink.Take();
  }
  // Counted from the synth's own table, where an effect is a sound that does not loop, so a new
  // effect needs no new number in the tests.
  static std::size_t Effects() {
    const auto& all = Tidewell::Platform::SynthSounds();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [](const auto& s) { return !s.loop; }));
  }
  AudioSource& Source(const std::string& clip, float seconds, bool loop = false) {
    // The seconds given here are how long the model plays the clip, apart from the length of the
    // synth's samples. That lets the cap test hold boost for 5 seconds while another test uses
    // 0.5.
    AudioSource& s =
        engine().CreateObject("speaker").AddComponent<AudioSource>(clips.Register({clip, seconds, ""}));
    s.SetLoop(loop);
    return s;
  }

  // Declared before `audio`, which is built on it, so the sink is constructed first and destroyed
  // last.
  RecordingSink sink;
  WebAudio audio{sink};
  host::AudioClips clips;
};

TEST_F(WebAudioTest, AVoiceStartsFollowsItsVolumeAndStopsWithItsSource) {
  OpenWithEffects();
  AudioSource& speaker = Source("boost", 0.5f);
  speaker.SetVolume(0.5f);
  speaker.Play();
  Frame();
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"start 1 boost once 50"}));
  Frame();
  EXPECT_TRUE(sink.Take().empty()) << "nothing changed, nothing is sent";
  speaker.SetVolume(0.25f);
  Frame();
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"volume 1 25"}));
  // The source is still playing, so the mirror has to notice the restart itself: the old voice
  // stops before the new one starts, and the new one takes the next id instead of reusing 1.
  speaker.Play();
  Frame();
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"stop 1", "start 2 boost once 25"}))
      << "a restart is a new voice";
  // Disabling silences the source with no call to Stop, and the mirror must end its voice all the
  // same.
  speaker.SetEnabled(false);
  Frame();
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"stop 2"}));
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(WebAudioTest, TwoOneShotsOfOneClipOnOneFrameAreTwoVoicesUntilTheModelEndsThem) {
  OpenWithEffects();
  AudioSource& speaker = Source("tap", 0.1f);
  const ClipRef tap = speaker.Clip();
  // Both shots share source, clip and frame, so none of these can tell them apart; the volumes 100
  // and 50 show which is which in the calls.
  speaker.PlayOneShot(tap);
  speaker.PlayOneShot(tap, 0.5f);
  Frame();
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"start 1 tap once 100", "start 2 tap once 50"}));
  Frame();
  EXPECT_TRUE(sink.Take().empty()) << "neither is taken for the other and restarted";
  // Ten more frames outlast the 0.1 second clip. Nothing here stops the source, so the two stops
  // can only come from the model ending the shots.
  for (int i = 0; i < 10; ++i)
    Frame();
  std::vector<std::string> ended = sink.Take();
  // Sorted because the order in which the two voices end is not part of what is tested.
  std::sort(ended.begin(), ended.end());
  EXPECT_EQ(ended, (std::vector<std::string>{"stop 1", "stop 2"}));
}

TEST_F(WebAudioTest, NothingHappensBeforeOpenAndAVoiceAskedForEarlierStartsOnceItsSoundIsMade) {
  AudioSource& music = Source("level_calm", 16, true);
  music.Play();
  Frame();
  EXPECT_TRUE(sink.calls.empty());
  EXPECT_TRUE(sink.added.empty());
  ASSERT_TRUE(audio.Open(44100, log()));
  audio.SetMakeBudget(0);
  int frames = 0;
  // The check runs before each Frame, so it covers all frames but the last. The calls of that last
  // one, in which the sound arrives, are left for Take below.
  for (; frames < 1000 && !audio.HasSound("level_calm"); ++frames) {
    EXPECT_TRUE(sink.calls.empty()) << "no voice before its sound";
    Frame();
  }
  ASSERT_TRUE(audio.HasSound("level_calm")) << "not made within 1000 frames";
  ASSERT_EQ(sink.added.size(), Effects() + 1) << "the track a voice waits for before the other tracks";
  EXPECT_EQ(sink.added.back(), "level_calm");
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"start 1 level_calm loop 100"}))
      << "started on the frame its sound is made";
  EXPECT_EQ(log().Count(host::Log::Level::Error, "No sound"), 0) << "a sound on its way is not missing";
}

// The page has one thread: a frame makes one piece (an effect, or a note of a track) and goes on only
// while its budget lasts.
TEST_F(WebAudioTest, SoundsAreMadeAPieceAFrameEffectsFirstAndTracksOverManyFrames) {
  ASSERT_TRUE(audio.Open(22050, log()));
  audio.SetMakeBudget(0);
  // Counting from 1 makes i the number of sounds expected after the frame: one after the first,
  // Effects() after the last.
  for (std::size_t i = 1; i <= Effects(); ++i) {
    Frame();
    ASSERT_EQ(sink.added.size(), i) << "one effect a frame";
    EXPECT_FALSE(FindSynthSound(sink.added.back())->loop) << sink.added.back() << " before an effect";
  }
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(sink.added.size(), Effects()) << "no frame makes a whole track";
  // The budget now covers all the remaining pieces, so a single Update must finish every track,
  // including the one already begun.
  audio.SetMakeBudget(10);
  Frame();
  EXPECT_EQ(audio.SoundsToMake(), 0u) << "with time to spare, a frame goes on to the end";
  EXPECT_EQ(sink.added.size(), Tidewell::Platform::SynthSounds().size()) << "each sound once";
}

TEST_F(WebAudioTest, TheSinkGetsTheSynthsSamplesAtTheOpenedRateATrackMadeNoteByNoteToo) {
  ASSERT_TRUE(audio.Open(48000, log()));
  // Opening again reports success but keeps the first rate, so 48000 must still hold for the
  // samples compared below.
  EXPECT_TRUE(audio.Open(22050, log())) << "a second open changes nothing";
  EXPECT_EQ(audio.SampleRate(), 48000);
  audio.SetMakeBudget(0);
  // No voice asks for menu_theme, so it comes in the usual order: the count below expects it as
  // the first track after the effects.
  for (int i = 0; i < 1000 && !audio.HasSound("menu_theme"); ++i)
    Frame();
  ASSERT_TRUE(audio.HasSound("menu_theme"));
  ASSERT_EQ(sink.sounds.size(), Effects() + 1);
  // The floats are compared exactly, so making a track note by note must give the same result, bit
  // for bit, as one call to Synthesise.
  for (const auto& [clip, samples] : sink.sounds)
    EXPECT_EQ(samples, Tidewell::Platform::Synthesise(clip, 48000)) << clip;
}

TEST_F(WebAudioTest, ARefusedRateIsLoggedAndLeavesItClosed) {
  for (int rate : {0, -44100}) {
    EXPECT_FALSE(audio.Open(rate, log()));
    EXPECT_FALSE(audio.IsOpen());
  }
  EXPECT_EQ(log().Count(host::Log::Level::Error, "Audio unavailable: "), 2);
  // A source playing after the refusals shows that a closed mirror neither makes sounds nor starts
  // voices.
  Source("tap", 0.1f).Play();
  Frame();
  EXPECT_TRUE(sink.calls.empty());
  EXPECT_TRUE(sink.added.empty());
}

TEST_F(WebAudioTest, AClipWithoutASoundIsReportedOnceAndStaysSilent) {
  OpenWithEffects();
  AudioSource& mystery = Source("mystery", 1);
  // Each Play is a fresh request for the same unknown clip, so a report per request would be
  // logged three times instead of once.
  for (int i = 0; i < 3; ++i) {
    mystery.Play();
    Frame();
  }
  EXPECT_TRUE(audio.Voices().empty());
  for (const std::string& c : sink.Take())
    EXPECT_EQ(c.find("mystery"), std::string::npos) << c;
  EXPECT_EQ(log().Count(host::Log::Level::Error, "No sound for clip mystery"), 1);
}

TEST_F(WebAudioTest, PastTheCapANewVoiceWaitsUntilOneEnds) {
  OpenWithEffects();
  std::vector<AudioSource*> speakers;
  // The `<=` makes one source more than the cap allows, and that last one is left waiting.
  for (std::size_t i = 0; i <= WebAudio::kMaxVoices; ++i) {
    speakers.push_back(&Source("boost", 5));
    speakers.back()->Play();
  }
  Frame();
  EXPECT_EQ(audio.Voices().size(), WebAudio::kMaxVoices);
  EXPECT_EQ(sink.playing.size(), WebAudio::kMaxVoices);
  speakers.front()->Stop();
  Frame();
  EXPECT_EQ(audio.Voices().size(), WebAudio::kMaxVoices);
  const std::vector<std::string> calls = sink.Take();
  // The first frame gives kMaxVoices starts, the second one stop and one start. Were the cap 4,
  // that would be 6 calls.
  ASSERT_EQ(calls.size(), 2u + WebAudio::kMaxVoices);
  EXPECT_EQ(calls[calls.size() - 2], "stop 1");
  // The waiting voice took no id while it waited, so its id follows directly on those of the first
  // kMaxVoices voices. The stop comes before it, which keeps the sink within the cap at every
  // moment.
  EXPECT_EQ(calls.back(), "start " + std::to_string(WebAudio::kMaxVoices + 1) + " boost once 100");
}

TEST_F(WebAudioTest, PausingReachesTheSinkOnceAndStopAllForgetsEveryVoice) {
  OpenWithEffects();
  Source("boost", 5).Play();
  Frame();
  audio.SetPaused(true);
  audio.SetPaused(true);
  EXPECT_TRUE(audio.Paused());
  // A voice begun during the pause is still sent at once, between "pause" and "resume", so holding
  // it silent is left to the sink.
  Source("tap", 0.1f).Play();
  Frame();
  audio.SetPaused(false);
  EXPECT_EQ(sink.Take(),
            (std::vector<std::string>{"start 1 boost once 100", "pause", "start 2 tap once 100", "resume"}));
  audio.StopAll();
  EXPECT_TRUE(audio.Voices().empty());
  // Only StopVoice removes entries from `playing`, so an empty map proves that StopAll told the
  // sink and did not just clear the mirror's own list.
  EXPECT_TRUE(sink.playing.empty());
}

}  // namespace
