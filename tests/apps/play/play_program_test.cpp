// The window program: its options, the display it needs, its frames on the dummy driver and its boot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/boot/game_boot.h"
#include "apps/play/play_options.h"
#include "apps/play/play_program.h"
#include "apps/play/run_recording.h"
#include "apps/sim/bot.h"
#include "content/load_content.h"
#include "content/scenes/game_scenes.h"
#include "game/arena/hero.h"
#include "game/flow/level_controller.h"
#include "game/input/input_manager.h"
#include "game/shell/ui.h"
#include "host/audio.h"
#include "host/input.h"
#include "support/scoped_env.h"
#include "support/world.h"

namespace {

using Tidewell::Play::ParsePlayOptions;

TEST(PlayOptions, DefaultsAndEveryOption) {
  const auto plain = ParsePlayOptions({});
  ASSERT_TRUE(plain.options) << plain.error;
  EXPECT_EQ(plain.options->windowWidth, 720);
  EXPECT_EQ(plain.options->windowHeight, 1280);
  // The parser refuses a typed 0 (see the next test), so a 0 here means the option was not given.
  EXPECT_EQ(plain.options->frames, 0);
  EXPECT_FALSE(plain.options->dev) << "a player never sees the development controls";

  // Each value differs from its default where the test above pins one, such as 1024x768 against
  // 720x1280, so an option that was parsed but not stored would show.
  const auto all = ParsePlayOptions({"--window", "1024x768", "--assets", "/a", "--prefs", "/p", "--level",
                                     "Park", "--frames", "10", "--dev", "--renderer", "software"});
  ASSERT_TRUE(all.options) << all.error;
  EXPECT_EQ(all.options->windowWidth, 1024);
  EXPECT_EQ(all.options->windowHeight, 768);
  EXPECT_EQ(all.options->assets, "/a");
  EXPECT_EQ(all.options->prefs, "/p");
  EXPECT_EQ(all.options->level, "Park");
  EXPECT_EQ(all.options->frames, 10);
  EXPECT_TRUE(all.options->dev);
  EXPECT_EQ(all.options->renderer, "software");
  EXPECT_EQ(plain.options->renderer, "auto");
}

TEST(PlayOptions, ArgumentsThatCannotRunAreRefusedWithAMessage) {
  // Arguments beside the exact message they must give. An empty value, as for --assets, gets the
  // same message as a value left out, as for --window.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"--window"}, "option --window needs a value"},
      {{"--window", "big"}, "option --window takes WIDTHxHEIGHT in pixels, such as 720x1280, not \"big\""},
      {{"--frames", "0"}, "option --frames takes a number of frames above 0, not \"0\""},
      {{"--renderer", "gpu"}, "option --renderer takes software, opengl or auto, not \"gpu\""},
      {{"--assets", ""}, "option --assets needs a value"},
      {{"--level", "A", "--level", "B"}, "option --level is given more than once"},
  };
  for (const auto& [args, error] : cases) {
    const auto parsed = ParsePlayOptions(args);
    // A refusal leaves options empty as well as setting the error, so a caller can test options
    // alone.
    EXPECT_FALSE(parsed.options) << error;
    EXPECT_EQ(parsed.error, error);
  }
}

TEST(PlayDisplay, AWindowNeedsADisplayOrAChosenDriver) {
  struct Case {
    std::map<std::string, std::string> env;
    bool missing;
  };
  // DISPLAY set to an empty string counts as no display, just like an unset one. Naming a driver
  // in SDL_VIDEODRIVER is enough without either display variable.
  const Case cases[] = {
      {{}, true},
      {{{"DISPLAY", ""}}, true},
      {{{"DISPLAY", ":0"}}, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {{{"SDL_VIDEODRIVER", "dummy"}}, false},
  };
  for (const Case& c : cases) {
    // Stands in for getenv: null for an unset name, else the value. The pointer stays good during
    // the check because it points into the case's own map.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    // MissingDisplay returns its complaint as text, so an empty result means a window can open.
    EXPECT_EQ(Tidewell::Play::MissingDisplay(env).empty(), !c.missing) << c.env.size();
  }
}

using testing_support::ScopedEnv;

TEST(PlayProgram, WithoutADisplayItSaysSoSuggestsTheDemoAndExitsWithTwo) {
  // Any one of these three would satisfy the display check, so none may leak in from the machine
  // that runs the tests.
  ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
      driver("SDL_VIDEODRIVER", nullptr);
  std::string err;
  EXPECT_EQ(Tidewell::Play::RunPlayProgram({}, err), 2);
  EXPECT_NE(err.find("there is no display"), std::string::npos) << err;
  EXPECT_NE(err.find("make demo"), std::string::npos) << err;
}

TEST(PlayProgram, PlaysFramesInAWindowOnTheDummyDriver) {
  // Both dummy drivers are chosen, so the run needs neither a screen nor a sound device; --frames
  // makes it end by itself.
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy"), sound("SDL_AUDIODRIVER", "dummy");
  testing_support::TempFolder prefs;
  std::string err;
  EXPECT_EQ(Tidewell::Play::RunPlayProgram(
                {"--frames", "20", "--window", "300x400", "--prefs", prefs.Path().string()}, err),
            0)
      << err;
  EXPECT_EQ(err, "");
  // A fresh string, so the exact comparison below sees the second run's message alone.
  std::string unknown;
  EXPECT_EQ(Tidewell::Play::RunPlayProgram(
                {"--frames", "1", "--level", "Moon", "--prefs", prefs.Path().string()}, unknown),
            2);
  EXPECT_EQ(unknown, "tidewell-play: there is no level \"Moon\"\n");
}

// A small window on SDL's dummy driver and its input translator, as the window program makes them.
class PlayHooks : public testing_support::World {
 protected:
  void SetUp() override {
    Tidewell::Platform::WindowOptions options;
    options.width = 90;
    options.height = 160;
    std::string error;
    window = Tidewell::Platform::GameWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    // The translator needs the window's height before the first click, since SDL counts y from the
    // top and the engine from the bottom.
    input.SyncWindowSize(&window->Window());
  }
  void TearDown() override {
    // The window goes while the fixture's engine and the dummy driver setting are still there.
    window.reset();
    World::TearDown();
  }

  // Declared before the window, so the setting is in place when SetUp opens it and is undone only
  // after the window is destroyed.
  ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
  std::unique_ptr<Tidewell::Platform::GameWindow> window;
  Tidewell::Platform::SdlInput input;
};

TEST_F(PlayHooks, AClickInTheWindowIsTheEnginesInputOnTheNextFrame) {
  Tidewell::Platform::SdlAudio audio;  // closed: the game plays silent
  int turns = 0;
  const auto hooks = Tidewell::Play::MakePlayHooks(engine(), input, audio, [&] { ++turns; });
  // A turn with no events first, to show that the press seen later comes from the pushed click.
  window->RunOnce(engine(), hooks);
  EXPECT_FALSE(engine().GetInput().PointerPressedThisFrame());

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 45;
  // 40 down from the top of a window 160 high is 160 - 40 = 120 up from the bottom, the y expected
  // below.
  down.button.y = 40;
  SDL_PushEvent(&down);
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  EXPECT_TRUE(engine().GetInput().PointerPressedThisFrame());
  EXPECT_EQ(engine().GetInput().PointerPosition(), (host::Vec2{45, 120})) << "pixels from the bottom left";
  // The callback ran once in each of the two turns so far.
  EXPECT_EQ(turns, 2);

  // Another window takes the focus with the button still down: the sound holds and the press is over.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  EXPECT_TRUE(audio.Paused());
  EXPECT_EQ(input.TrackedTouches(), 1) << "canceled, to be reported when frames run again";
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  EXPECT_FALSE(audio.Paused());
  // The canceled press reaches the engine only in this turn, after the focus is back: the button
  // is no longer held and the count drops from 1 to 0, though no button-up event was ever pushed.
  EXPECT_FALSE(engine().GetInput().PointerHeld());
  EXPECT_EQ(input.TrackedTouches(), 0);
}

// Plays its clip on its first frame tick.
class SoundsOnItsFirstTick : public host::Component {
 public:
  void OnFrameTick() override {
    // Without this guard the second turn would play the clip again, and the count of one voice
    // checked after it would no longer show that the first voice carried on.
    if (played_) return;
    played_ = true;
    GetObject().GetComponent<host::AudioSource>()->Play();
  }

 private:
  bool played_ = false;
};

TEST_F(PlayHooks, EachTurnRecordsItsOneFrameAndTheMixerCatchesUpWithItsStep) {
  // Set before the audio opens and, being declared first, undone after the audio is destroyed.
  ScopedEnv sound("SDL_AUDIODRIVER", "dummy");
  Tidewell::Platform::SdlAudio audio;
  ASSERT_TRUE(audio.Open(log()));
  // Waits until the sounds are ready, so whether the voice starts in the first turn does not
  // depend on timing.
  audio.WaitForSounds(log());
  ASSERT_TRUE(audio.HasSound("tap"));
  host::AudioClips clips;
  host::Object& speaker = engine().CreateObject("Speaker");
  speaker.AddComponent<host::AudioSource>(clips.Register({"tap", 0.5f, ""}));
  speaker.AddComponent<SoundsOnItsFirstTick>();
  testing_support::TempFolder out;
  Tidewell::Play::RunRecording recording(engine(), out.Path() / "run.twreplay", "content", "");
  auto hooks = Tidewell::Play::MakePlayHooks(engine(), input, audio, {});
  // Hooked up before the first turn, so the recording counts from the first frame: one after one
  // turn, two after two.
  recording.Hook(hooks);

  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  EXPECT_EQ(recording.Recording().frames.size(), 1u);
  ASSERT_EQ(audio.Voices().size(), 1u) << "the sound the step started plays by the end of its turn";
  EXPECT_EQ(audio.Voices().front().source, speaker.GetComponent<host::AudioSource>());
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  EXPECT_EQ(recording.Recording().frames.size(), 2u);
  EXPECT_EQ(audio.Voices().size(), 1u);
  // A voice keeps a pointer to its AudioSource, so the voices are dropped while the speaker still
  // exists.
  audio.StopAll();
}

class Boot : public testing_support::World {
 protected:
  Boot() {
    data = std::make_shared<Tidewell::Content::ContentData>();
    host::Log log;
    // EXPECT, not ASSERT: a fatal assertion returns from its function, which googletest does not
    // allow in a constructor.
    EXPECT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *data, log));
    // The scenes are registered before a test makes its GameBoot, and they share the same content
    // data with it.
    Tidewell::Content::RegisterGameScenes(engine(), data);
  }
  // Frames as the window runs them: the boot's turn, then the frame.
  void Frames(int n, Tidewell::Boot::GameBoot& boot) {
    for (int i = 0; i < n; ++i) {
      boot.BeforeFrame();
      Step();
    }
  }
  std::shared_ptr<Tidewell::Content::ContentData> data;
};

TEST_F(Boot, ComesUpOnTheStartScreen) {
  Tidewell::Boot::GameBoot boot(engine(), data);
  std::string error;
  // An empty level name asks for no level, so the boot stops at the start screen.
  ASSERT_TRUE(boot.Start("", error)) << error;
  Frames(30, boot);
  auto* ui = Tidewell::Snake::UI::Instance();
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->CurrentScreen(), ui->startScreen.Get());
  // No hero in the engine shows that no level was started behind the screen.
  EXPECT_FALSE(engine().FindFirst<Tidewell::Snake::Hero>());
}

TEST_F(Boot, ANamedLevelStartsThroughTheShell) {
  Tidewell::Boot::GameBoot boot(engine(), data);
  std::string error;
  ASSERT_TRUE(boot.Start("Park", error)) << error;
  Frames(30, boot);
  // A fatal check, since the next line goes through this pointer.
  ASSERT_TRUE(Tidewell::Snake::LevelController::Config());
  EXPECT_EQ(Tidewell::Snake::LevelController::Config()->Name(), "Park");
  EXPECT_TRUE(engine().FindFirst<Tidewell::Snake::Hero>());
  // Goes back to the menu and runs the frames for it while the boot is still alive, so leaving a
  // level is exercised as well as entering it.
  Tidewell::Snake::UI::Instance()->ExitToMenu();
  Frames(30, boot);
}

}  // namespace
