// The window recording its run as it goes and on losing focus, and the watch counting levels and attempts.
#include <gtest/gtest.h>

#include <optional>

#include "apps/boot/game_boot.h"
#include "apps/play/replay_game.h"
#include "apps/play/run_recording.h"
#include "apps/sim/replay_watch.h"
#include "content/load_content.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "game/arena/hero.h"
#include "game/shell/ui.h"
#include "host/camera.h"
#include "host/input.h"
#include "host/ui_rect.h"
#include "support/world.h"

namespace {

namespace Paths = Tidewell::Content::MainPaths;

class Recording : public testing_support::World {};

// The file is there before the run ends: every so many frames, and the moment the window loses the focus
// (the player may be off to send it); each save replaces the last.
TEST_F(Recording, TheRunIsSavedAsItGoesAndWhenTheWindowLosesTheFocus) {
  testing_support::TempFolder out;
  const auto file = out.Path() / "run.twreplay";
  Tidewell::Play::RunRecording recording(engine(), file, "content", "");
  Tidewell::Platform::LoopHooks hooks;
  int heard = 0;
  hooks.onEvent = [&](const SDL_Event&) { ++heard; };
  recording.Hook(hooks);
  auto frame = [&] {
    Step();
    hooks.afterFrame();
  };
  for (std::int64_t i = 1; i < Tidewell::Play::RunRecording::kSaveEveryFrames; ++i)
    frame();
  EXPECT_FALSE(std::filesystem::exists(file));
  frame();
  std::string error;
  auto saved = host::ReadReplayFile(file, error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(saved->frames.size(), static_cast<std::size_t>(Tidewell::Play::RunRecording::kSaveEveryFrames));
  EXPECT_EQ(saved->content, "content");
  EXPECT_EQ(saved->build, Tidewell::Play::BuildFingerprint());

  for (int i = 0; i < 5; ++i)
    frame();
  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  hooks.onEvent(away);
  EXPECT_EQ(heard, 1) << "the program's own handling goes on";
  saved = host::ReadReplayFile(file, error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(saved->frames.size(),
            static_cast<std::size_t>(Tidewell::Play::RunRecording::kSaveEveryFrames) + 5);
}

TEST_F(Recording, AFolderThatCannotBeWrittenIsLoggedOnceAndTheRunGoesOn) {
  testing_support::TempFolder out;
  std::filesystem::create_directories(out.Path() / "run.twreplay.tmp" / "in-the-way");
  Tidewell::Play::RunRecording recording(engine(), out.Path() / "run.twreplay", "content", "");
  Step();
  EXPECT_FALSE(recording.Save());
  EXPECT_FALSE(recording.Save());
  int errors = 0;
  for (const auto& line : log().Lines())
    errors +=
        line.level == host::Log::Level::Error && line.text.rfind("replay: cannot save the run: ", 0) == 0;
  EXPECT_EQ(errors, 1);
}

// The watch on a headless game: a level counts from its start, an attempt left from the pause panel ends
// "left" with no death, and a level started again after the menu is a level of its own.
TEST(ReplayWatch, LevelsAndAttemptsAreCountedAsThePlayerMovesThroughThem) {
  auto data = std::make_shared<Tidewell::Content::ContentData>();
  host::Log quiet;
  ASSERT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *data, quiet));
  testing_support::TempFolder prefs;
  Tidewell::Boot::BootSettings settings;
  settings.engine.dataFolder = prefs.Path();
  settings.engine.echoLog = false;
  settings.level = "Beach";
  settings.prepare = Tidewell::Boot::ScreenOf(360, 640);
  std::string error;
  auto game = Tidewell::Boot::BootGame(settings, data, error);
  ASSERT_TRUE(game) << error;
  host::Engine& engine = *game->engine;
  Tidewell::Sim::ReplayWatch watch(engine);
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      game->boot->BeforeFrame();
      engine.Step();
      watch.AfterFrame();
    }
  };
  auto click = [&](const std::string& path) {
    host::Object* o = Tidewell::Content::FindPath(Tidewell::Snake::UI::Instance()->GetObject(), path);
    ASSERT_TRUE(o && o->ActiveInScene()) << path;
    host::FrameInput in;
    in.pointerPosition = o->GetComponent<host::UIRect>()->WorldRect().Center();
    in.pointerDown = in.pointerUp = true;
    engine.GetInput().Queue(in);
    step(1);
  };
  step(60);
  ASSERT_TRUE(engine.FindFirst<Tidewell::Snake::Hero>());
  // A level started at launch has no welcome page over it: its own intro stands alone.
  const host::Object* welcome =
      Tidewell::Content::FindPath(Tidewell::Snake::UI::Instance()->GetObject(), Paths::kWelcomePage);
  ASSERT_TRUE(welcome);
  EXPECT_FALSE(welcome->ActiveInScene());
  click(Paths::kPause);
  click(std::string(Paths::kPausePanel) + "/Card/Exit");
  step(60);
  EXPECT_FALSE(engine.FindFirst<Tidewell::Snake::Hero>());
  Tidewell::Snake::UI::Instance()->PlayLevel(data->FindLevel("Beach"));
  step(60);

  const Tidewell::Sim::ReplaySummary s = watch.Finish();
  ASSERT_EQ(s.levels.size(), 2u);
  for (const auto& level : s.levels) {
    EXPECT_EQ(level.level, "Beach");
    EXPECT_FALSE(level.bonus);
    ASSERT_EQ(level.attempts.size(), 1u);
  }
  EXPECT_EQ(s.levels[0].ends[0], Tidewell::Sim::AttemptEnd::Left);
  EXPECT_EQ(s.levels[0].attempts[0].death, Tidewell::Sim::Death::Timeout);
  EXPECT_GT(s.levels[0].attempts[0].seconds, 0.5);
  EXPECT_EQ(s.levels[1].ends[0], Tidewell::Sim::AttemptEnd::Running);
  EXPECT_EQ(s.frames, 182);
  Tidewell::Play::LeaveLevel();
}

}  // namespace
