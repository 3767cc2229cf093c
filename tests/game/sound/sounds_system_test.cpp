// The sound system: the music and sound switches, music fades, effects on their own copies, eat clips.
#include "game/sound/sounds_system.h"

#include "game/sound/one_shot_source.h"
#include "host/engine.h"
#include "host/ui.h"
#include "support/world.h"

namespace {

using host::AudioSource;
using host::ClipRef;
using host::Object;
using Tidewell::Snake::OneShotSourceTemplate;
using Tidewell::Snake::SoundsSystem;

// Runs a SoundsSystem in a small scene and judges it by its effects: stored switches, active
// faces, the music source's clip and volume, and the number of effect copies under the system. The
// fixture builds the scene once, and a test that calls Restart must call Launch after it, which
// points the raw pointers at the new objects. Fades and clip lengths are counted in steps of a
// sixtieth of a second, so 15 steps are 0.25 s. Effects played with no step between them are all
// still playing and can be counted together.
constexpr float kTol = 1e-4f;

class Sounds : public testing_support::World {
 protected:
  // The clips are registered before Launch because Launch hands them to the system. They belong to
  // the fixture, so the same refs serve again when a test launches a second time.
  Sounds() {
    tap = clips.Register({"tap", 0.5f, ""});
    collect = clips.Register({"collect", 0.5f, ""});
    menu = clips.Register({"menu", 30, ""});
    level = clips.Register({"level", 30, ""});
    Launch();
  }

  // The main scene's part that matters here: the system above the menus, its music and switch faces,
  // a visible button and a hidden panel with a button and a toggle.
  void Launch() {
    // The whole tree is built in one go so that the controls are already under the system when it
    // subscribes to them. A button added afterwards gets no tap sound.
    engine().Build([&] {
      Object& root = engine().CreateObject("Sounds");
      system = &root.AddComponent<SoundsSystem>();
      system->sourceTemplate = OneShotSourceTemplate();
      system->tap = tap;
      system->trashCollect = collect;
      system->menuMusic = menu;
      AudioSource& m = root.CreateChild("Music").AddComponent<AudioSource>();
      m.SetLoop(true);
      // Starting at zero is what lets the first-launch test find a silent but enabled music
      // source.
      m.SetVolume(0);
      system->music = m;
      system->soundOnView = root.CreateChild("SoundOn");
      system->soundOffView = root.CreateChild("SoundOff");
      system->musicOnView = root.CreateChild("MusicOn");
      system->musicOffView = root.CreateChild("MusicOff");
      button = &root.CreateChild("Play").AddComponent<host::Button>();
      Object& panel = root.CreateChild("Panel");
      // The panel is switched off before its controls are added, so they are inactive from the
      // start and show whether the system also reaches hidden controls.
      panel.SetActive(false);
      hiddenButton = &panel.CreateChild("Back").AddComponent<host::Button>();
      hiddenToggle = &panel.CreateChild("Arrow").AddComponent<host::Toggle>();
    });
    Step();
  }

  // Music, the four faces, the button and the panel; one-shot copies come after them.
  static constexpr int kAuthoredChildren = 7;

  Object& Root() { return system->GetObject(); }
  // One-shot copies under the system that play `clip` now.
  int Playing(const ClipRef& clip) {
    // Looks at direct children only. The music source is left out because it sits beside the
    // copies and could be playing the same clip.
    int n = 0;
    for (Object* child : Root().Children()) {
      const AudioSource* s = child->GetComponent<AudioSource>();
      if (s && s->Clip() == clip && s->IsPlaying() && child != &system->music->GetObject()) ++n;
    }
    return n;
  }
  // Holds only while the authored children number seven; a child added in Launch needs the
  // constant raised too, or each count is off by one.
  int Copies() { return Root().ChildCount() - kAuthoredChildren; }

  host::AudioClips clips;
  ClipRef tap, collect, menu, level;
  SoundsSystem* system = nullptr;
  host::Button* button = nullptr;
  host::Button* hiddenButton = nullptr;
  host::Toggle* hiddenToggle = nullptr;
};

TEST_F(Sounds, FirstLaunchHasBothSwitchesOnAndShowsTheirOnFaces) {
  EXPECT_EQ(SoundsSystem::Instance(), system);
  EXPECT_TRUE(system->SoundOn());
  EXPECT_TRUE(system->MusicOn());
  EXPECT_TRUE(system->soundOnView->ActiveSelf());
  EXPECT_FALSE(system->soundOffView->ActiveSelf());
  EXPECT_TRUE(system->musicOnView->ActiveSelf());
  EXPECT_FALSE(system->musicOffView->ActiveSelf());
  EXPECT_TRUE(system->music->IsEnabled());
  EXPECT_EQ(system->MusicVolume(), 0) << "silent until the shell fades the menu music in";
}

// Each case switches off, restarts, checks that the off state came back, then switches on again.
// The last toggle also leaves the stored value at 1 for the next case.
TEST_F(Sounds, EachSwitchPersistsAndDrivesItsFaces) {
  const struct {
    const char* key;
    bool music;
    host::Ref<Object> SoundsSystem::*onView;
    host::Ref<Object> SoundsSystem::*offView;
    // The two switches differ here: sound off leaves the music source enabled, while music off
    // disables it.
    bool musicEnabledWhenOff;
  } cases[] = {
      {"SoundOn", false, &SoundsSystem::soundOnView, &SoundsSystem::soundOffView, true},
      {"MusicOn", true, &SoundsSystem::musicOnView, &SoundsSystem::musicOffView, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Reads the system pointer at the moment of the call, so it acts on the system made by the
    // latest Launch and not on the one before the restart.
    auto toggle = [&] { c.music ? system->ToggleMusic() : system->ToggleSound(); };
    Restart();
    Launch();
    toggle();
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine().GetPrefs().GetInt(c.key, -1), 0);
    EXPECT_FALSE((system->*c.onView)->ActiveSelf());
    EXPECT_TRUE((system->*c.offView)->ActiveSelf());
    EXPECT_EQ(system->music->IsEnabled(), c.musicEnabledWhenOff);

    Step();
    Restart();
    Launch();
    EXPECT_FALSE((system->*c.onView)->ActiveSelf()) << "the switch survives a restart";
    EXPECT_TRUE((system->*c.offView)->ActiveSelf());
    EXPECT_EQ(system->music->IsEnabled(), c.musicEnabledWhenOff);

    toggle();
    EXPECT_EQ(engine().GetPrefs().GetInt(c.key, -1), 1);
    EXPECT_TRUE((system->*c.onView)->ActiveSelf());
    EXPECT_FALSE((system->*c.offView)->ActiveSelf());
    EXPECT_TRUE(system->music->IsEnabled());
  }
}

TEST_F(Sounds, ASwitchStoredAsAnyNonZeroValueReadsOn) {
  engine().GetPrefs().SetInt("SoundOn", 7);
  EXPECT_TRUE(system->SoundOn());
  // Writes even though the switch already reads on, which turns the stored 7 into a plain 1.
  system->SetSoundOn(true);
  EXPECT_EQ(engine().GetPrefs().GetInt("SoundOn"), 1);
}

// The second round stops game time with a scale of 0; a fade driven by scaled time would never
// move there.
TEST_F(Sounds, MusicFadesOnUnscaledTimeAndANewTrackRisesFromTheVolumeReached) {
  for (const float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(testing::Message() << "time scale " << scale);
    Restart();
    Launch();
    engine().GetTime().SetTimeScale(scale);
    AudioSource& music = *system->music;
    system->FadeInMusic(menu);
    EXPECT_EQ(music.Clip(), menu);
    EXPECT_TRUE(music.IsPlaying());
    Step(15);
    EXPECT_NEAR(music.Volume(), 1, kTol) << "the full range takes 0.25 s";

    system->FadeOutMusic();
    // Six steps are 0.1 s, or 0.4 of the 0.25 s range, so the volume falls from 1 to 0.6. The next
    // six bring it back up by the same 0.4.
    Step(6);
    EXPECT_NEAR(music.Volume(), 0.6f, kTol);
    system->FadeInMusic(level);
    EXPECT_EQ(music.Clip(), level);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Volume(), 0.6f, kTol) << "the new track starts where the fade got to";
    Step(6);
    EXPECT_NEAR(music.Volume(), 1, kTol);
    // Further steps past the end of the fade must leave the volume at 1 and not overshoot.
    Step(3);
    EXPECT_NEAR(music.Volume(), 1, kTol);
  }
}

// The fade runs on the volume alone, so it reaches 1 although the disabled source never starts
// playing.
TEST_F(Sounds, WithMusicOffATrackStartsSilentlyAndOnlyTheVolumeFades) {
  system->ToggleMusic();
  system->FadeInMusic(menu);
  EXPECT_FALSE(system->music->IsPlaying());
  Step(15);
  EXPECT_NEAR(system->music->Volume(), 1, kTol);
  EXPECT_EQ(system->MusicVolume(), 1);
}

TEST_F(Sounds, EffectsPlayOnSeparateCopiesThatRemoveThemselvesWhenTheirClipEnds) {
  for (const float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(testing::Message() << "time scale " << scale);
    Restart();
    Launch();
    engine().GetTime().SetTimeScale(scale);
    system->PlayTrashCollect();
    system->PlayButtonSound();
    EXPECT_EQ(Playing(collect), 1);
    EXPECT_EQ(Playing(tap), 1);
    EXPECT_EQ(Copies(), 2);
    // Copies are added after the authored children, so this index is the oldest copy. The ref
    // turns false once the object is destroyed, which makes it fit to check after the removal.
    host::Ref<Object> first = Root().Child(kAuthoredChildren);
    // 29 steps are about 0.483 s, just short of the 0.5 s clips; the thirtieth completes them.
    Step(29);
    EXPECT_EQ(Copies(), 2) << "both clips still have a frame to go";
    Step();
    EXPECT_FALSE(first) << "0.5 s have gone by";
    EXPECT_EQ(Copies(), 0);
  }
}

TEST_F(Sounds, SoundOffCreatesNoSourceAndTheNextEffectAfterSwitchingOnPlays) {
  // Every effect gets a real clip first, so that the absence of copies can only come from the
  // switch and not from an empty slot.
  system->eatingSounds = {collect};
  system->boost = system->cameraShaking = system->monsterDestroy = system->swipe = collect;
  system->ToggleSound();
  system->PlaySound(collect);
  system->PlayButtonSound();
  system->PlayToggleSound(true);
  system->PlayTrashCollect();
  system->PlayTrashEating();
  system->PlayCameraShake();
  system->PlayMonsterDestroy();
  system->PlayBoost();
  system->PlaySwipe();
  EXPECT_EQ(Copies(), 0);
  // Checked again after a frame, in case an effect were put off rather than dropped.
  Step();
  EXPECT_EQ(Copies(), 0);

  system->ToggleSound();
  system->PlayBoost();
  EXPECT_EQ(Playing(collect), 1);
}

TEST_F(Sounds, WithNothingAuthoredEveryOperationIsSilent) {
  SoundsSystem* bare = nullptr;
  engine().Build([&] { bare = &engine().CreateObject("Bare").AddComponent<SoundsSystem>(); });
  EXPECT_EQ(SoundsSystem::Instance(), bare);
  Step();
  bare->PlayButtonSound();
  bare->PlayToggleSound(false);
  bare->PlayTrashCollect();
  bare->PlayTrashEating();
  bare->PlayCameraShake();
  bare->PlayMonsterDestroy();
  bare->PlayBoost();
  bare->PlaySwipe();
  bare->FadeInMusic(menu);
  bare->FadeOutMusic();
  bare->ToggleMusic();
  Step();
  EXPECT_EQ(bare->GetObject().ChildCount(), 0);

  // A copy needs both a clip and a template: the clip alone gives none, and adding the template
  // gives one.
  bare->tap = tap;
  bare->PlayButtonSound();
  EXPECT_EQ(bare->GetObject().ChildCount(), 0) << "no template, no copy";
  bare->sourceTemplate = OneShotSourceTemplate();
  bare->PlayButtonSound();
  EXPECT_EQ(bare->GetObject().ChildCount(), 1);
}

TEST_F(Sounds, TheNewestSystemIsTheInstanceWithoutComplaint) {
  SoundsSystem* second = nullptr;
  engine().Build([&] { second = &engine().CreateObject("Second").AddComponent<SoundsSystem>(); });
  EXPECT_EQ(SoundsSystem::Instance(), second);
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
  second->GetObject().Destroy();
  Step();
  // The first system is still alive, yet the instance does not fall back to it.
  EXPECT_EQ(SoundsSystem::Instance(), nullptr) << "a destroyed system is never handed out";
}

// With 3000 draws each clip is expected 1000 times with a standard deviation of about 26, so the
// margin of 150 is nearly six deviations and chance failures are very rare. No step runs in
// between, so all the copies are still there to count.
TEST_F(Sounds, EatingPicksEachClipAboutAThirdOfTheTime) {
  std::vector<ClipRef> eating = {clips.Register({"a", 1, ""}), clips.Register({"b", 1, ""}),
                                 clips.Register({"c", 1, ""})};
  system->eatingSounds = eating;
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i)
    system->PlayTrashEating();
  EXPECT_EQ(Copies(), kDraws);
  for (const ClipRef& clip : eating) {
    SCOPED_TRACE(clip->name);
    EXPECT_GT(Playing(clip), kDraws / 3 - 150);
    EXPECT_LT(Playing(clip), kDraws / 3 + 150);
  }
}

TEST_F(Sounds, ControlsUnderTheSystemTapEvenIfHiddenAndLaterOnesDoNot) {
  button->Click();
  EXPECT_EQ(Playing(tap), 1);
  // Raises the event directly, since the button sits on an inactive panel.
  hiddenButton->onClick.Invoke();
  EXPECT_EQ(Playing(tap), 2) << "a button on a hidden panel was subscribed too";
  hiddenToggle->SetIsOn(true);
  hiddenToggle->SetIsOn(false);
  EXPECT_EQ(Playing(tap), 4) << "a toggle taps whichever way it turns";

  host::Button& later = Root().CreateChild("LevelView").AddComponent<host::Button>();
  host::Button& outside = engine().CreateObject("Elsewhere").AddComponent<host::Button>();
  // One frame gives the system the chance to notice the new controls; the four earlier taps still
  // have most of their 0.5 s left, so the count stays at 4.
  Step();
  later.Click();
  outside.Click();
  EXPECT_EQ(Playing(tap), 4);
  EXPECT_EQ(later.onClick.ListenerCount(), 0);
}

TEST_F(Sounds, EachStarPlaysItsOwnStepAndOnesPastTheLastPlayTheLast) {
  const std::vector<ClipRef> steps = {clips.Register({"star_1", 0.4f, ""}),
                                      clips.Register({"star_2", 0.4f, ""})};
  system->PlayStar(0);
  EXPECT_EQ(Copies(), 0) << "no star clips authored: silent";
  system->starSounds = steps;
  struct Case {
    int index;
    std::size_t clip;
  };
  // An index past the end is held to the last clip, so 5 plays clip 1, and a negative one to the
  // first, so -1 plays clip 0.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{5, 1}, Case{-1, 0}}) {
    SCOPED_TRACE(c.index);
    // Copies from earlier cases are still playing, so the check is on the increase: for index 5
    // the second clip goes from 1 to 2.
    const int before = Playing(steps[c.clip]);
    system->PlayStar(c.index);
    EXPECT_EQ(Playing(steps[c.clip]), before + 1);
  }
}

}  // namespace
