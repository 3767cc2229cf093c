// The page's program, run natively: its boot, its frames as draw commands, its view, and its run
// recorded as a replay that plays to the very same picture.
#include "apps/web/web_program.h"
#include "page_services.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <variant>

#include "apps/play/replay_game.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "game/shell/ui.h"
#include "host/camera.h"
#include "host/engine.h"
#include "host/prefs.h"
#include "host/ui_rect.h"
#include "platform/common/command_buffer.h"
#include "platform/common/particle_field.h"
#include "support/world.h"

namespace {

using Tidewell::Web::WebProgram;
using Tidewell::Web::WebSettings;

using page_testing::EvenMeasure;
using page_testing::Heard;
using page_testing::KeptFiles;

class WebProgramTest : public ::testing::Test {
 protected:
  // A function that returns a value cannot use ASSERT, so a failed start is noted here and gives
  // null; callers must check the pointer before using it.
  std::unique_ptr<WebProgram> Start(float w, float h, float ratio) {
    WebSettings s;
    s.cssWidth = w;
    s.cssHeight = h;
    s.pixelRatio = ratio;
    s.seed = 11;
    s.prefs = folder.Path();
    s.echoLog = false;
    std::string error;
    auto p = WebProgram::Start(s, {measure, kept, sound}, error);
    EXPECT_TRUE(p) << error;
    return p;
  }
  // A tap of the page's mouse on the middle of the shell's control at `path`, in the next frame.
  static bool Tap(WebProgram& p, const std::string& path) {
    host::Object* o = Tidewell::Content::FindPath(Tidewell::Snake::UI::Instance()->GetObject(), path);
    // A control that is absent or hidden cannot be tapped; false lets the caller's ASSERT stop the
    // test there.
    if (!o || !o->ActiveInScene()) return false;
    const host::Vec2 c = o->GetComponent<host::UIRect>()->WorldRect().Center();
    const float css = p.PixelRatio();
    // The control's rect is in drawable pixels with y running up, the pointer's in CSS pixels with
    // y running down. On a 360x640 page at ratio 2, a centre of (360, 200) becomes (180, 540).
    const float x = c.x / css, y = p.CssHeight() - c.y / css;
    // Press and release are both handed over before the one frame that follows, so a tap within a
    // single frame must count.
    p.Input().Pointer(Tidewell::Platform::WebInput::PointerEvent::Down, true, 1, x, y);
    p.Input().Pointer(Tidewell::Platform::WebInput::PointerEvent::Up, true, 1, x, y);
    p.Frame(1.0 / 60);
    return true;
  }

  testing_support::TempFolder folder;
  EvenMeasure measure;
  KeptFiles kept;
  Heard sound;
};

// The ratio of 3 is held to 2, so 360x640 becomes 720x1280 and not 1080x1920.
TEST_F(WebProgramTest, FramesComeBackAsWholeDrawCommandsForTheDrawableSize) {
  auto p = Start(360, 640, 3);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetEngine().GetScreen().Width(), 720) << "a phone's three pixels a point are drawn as two";
  EXPECT_EQ(p->GetEngine().GetScreen().Height(), 1280);
  for (int i = 0; i < 5; ++i)
    p->Frame(1.0 / 60);
  const auto decoded = Tidewell::Platform::DecodeFrame(p->FrameBytes());
  ASSERT_TRUE(decoded) << "the page gets bytes it can read";
  // The words may be split over several text runs, so one word from the page is looked for in
  // each.
  bool welcome = false;
  for (const auto& c : decoded->frame.commands)
    if (const auto* run = std::get_if<Tidewell::Platform::TextRunCommand>(&c))
      welcome = welcome || run->chars.find("Steer") != std::string::npos;
  EXPECT_TRUE(welcome) << "the welcome page's words are in the picture";
  EXPECT_GT(p->LastCost().stepMs, 0) << "the page is told where the frame's time went";
  EXPECT_GT(p->LastCost().buildMs, 0);

  // At ratio 1 the drawable size equals the CSS size. The screen is read only after another frame,
  // which is when the new size is laid out.
  p->Resize(640, 360, 1);
  p->Frame(1.0 / 60);
  EXPECT_EQ(p->GetEngine().GetScreen().Width(), 640) << "turned to landscape, the next frame lays out anew";
  EXPECT_EQ(p->GetEngine().GetScreen().Height(), 360);
  p->Frame(1e9);
  p->Frame(-1);
  EXPECT_LE(p->GetEngine().GetTime().UnscaledDeltaTime(), host::kMaxReplayFrameSeconds)
      << "a page that slept an hour hands the game one capped frame";
}

// Plays a short session, keeps its last frame and its replay, then plays the replay in a second
// game and compares the encoded frames byte for byte.
TEST_F(WebProgramTest, ARunInThePagePlaysAgainToTheSamePicture) {
  // Both are declared outside the block because they must outlive the page's program, which ends
  // with it before the replay starts.
  std::string replayBytes;
  std::vector<std::uint8_t> last;
  {
    // 1.5 is below the cap, so the screen is 600x1050, the size the replay must carry.
    auto p = Start(400, 700, 1.5f);
    ASSERT_TRUE(p);
    for (int i = 0; i < 3; ++i)
      p->Frame(1.0 / 60);
    ASSERT_TRUE(Tap(*p, Tidewell::Content::MainPaths::kWelcomeClose));
    ASSERT_TRUE(Tap(*p, Tidewell::Content::MainPaths::kStartNameInput));
    p->Input().Typed("Ada", true);
    // Frame times alternate between 0.018 and 0.016, so a replay that assumed one fixed step would
    // not follow the same run.
    for (int i = 0; i < 30; ++i)
      p->Frame(i % 2 ? 0.016 : 0.018);
    // Hiding and showing the page is part of the recorded run too and must not make the replay
    // differ.
    p->SetVisible(false);
    p->SetVisible(true);
    p->Frame(0.02);
    last = p->FrameBytes();
    EXPECT_EQ(p->GetEngine().GetPrefs().GetString("PlayerName"), "Ada")
        << "the page's text reached the field";
    // The replay has to be taken while the program is alive, and after the last frame so that it
    // covers the frame kept above.
    replayBytes = p->ReplayBytes();
  }
  std::string error;
  auto replay = host::DecodeReplay(replayBytes, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->screenWidth, 600);
  EXPECT_EQ(replay->screenHeight, 1050);

  auto data = std::make_shared<Tidewell::Content::ContentData>();
  host::Log log;
  log.SetEcho(false);
  ASSERT_TRUE(Tidewell::Boot::LoadShippedContent(*data, TIDEWELL_ASSETS_DIR, log));
  auto again = Tidewell::Play::ReplayGame::Start(*replay, data, false, error);
  ASSERT_TRUE(again) << error;
  // Step does all the work; it returns false once the recording is used up.
  while (again->Step()) {
  }
  Tidewell::Platform::ParticleField particles;
  // The page's particle field saw every frame; this one sees only the last, so the comparison leaves
  // the particles out by having none: nothing in these menus throws any.
  const auto frame = Tidewell::Platform::BuildFrame(again->GetEngine(), {600, 1050}, particles, measure);
  EXPECT_EQ(Tidewell::Platform::EncodeFrame(frame), last) << "the same run, drawn the same";
}

TEST_F(WebProgramTest, StorageThatRefusesIsToldOnScreenOnce) {
  auto p = Start(360, 640, 2);
  ASSERT_TRUE(p);
  p->Frame(1.0 / 60);
  EXPECT_EQ(p->Notice().Shown(), nullptr);
  p->StoreFailed("QuotaExceededError: the quota has been exceeded");
  p->Frame(1.0 / 60);
  ASSERT_NE(p->Notice().Shown(), nullptr) << "the player hears that the progress will not be kept";
  // A second failure must not take away the notice already on screen.
  p->StoreFailed("again");
  p->Frame(1.0 / 60);
  EXPECT_NE(p->Notice().Shown(), nullptr);
}

TEST_F(WebProgramTest, SoundComesOnceThePageHasItAndPausesOutOfSight) {
  auto p = Start(360, 640, 2);
  ASSERT_TRUE(p);
  for (int i = 0; i < 30; ++i)
    p->Frame(1.0 / 60);
  EXPECT_TRUE(sound.sounds.empty()) << "nothing is made before the page has a sample rate";
  p->OpenAudio(48000);
  // Waits at most 600 frames, ten seconds of game time, and stops at the first voice.
  for (int i = 0; i < 600 && sound.started.empty(); ++i)
    p->Frame(1.0 / 60);
  EXPECT_FALSE(sound.sounds.empty());
  EXPECT_FALSE(sound.started.empty()) << "the menu's music plays once its sound is made";
  // No frame runs between the change and the check: the pause must reach the sound output at once.
  p->SetVisible(false);
  EXPECT_TRUE(sound.paused);
  p->SetVisible(true);
  EXPECT_FALSE(sound.paused);
}

}  // namespace
