// SDL audio: every clip has a sound, voices, fades, channels, the mixer, and running without a device.
#include "platform/sdl/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include "content/load_content.h"
#include "content/scenes/game_scenes.h"
#include "game/sound/one_shot_source.h"
#include "game/sound/sounds_system.h"
#include "host/audio.h"
#include "host/engine.h"
#include "platform/common/sound_synth.h"
#include "support/world.h"

namespace {

using host::AudioSource;
using host::ClipRef;
using Tidewell::Platform::SdlAudio;
using Tidewell::Snake::SoundsSystem;

// One mixer for the whole suite, on SDL's dummy driver: making every sound once is enough.
class SdlAudioTest : public testing_support::World {
 protected:
  // Opens the one mixer that the suite's tests share and waits until its sounds are made, so a
  // test can expect a voice after its first frame. The result of Open is not looked at here; SetUp
  // asserts IsOpen, so a failed open shows up in each test.
  static void SetUpTestSuite() {
    // The last argument, 0, keeps a driver already set in the environment, so the suite can be run
    // on another one; dummy is only the default.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_ = new SdlAudio;
    host::Log log;
    log.SetEcho(true);
    audio_->Open(log);
    audio_->WaitForSounds(log);
  }
  static void TearDownTestSuite() {
    delete audio_;
    audio_ = nullptr;
  }
  // Undoes what an earlier test left on the shared mixer: its voices, and an edge fade that tests
  // set to 0, 30 or 2000 ms.
  void SetUp() override {
    ASSERT_TRUE(audio().IsOpen());
    audio().StopAll();
    audio().SetEdgeFade(SdlAudio::kEdgeFadeMs);
  }
  // The voices go first because each names its source by address, and the sources belong to the
  // engine of this test's world.
  void TearDown() override {
    audio().StopAll();
    World::TearDown();
  }

  SdlAudio& audio() { return *audio_; }
  // The engine steps before the mixer is updated, so Update sees the state that the step left, in
  // the same frame.
  void Frame() {
    Step();
    audio().Update(engine());
  }
  // Puts each source on an object of its own. A null clip is allowed, for a speaker that only
  // plays one-shots.
  AudioSource& Source(ClipRef clip) {
    return engine().CreateObject("speaker").AddComponent<AudioSource>(std::move(clip));
  }
  // Finds the voice of a source's own clip, or null when there is none. One-shots are passed over
  // because they carry the same source. The pointer leads into the mixer's list, which Update can
  // change, so look it up again after each Frame.
  const SdlAudio::Voice* VoiceOf(const AudioSource& s) {
    for (const SdlAudio::Voice& v : audio().Voices()) {
      if (v.source == &s && !v.oneShot) return &v;
    }
    return nullptr;
  }

  host::AudioClips clips;

 private:
  // Static because gtest builds a new fixture object for every test, while the mixer has to
  // outlive them.
  static SdlAudio* audio_;
};

SdlAudio* SdlAudioTest::audio_ = nullptr;

// Stopped, or on its way out: a stopped voice fades for a moment rather than being cut.
bool Stopping(int channel) {
  // SDL_mixer still counts a channel as playing while it fades out, so Mix_Playing alone would
  // call a stopping voice live.
  return !Mix_Playing(channel) || Mix_FadingChannel(channel) == MIX_FADING_OUT;
}

TEST_F(SdlAudioTest, EveryClipTheContentNamesHasASoundOfItsLength) {
  auto data = std::make_shared<Tidewell::Content::ContentData>();
  ASSERT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, *data, log()));
  Tidewell::Content::RegisterGameScenes(engine(), data);
  engine().LoadScene(Tidewell::Content::kMainScene);
  Step();
  const SoundsSystem* sounds = SoundsSystem::Instance();
  ASSERT_NE(sounds, nullptr);

  // Each clip is paired with whether it should loop, which is compared below with the
  // synthesiser's own loop flag.
  std::vector<std::pair<ClipRef, bool>> named = {
      {sounds->menuMusic, true},     {sounds->swipe, false},          {sounds->tap, false},
      {sounds->trashCollect, false}, {sounds->monsterDestroy, false}, {sounds->cameraShaking, false},
      {sounds->boost, false}};
  for (const ClipRef& c : sounds->eatingSounds)
    named.push_back({c, false});
  for (const auto& level : data->levels)
    named.push_back({level->music, true});
  // And whatever the scene's own sources hold, such as the map's unlock fanfare.
  for (host::Scene* scene : engine().LoadedScenes()) {
    for (host::Object* root : scene->Roots()) {
      for (const host::AudioSource* source : root->GetComponentsInChildren<host::AudioSource>(true)) {
        // The music source is skipped because the tracks are already listed above; a source
        // without a clip has nothing to check.
        if (source->Clip() && source != sounds->music.Get())
          named.push_back({source->Clip(), source->Loop()});
      }
    }
  }
  // Names go into a set because one clip can be listed more than once, for instance by two levels
  // sharing a track, and the final count is of distinct sounds.
  std::set<std::string> seen;
  for (const auto& [clip, music] : named) {
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->name);
    seen.insert(clip->name);
    EXPECT_TRUE(audio().HasSound(clip->name));
    const Tidewell::Platform::SynthSound* sound = Tidewell::Platform::FindSynthSound(clip->name);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(clip->length, sound->seconds, 1e-4) << "the model ends the clip when the sound ends";
    EXPECT_EQ(sound->loop, music);
  }
  EXPECT_GE(seen.size(), 12u) << "nine effects, the menu theme and at least two level tracks";
}

TEST_F(SdlAudioTest, AVoiceStartsFollowsItsVolumeAndStopsWithItsSource) {
  audio().SetEdgeFade(0);  // the volumes are read at once, with no fade running
  AudioSource& music = Source(clips.Register({"level_calm", 16, ""}));
  music.SetLoop(true);
  music.SetVolume(0.5f);
  music.Play();
  Frame();
  const SdlAudio::Voice* voice = VoiceOf(music);
  ASSERT_NE(voice, nullptr);
  const int channel = voice->channel;
  EXPECT_EQ(Mix_Playing(channel), 1);
  // Passing -1 reads the volume without setting it. SDL_mixer's full volume is 128, so 0.5 gives
  // 64, and 0.25 below gives 32.
  EXPECT_EQ(Mix_Volume(channel, -1), 64);

  music.SetVolume(0.25f);
  Frame();
  ASSERT_EQ(audio().Voices().size(), 1u);
  EXPECT_EQ(VoiceOf(music)->channel, channel) << "a volume change does not restart the voice";
  EXPECT_EQ(Mix_Volume(channel, -1), 32);

  // The time is copied out, since the restart replaces the voice it is read from.
  const double started = VoiceOf(music)->startTime;
  music.Play();
  Frame();
  ASSERT_EQ(audio().Voices().size(), 1u) << "a restart replaces the voice";
  EXPECT_GT(VoiceOf(music)->startTime, started);

  music.SetEnabled(false);
  Frame();
  // The voice leaves the list in the same frame, while its channel may still be fading; hence the
  // looser check on the channel.
  EXPECT_TRUE(audio().Voices().empty());
  EXPECT_TRUE(Stopping(channel));
}

// The device opens before the music is made, so the first frame need not wait for it: a track asked for
// meanwhile starts once its sound is there.
TEST_F(SdlAudioTest, AVoiceAskedForWhileItsSoundIsMadeStartsOnceItIs) {
  // The suite's set-up has already waited for the sounds, so the mixer is closed and opened again
  // to catch it while they are being made.
  audio().Close();
  ASSERT_TRUE(audio().Open(log()));
  AudioSource& music = Source(clips.Register({"level_calm", 16, ""}));
  music.SetLoop(true);
  music.Play();
  int frames = 0;
  // Engine frames do not wait for real time, so each miss sleeps 5 ms to let the sound be made. At
  // 600 frames that is about three seconds of sleep before the test gives up.
  for (; frames < 600 && !VoiceOf(music); ++frames) {
    Frame();
    if (!VoiceOf(music)) SDL_Delay(5);
  }
  ASSERT_NE(VoiceOf(music), nullptr) << "not started within 600 frames";
  EXPECT_EQ(Mix_Playing(VoiceOf(music)->channel), 1);
  EXPECT_TRUE(audio().HasSound("level_calm"));
  // Waiting here also leaves the shared mixer with its sounds ready for the tests that follow.
  audio().WaitForSounds(log());
  EXPECT_TRUE(audio().HasSound("tap"));
  for (const auto& line : log().Lines())
    EXPECT_EQ(line.text.find("No sound"), std::string::npos) << "a sound on its way is not missing";
}

// While the window has lost the focus no frame runs, so the sound holds where the game stopped.
TEST_F(SdlAudioTest, PausedVoicesHoldAndGoOnTogetherAndOneStartedMeanwhileWaits) {
  AudioSource& music = Source(clips.Register({"level_calm", 16, ""}));
  music.SetLoop(true);
  music.Play();
  Frame();
  const int track = VoiceOf(music)->channel;
  // No frame runs between this call and the checks, so pausing has to act on the channels at once
  // and not at the next Update. The same holds for resuming below.
  audio().SetPaused(true);
  EXPECT_TRUE(audio().Paused());
  EXPECT_EQ(Mix_Paused(track), 1);
  AudioSource& shot = Source(clips.Register({"boost", 0.5f, ""}));
  shot.Play();
  Frame();
  ASSERT_NE(VoiceOf(shot), nullptr);
  EXPECT_EQ(Mix_Paused(VoiceOf(shot)->channel), 1) << "a voice started while paused waits with the rest";
  audio().SetPaused(false);
  EXPECT_EQ(Mix_Paused(track), 0);
  EXPECT_EQ(Mix_Paused(VoiceOf(shot)->channel), 0);
  EXPECT_EQ(Mix_Playing(track), 1);
}

TEST_F(SdlAudioTest, OneShotsTakeChannelsOfTheirOwnUntilTheModelEndsThem) {
  AudioSource& speaker = Source(nullptr);
  const ClipRef tap = clips.Register({"tap", 0.1f, ""});
  speaker.PlayOneShot(tap);
  speaker.PlayOneShot(tap, 0.5f);
  Frame();
  ASSERT_EQ(audio().Voices().size(), 2u);
  // These are copies, not references, because the next Frame updates the list they come from.
  const SdlAudio::Voice a = audio().Voices()[0], b = audio().Voices()[1];
  EXPECT_NE(a.channel, b.channel);
  // The sum is compared so that the order of the two voices does not matter: full volume is 128
  // and half is 64.
  EXPECT_EQ(a.volume + b.volume, 128 + 64);
  Frame();
  ASSERT_EQ(audio().Voices().size(), 2u) << "two like voices of one source are still two";
  EXPECT_EQ(Mix_Playing(a.channel) + Mix_Playing(b.channel), 2);
  EXPECT_EQ(Mix_Volume(a.channel, -1), a.volume);
  EXPECT_EQ(Mix_Volume(b.channel, -1), b.volume);

  for (int i = 0; i < 6; ++i)  // past the clip's 0.1 s
    Frame();
  EXPECT_TRUE(audio().Voices().empty());
  EXPECT_TRUE(Stopping(a.channel) && Stopping(b.channel));
}

TEST_F(SdlAudioTest, AStoppedVoiceFadesOutOnAChannelNoNewVoiceTakes) {
  // The track starts without a fade-in, because a stop during a fade-in ends the channel outright,
  // as the next test shows, and here a fade-out is wanted.
  audio().SetEdgeFade(0);
  AudioSource& music = Source(clips.Register({"level_busy", 12.8f, ""}));
  music.SetLoop(true);
  music.Play();
  Frame();
  ASSERT_NE(VoiceOf(music), nullptr);
  const int channel = VoiceOf(music)->channel;

  // Long, so the mixer's thread cannot finish the fade while the test looks.
  audio().SetEdgeFade(2000);
  // The stop and the new one-shot fall in the same frame, so a single Update has to let one
  // channel go and find another for the newcomer.
  music.SetEnabled(false);
  AudioSource& speaker = Source(nullptr);
  speaker.PlayOneShot(clips.Register({"boost", 0.5f, ""}));
  Frame();
  EXPECT_EQ(Mix_FadingChannel(channel), MIX_FADING_OUT);
  ASSERT_EQ(audio().Voices().size(), 1u);
  const int shot = audio().Voices()[0].channel;
  EXPECT_NE(shot, channel) << "the fading channel is not cut short for the newcomer";
  EXPECT_EQ(Mix_Playing(shot), 1);
  EXPECT_EQ(Mix_FadingChannel(shot), MIX_NO_FADING) << "an effect starts from silence by itself";
}

TEST_F(SdlAudioTest, ATrackFadesInAndAStopDuringTheFadeStillStopsIt) {
  audio().SetEdgeFade(2000);
  AudioSource& music = Source(clips.Register({"level_final", 24, ""}));
  music.SetLoop(true);
  music.Play();
  Frame();
  ASSERT_NE(VoiceOf(music), nullptr);
  const int channel = VoiceOf(music)->channel;
  EXPECT_EQ(Mix_FadingChannel(channel), MIX_FADING_IN) << "a loop does not start at full swing";
  // The fade-in lasts 2000 ms and is still running here. The check after the frame asks for a
  // halted channel, not merely one fading out.
  music.Stop();
  Frame();
  EXPECT_EQ(Mix_Playing(channel), 0) << "a loop left fading in would play on for good";
}

TEST_F(SdlAudioTest, AVolumeChangedDuringAFadeInHoldsAfterIt) {
  audio().SetEdgeFade(30);
  AudioSource& music = Source(clips.Register({"menu_theme", 20, ""}));
  music.SetLoop(true);
  music.SetVolume(0.5f);
  music.Play();
  Frame();
  // SDL_mixer drives the channel's volume during a fade and at its end puts back the volume the
  // fade began with, here 64. The frame after the delay must therefore leave the new volume, 128,
  // in place.
  music.SetVolume(1);
  Frame();
  SDL_Delay(120);  // real time: the fade runs on the mixer's clock
  Frame();
  ASSERT_NE(VoiceOf(music), nullptr);
  EXPECT_EQ(Mix_FadingChannel(VoiceOf(music)->channel), MIX_NO_FADING);
  EXPECT_EQ(Mix_Volume(VoiceOf(music)->channel, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, ChannelsGrowWithTheVoicesUpToTheCap) {
  AudioSource& speaker = Source(nullptr);
  const ClipRef rumble = clips.Register({"camera_shake", 1.0f, ""});
  // Six more than the cap are asked for in one frame. They get no voice, and the ones that do keep
  // a channel each.
  for (int i = 0; i < SdlAudio::kMaxChannels + 6; ++i)
    speaker.PlayOneShot(rumble);
  Frame();
  EXPECT_EQ(audio().Voices().size(), static_cast<std::size_t>(SdlAudio::kMaxChannels));
  std::set<int> channels;
  for (const SdlAudio::Voice& v : audio().Voices())
    channels.insert(v.channel);
  EXPECT_EQ(channels.size(), audio().Voices().size()) << "no two voices share a channel";
  // Passing -1 returns the number of channels without changing it.
  EXPECT_EQ(Mix_AllocateChannels(-1), SdlAudio::kMaxChannels);
}

TEST_F(SdlAudioTest, AClipWithoutASoundIsReportedOnceAndStaysSilent) {
  Source(clips.Register({"mystery", 5, ""})).Play();
  // Two frames run with the clip still playing, so an error logged on every update would be
  // counted twice.
  Frame();
  Frame();
  EXPECT_TRUE(audio().Voices().empty());
  EXPECT_EQ(log().Count(host::Log::Level::Error, "No sound for clip mystery"), 1);
}

TEST_F(SdlAudioTest, TheMusicFadesOnTheMixerAndTheSwitchesSilenceIt) {
  SoundsSystem* system = nullptr;
  engine().Build([&] {
    host::Object& root = engine().CreateObject("Sounds");
    system = &root.AddComponent<SoundsSystem>();
    system->sourceTemplate = Tidewell::Snake::OneShotSourceTemplate();
    system->trashCollect = clips.Register({"trash_collect", 0.3f, ""});
    AudioSource& m = root.CreateChild("Music").AddComponent<AudioSource>();
    m.SetLoop(true);
    m.SetVolume(0);
    system->music = m;
  });
  Frame();
  AudioSource& music = *system->music;
  audio().SetEdgeFade(0);  // the game's own fade is read from the mixer frame by frame

  system->FadeInMusic(clips.Register({"menu_theme", 20, ""}));
  std::vector<int> volumes;
  // The voice is looked up afresh each frame and must exist throughout. The volumes may repeat but
  // not drop, and must reach 128 within the 20 frames.
  for (int i = 0; i < 20; ++i) {
    Frame();
    ASSERT_NE(VoiceOf(music), nullptr);
    volumes.push_back(Mix_Volume(VoiceOf(music)->channel, -1));
  }
  EXPECT_TRUE(std::is_sorted(volumes.begin(), volumes.end()));
  EXPECT_LT(volumes.front(), 16) << "the fade starts from silence";
  EXPECT_EQ(volumes.back(), MIX_MAX_VOLUME);

  system->FadeOutMusic();
  for (int i = 0; i < 20; ++i)
    Frame();
  // Fading out only brings the volume to 0; the voice stays. It is ToggleMusic below that removes
  // it.
  ASSERT_NE(VoiceOf(music), nullptr);
  EXPECT_EQ(Mix_Volume(VoiceOf(music)->channel, -1), 0);

  const int channel = VoiceOf(music)->channel;
  system->ToggleMusic();
  Frame();
  EXPECT_EQ(VoiceOf(music), nullptr);
  EXPECT_TRUE(Stopping(channel));

  system->ToggleSound();
  system->PlayTrashCollect();
  Frame();
  EXPECT_TRUE(audio().Voices().empty()) << "sound off";
  system->ToggleSound();
  system->PlayTrashCollect();
  Frame();
  // The music is still switched off, so the effect is the only voice.
  ASSERT_EQ(audio().Voices().size(), 1u);
  EXPECT_EQ(audio().Voices()[0].clip, "trash_collect");
}

// Kept apart from SdlAudioTest so that the shared mixer is not around: the last check needs SDL's
// audio to be shut down.
class SdlAudioWithoutDevice : public testing_support::World {};

TEST_F(SdlAudioWithoutDevice, TheGameRunsSilentWithTheReasonLogged) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because setenv may invalidate the pointer that getenv returned. A null
  // pointer means the variable was unset, and it is unset again below.
  const std::string kept = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  SdlAudio audio;
  EXPECT_FALSE(audio.Open(log()));
  if (before)
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(audio.IsOpen());
  EXPECT_EQ(log().Count(host::Log::Level::Error, "Audio unavailable: "), 1);

  host::AudioClips clips;
  // A source is left playing so that Update has something to start, and must pass over it without
  // a device.
  engine().CreateObject("speaker").AddComponent<AudioSource>(clips.Register({"tap", 0.1f, ""})).Play();
  Step();
  audio.Update(engine());
  EXPECT_TRUE(audio.Voices().empty());
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "what it started for the attempt it shut again";
}

}  // namespace
