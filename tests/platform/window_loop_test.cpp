// The window loop: the frame clock, sizes and resizes, focus, closing, captures and frame statistics.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <SDL_image.h>

#include "host/capture.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/headless_canvas.h"
#include "render_fixture.h"
#include "support/world.h"

namespace {

// Tick takes a counter value and the counter's frequency, so no real time passes here. At 1000
// counts a second, going from 5000 to 5016 is 16 counts, or 0.016 seconds.
TEST(FrameClock, HandsOnRealTimeCappedAndSkipsPauses) {
  Tidewell::Platform::FrameClock clock;
  constexpr std::uint64_t kHz = 1000;
  EXPECT_FLOAT_EQ(clock.Tick(5000, kHz), 0) << "the first frame has no past";
  EXPECT_FLOAT_EQ(clock.Tick(5016, kHz), 0.016f);
  EXPECT_FLOAT_EQ(clock.Tick(7016, kHz), Tidewell::Platform::FrameClock::kMaxFrameSeconds)
      << "a two-second stall";
  // Restart moves the clock's starting point to 60000, so the next tick measures 20 counts.
  // Measured from the last tick at 7016 it would be about 53 seconds and come back as the cap.
  clock.Restart(60000);
  EXPECT_FLOAT_EQ(clock.Tick(60020, kHz), 0.02f) << "time before the restart is not handed on";
}

// The whole string has to match: two positive numbers around a lower-case x, with nothing after
// them. There is an upper bound too, which 20000 exceeds.
TEST(ParseSize, ReadsWidthByHeight) {
  struct Case {
    const char* text;
    bool ok;
    int w = 0, h = 0;
  };
  const Case cases[] = {{"720x1280", true, 720, 1280},
                        {"1024x768", true, 1024, 768},
                        {"1x1", true, 1, 1},
                        {"0x100", false},
                        {"100x", false},
                        {"x100", false},
                        {"100X100", false},
                        {"-5x100", false},
                        {"100x100x3", false},
                        {"20000x10", false},
                        {"", false}};
  for (const Case& c : cases) {
    // No accepted size is negative, so -1 shows whether a refused text wrote to the outputs.
    int w = -1, h = -1;
    EXPECT_EQ(Tidewell::Platform::ParseSize(c.text, w, h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.w) << c.text;
      EXPECT_EQ(h, c.h) << c.text;
    } else {
      EXPECT_EQ(w, -1) << "left alone on failure: " << c.text;
    }
  }
}

// Gives the capture tests a suite name of their own on the 200 x 400 picture and camera of
// RenderTest.
class Capture : public render_testing::RenderTest {};

TEST_F(Capture, ScreenCaptureWritesThePictureOfTheModelNow) {
  Register("dot", {0.5f, 0.5f});
  host::SpriteRenderer& dot = SpriteAt("dot", {1, 2, 0}, host::Color::Red());
  const auto file = assets.Path() / "shot.png";
  {
    // The hook lends the canvas's renderer to the engine's capture service while it is in scope.
    // The inner braces end that scope before the check that no renderer is left.
    Tidewell::Platform::CaptureHook hook(engine(), canvas->Renderer());
    // Moved since anything was drawn: the file shows where it is at the capture.
    dot.GetObject().SetPosition({-1, -2, 0});
    ASSERT_TRUE(engine().GetCapture().Capture(file));
  }
  EXPECT_FALSE(engine().GetCapture().HasRenderer()) << "the hook lets go with its scope";
  Tidewell::Platform::SurfacePtr png(IMG_Load(file.c_str()));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, kWidth);
  EXPECT_EQ(png->h, kHeight);
  // Reads one pixel in whatever format the PNG was loaded. Rows are found by the pitch, which may
  // include padding, and v starts at zero so that formats with fewer than four bytes leave no
  // stray bits.
  auto pixel = [&](int x, int y) {
    SDL_Color c{};
    Uint32 v = 0;
    SDL_LockSurface(png.get());
    SDL_memcpy(&v, static_cast<Uint8*>(png->pixels) + y * png->pitch + x * png->format->BytesPerPixel,
               png->format->BytesPerPixel);
    SDL_UnlockSurface(png.get());
    SDL_GetRGBA(v, png->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  };
  // The new place (-1, -2) is 40 pixels left of the centre and 80 below it: (60, 280). The old
  // place (1, 2) would be (140, 120), which has to be black, so a stale picture fails here.
  EXPECT_TRUE(render_testing::Near(pixel(60, 280), render_testing::kRed)) << pixel(60, 280);
  EXPECT_TRUE(render_testing::Near(pixel(140, 120), render_testing::kBlack)) << pixel(140, 120);
}

// The loop under SDL's dummy video driver, fed window events as a desktop would send them.
class WindowLoop : public testing_support::World {
 protected:
  // Opening the window here rather than in a constructor lets ASSERT_TRUE stop the test: after a
  // fatal failure in SetUp the test body does not run with a null window.
  void SetUp() override {
    std::string error;
    Tidewell::Platform::WindowOptions options;
    options.width = 90;
    options.height = 160;
    window = Tidewell::Platform::GameWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
  }
  // The window is released while the world still stands, the same order as RenderTest keeps for
  // its canvas.
  void TearDown() override {
    window.reset();
    World::TearDown();
  }
  // Queues an event addressed to this window by its id. Nothing happens until the next RunOnce
  // takes it from the queue.
  void Send(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(&window->Window());
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Tidewell::Platform::GameWindow> window;
  // Starts out with no hooks set; each test fills in those it needs before running a turn.
  Tidewell::Platform::LoopHooks hooks;
};

TEST_F(WindowLoop, RunsFramesAtTheWindowsSizeAndDrawsEachAtItsEnd) {
  window->SyncScreenSize(engine());
  EXPECT_EQ(engine().GetScreen().Width(), 90) << "known before the first frame, for the scenes built first";
  EXPECT_EQ(engine().GetScreen().Height(), 160);
  // Spoils the size that was just synced, so the 90 x 160 found after the two turns must have been
  // set again by RunOnce.
  engine().GetScreen().SetSize(1, 1);
  int drawn = 0;
  hooks.afterFrame = [&] { ++drawn; };
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  EXPECT_EQ(engine().GetTime().FrameCount(), 2);
  EXPECT_EQ(drawn, 2);
  EXPECT_EQ(engine().GetScreen().Width(), 90);
  EXPECT_EQ(engine().GetScreen().Height(), 160);
  // Steps the engine without the window: a draw hook left behind by RunOnce would raise the count
  // to 3.
  engine().Step();
  EXPECT_EQ(drawn, 2) << "the loop's draw hook does not outlive its frame";
}

// Writes "tick" into the trace on every frame tick.
class TickTrace : public host::Component {
 public:
  // Keeps a pointer to the caller's vector, so the vector must outlive every frame stepped with
  // this component.
  explicit TickTrace(std::vector<std::string>& trace) : trace_(&trace) {}
  void OnFrameTick() override { trace_->push_back("tick"); }

 private:
  std::vector<std::string>* trace_;
};

TEST_F(WindowLoop, EachTurnRunsBeforeFrameTheStepAndAfterFrameOnceInThatOrder) {
  std::vector<std::string> trace;
  engine().CreateObject("Ticker").AddComponent<TickTrace>(trace);
  // Tags a hook's name with the frame count at the moment it runs. "before@0" followed by
  // "after@1" shows that the step between them advanced the count.
  auto at = [&](const char* what) { return what + std::to_string(engine().GetTime().FrameCount()); };
  hooks.beforeFrame = [&] { trace.push_back(at("before@")); };
  // Ignores the measured duration passed in and returns a fixed one, which makes the delta time
  // checked at the end exact.
  hooks.frameTime = [&](float) {
    trace.push_back("time");
    return 0.02f;
  };
  hooks.afterFrame = [&] { trace.push_back(at("after@")); };
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  const std::vector<std::string> want = {"before@0", "time", "tick", "after@1",
                                         "before@1", "time", "tick", "after@2"};
  EXPECT_EQ(trace, want);
  EXPECT_FLOAT_EQ(engine().GetTime().UnscaledDeltaTime(), 0.02f) << "the step takes the hook's duration";
}

TEST_F(WindowLoop, ScreenCapturesWhileTheWindowRunsWriteItsPicture) {
  testing_support::TempFolder shots;
  const auto file = shots.Path() / "window.png";
  // The sprite is 100 units a side and centred on the origin, as the camera is, so the middle of
  // the picture falls well inside it.
  engine().GetSprites().Register({"dot", {100, 100}, {0.5f, 0.5f}, ""});
  engine().CreateObject("Camera").AddComponent<host::Camera>();
  engine().CreateObject("Dot").AddComponent<host::SpriteRenderer>("dot").SetColor(host::Color::Red());
  bool written = false;
  // The capture is asked for inside a turn because the window offers its renderer for captures
  // while its loop runs; the last check finds none afterwards.
  hooks.beforeFrame = [&] { written = engine().GetCapture().Capture(file); };
  window->Run(engine(), hooks, 1);
  // On failure this prints the last log line, if there is one, since Capture itself returns just
  // true or false.
  ASSERT_TRUE(written) << (log().Lines().empty() ? std::string() : log().Lines().back().text);
  Tidewell::Platform::SurfacePtr png(IMG_Load(file.c_str()));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, 90);
  EXPECT_EQ(png->h, 160);
  SDL_Color c{};
  Uint32 v = 0;
  // Reads the pixel at column 45 of 90 and row 80 of 160, the middle of the picture.
  SDL_memcpy(&v, static_cast<Uint8*>(png->pixels) + 80 * png->pitch + 45 * png->format->BytesPerPixel,
             png->format->BytesPerPixel);
  SDL_GetRGBA(v, png->format, &c.r, &c.g, &c.b, &c.a);
  EXPECT_TRUE(render_testing::Near(c, render_testing::kRed)) << c;
  EXPECT_FALSE(engine().GetCapture().HasRenderer()) << "the window's capture goes with its loop";
}

TEST_F(WindowLoop, AResizedWindowLaysTheNextFrameOutAtItsNewShape) {
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  // Goes from upright to wide, so swapped or stale sizes would show. The very next turn must
  // already use the new size.
  SDL_SetWindowSize(&window->Window(), 160, 120);
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  EXPECT_EQ(engine().GetScreen().Width(), 160);
  EXPECT_EQ(engine().GetScreen().Height(), 120);
}

TEST_F(WindowLoop, LosingFocusStopsTheClocksUntilItComesBack) {
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  // The first turn has run by now, so these are the values of a started game and not merely the
  // initial zeros.
  const double game = engine().GetTime().GameTime(), unscaled = engine().GetTime().UnscaledTime();
  const auto frames = engine().GetTime().FrameCount();
  // While paused, RunOnce must still return true, or losing focus would end the program. The times
  // are compared exactly: even a tiny step during the three turns would fail.
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(window->RunOnce(engine(), hooks));
  EXPECT_TRUE(window->Paused());
  EXPECT_EQ(engine().GetTime().FrameCount(), frames);
  EXPECT_EQ(engine().GetTime().GameTime(), game);
  EXPECT_EQ(engine().GetTime().UnscaledTime(), unscaled);

  // One call has to do both things: take the focus event from the queue and run a frame. That is
  // why the count is expected to be exactly one higher.
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(window->RunOnce(engine(), hooks));
  EXPECT_FALSE(window->Paused());
  EXPECT_EQ(engine().GetTime().FrameCount(), frames + 1);
  // The 100 ms waits of the pause are not handed to the game as one long frame.
  EXPECT_LT(engine().GetTime().UnscaledTime() - unscaled, 0.05);
}

TEST_F(WindowLoop, ClosingTheWindowEndsTheLoopWithoutAnotherFrame) {
  bool heardClose = false;
  hooks.onEvent = [&](const SDL_Event& e) {
    // The or keeps the flag set once the close event has been seen, whatever other events follow
    // it through the hook.
    heardClose = heardClose || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
  };
  Send(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(window->RunOnce(engine(), hooks));
  EXPECT_EQ(engine().GetTime().FrameCount(), 0);
  EXPECT_TRUE(heardClose) << "the program hears the event too";
  // No second close event is queued, so this result has to come from what the window remembers.
  EXPECT_FALSE(window->RunOnce(engine(), hooks)) << "a closed window stays closed";
}

TEST_F(WindowLoop, QuitEventEndsTheLoopWithoutAnotherFrame) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL_PushEvent returns 1 when the event is queued, 0 when it is filtered out and a negative
  // number on error, so a plain truth test would accept an error.
  ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
  EXPECT_FALSE(window->RunOnce(engine(), hooks));
  EXPECT_EQ(engine().GetTime().FrameCount(), 0);
}

}  // namespace

namespace {

TEST(WindowRenderer, TheRendererAskedForDrawsOrTheWindowSaysWhyNot) {
  using Tidewell::Platform::RendererChoice;
  struct Case {
    const char* text;
    bool known;
    RendererChoice choice = RendererChoice::Auto;
  };
  // Names are matched with their case, and an empty name is refused rather than read as "auto".
  const Case cases[] = {{"auto", true, RendererChoice::Auto},
                        {"software", true, RendererChoice::Software},
                        {"opengl", true, RendererChoice::OpenGL},
                        {"vulkan", false},
                        {"Software", false},
                        {"", false}};
  for (const Case& c : cases) {
    RendererChoice choice = RendererChoice::Auto;
    EXPECT_EQ(Tidewell::Platform::ParseRendererChoice(c.text, choice), c.known) << c.text;
    if (c.known) {
      EXPECT_EQ(choice, c.choice) << c.text;
    }
  }

  // The dummy video driver has no OpenGL: asking for it is refused rather than quietly drawn another way.
  Tidewell::Platform::WindowOptions options;
  options.width = 90;
  options.height = 160;
  options.renderer = RendererChoice::Software;
  std::string error;
  auto window = Tidewell::Platform::GameWindow::Open(options, error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->RendererName(), "software");
  EXPECT_TRUE(window->Software());
  // Closes the first window before asking for the second, so the refusal below cannot come from
  // two windows being open together.
  window.reset();
  options.renderer = RendererChoice::OpenGL;
  EXPECT_FALSE(Tidewell::Platform::GameWindow::Open(options, error));
  EXPECT_NE(error.find("cannot draw in the window"), std::string::npos) << error;
}

TEST(FrameStats, SumsUpTheRateAndTheWorkOfTheFrames) {
  Tidewell::Platform::FrameStats stats;
  EXPECT_EQ(stats.Summary(), "") << "nothing to say before a frame";
  // 100 frames in two seconds; two of them took long.
  for (int i = 0; i < 100; ++i)
    stats.Add(0.02, i < 98 ? 0.004 : 0.030);
  EXPECT_EQ(stats.Summary(), "100 frames at 50.0 fps, work 4.0 ms median, 30.0 ms at the 99th percentile");
}

}  // namespace
