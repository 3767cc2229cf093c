/*
 * Opens an SDL window with its renderer and runs the engine's loop in it. A turn of the loop
 * drains the events, measures the time since the last frame, steps the engine with it, presents
 * the picture and records what the frame cost. Losing the focus clears a flag that keeps further
 * turns from running frames, and gaining it again restarts the clock so the pause is not measured.
 * Open must have succeeded before anything else is used, since the loop relies on the renderer it
 * makes.
 */
#include "platform/sdl/game_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/camera.h"
#include "host/engine.h"

namespace Tidewell::Platform {

namespace {
// Without vsync the loop sleeps down to this rate instead of spinning a core.
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;
}  // namespace

// The first call returns 0, as there is nothing to measure from yet. A stall of 250 ms comes back
// as 0.1 s, and since last_ still moves to `now`, the 150 ms cut off are dropped rather than
// handed out later.
float FrameClock::Tick(std::uint64_t now, std::uint64_t ticksPerSecond) {
  if (!started_) {
    started_ = true;
    last_ = now;
  }
  const double seconds = static_cast<double>(now - last_) / static_cast<double>(ticksPerSecond);
  last_ = now;
  return static_cast<float>(std::min(seconds, static_cast<double>(kMaxFrameSeconds)));
}

// Work of 8.32 ms is 166.4 bins of 0.05 ms and counts in bin 166. The clamp keeps the index inside
// the array however long the frame took.
void FrameStats::Add(double intervalSeconds, double workSeconds) {
  intervals_ += intervalSeconds;
  ++frames_;
  ++bins_[static_cast<std::size_t>(
      std::clamp(static_cast<int>(workSeconds * 1000.0 / kBinMs), 0, kBins - 1))];
}

// Walks the bins until the running count passes the wanted rank, counted from 0: of 101 frames, a
// share of 0.5 is rank 50. The answer is the middle of that bin, so bin 166 gives 8.325 ms. There
// must be at least one frame, or frames_ - 1 wraps around; Summary checks that first.
double FrameStats::WorkAt(double share) const {
  const auto rank = static_cast<std::uint64_t>(share * static_cast<double>(frames_ - 1));
  std::uint64_t below = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    below += bins_[static_cast<std::size_t>(bin)];
    if (below > rank) return (bin + 0.5) * kBinMs;
  }
  return kBins * kBinMs;
}

std::string FrameStats::Summary() const {
  if (frames_ == 0 || intervals_ <= 0) return {};
  char text[160];
  std::snprintf(text, sizeof text,
                "%llu frames at %.1f fps, work %.1f ms median, %.1f ms at the 99th percentile",
                static_cast<unsigned long long>(frames_), static_cast<double>(frames_) / intervals_,
                WorkAt(0.5), WorkAt(0.99));
  return text;
}

// Each step needs the one before it. On an early return the half-built window goes out of scope
// and lets go of what it already holds.
std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<GameWindow> w(new GameWindow());
  w->library_ = std::make_unique<SdlLibrary>(SdlLibrary::Video::Yes);
  if (!w->library_->Ok()) {
    error = "no display: " + w->library_->Error();
    return nullptr;
  }
  w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  ChosenRenderer chosen = MakeRenderer(*w->window_, options.renderer);
  w->renderer_ = std::move(chosen.renderer);
  w->software_ = chosen.software;
  w->presentation_ = std::move(chosen.presentation);
  w->reason_ = std::move(chosen.reason);
  if (!w->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  // If the query fails, vsync_ stays false and the loop paces itself.
  if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) {
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->software_ = w->software_ || (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
                   (info.name && std::strcmp(info.name, "software") == 0);
    w->rendererName_ = info.name ? info.name : "";
  }
  // frame_ is declared after renderer_, so it is destroyed before the renderer it draws with.
  w->frame_ = std::make_unique<FrameRenderer>(*w->renderer_, options.assets);
  return w;
}

GameWindow::~GameWindow() = default;

std::string GameWindow::Description() const {
  const bool namedSoftware = rendererName_ == "software";
  return "SDL's " + rendererName_ + " renderer" + (software_ && !namedSoftware ? " (software)" : "") +
         (vsync_ ? ", vsync" : ", no vsync") + ", presented " + presentation_ + "; " + reason_;
}

// When SDL cannot tell the size, the engine keeps the one it had.
void GameWindow::SyncScreenSize(host::Engine& engine) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0) engine.GetScreen().SetSize(w, h);
}

void GameWindow::Present(host::Engine& engine) {
  frame_->Draw(engine);
  SDL_RenderPresent(renderer_.get());
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& e, host::Engine& engine) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      open_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Only a return from a pause restarts the clock; a gain reported while already focused must
      // not shorten the interval under way.
      if (!focused_) clock_.Restart(SDL_GetPerformanceCounter());
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      // A paused game still owes the window a picture at its new size.
      SyncScreenSize(engine);
      // With the focus, RunOnce draws later in the same turn, so drawing here is needed only while
      // paused.
      if (!focused_) Present(engine);
      break;
    default:
      break;
  }
}

bool GameWindow::RunOnce(host::Engine& engine, const LoopHooks& hooks) {
  SDL_Event event;
  // A paused window sleeps until something happens rather than polling.
  if (!focused_ && open_) SDL_WaitEventTimeout(nullptr, 100);
  // The wait above is given no event to fill, so what woke it is still queued for this poll.
  // Closing ends the draining at once, though the hook still gets the closing event.
  while (open_ && SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      open_ = false;
    } else if (event.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(event.window, engine);
    }
    if (hooks.onEvent) hooks.onEvent(event);
  }
  // A paused turn returns true without a frame, so the caller keeps looping.
  if (!open_ || !focused_) return open_;

  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const float delta = clock_.Tick(SDL_GetPerformanceCounter(), frequency);
  SyncScreenSize(engine);
  const std::uint64_t workStart = SDL_GetPerformanceCounter();
  if (hooks.beforeFrame) hooks.beforeFrame();
  // The hook changes only what the engine is stepped with; the statistics below keep the measured
  // time.
  const float step = hooks.frameTime ? hooks.frameTime(delta) : delta;
  engine.StepWith(step);
  Present(engine);
  if (hooks.afterFrame) hooks.afterFrame();
  cost_.FrameDone();
  // The first frame's interval is the time since the window opened, not a frame's.
  if (engine.GetTime().FrameCount() > 1)
    stats_.Add(delta,
               static_cast<double>(SDL_GetPerformanceCounter() - workStart) / static_cast<double>(frequency));

  // A software renderer may claim vsync and still return at once; it is held to the fallback rate too.
  if (!vsync_ || software_) {
    // Measured from the end of the previous turn's pacing, so event handling counts too. After 10
    // ms, 6.67 ms remain and the cast makes that a 6 ms sleep. On the first frame frameStart_ is 0
    // and there is no sleep.
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / static_cast<double>(frequency);
    if (frameStart_ != 0 && spent < kFallbackFrameSeconds)
      SDL_Delay(static_cast<Uint32>((kFallbackFrameSeconds - spent) * 1000.0));
    frameStart_ = SDL_GetPerformanceCounter();
  }
  return open_;
}

// The limit compares the engine's frame count with its value at the start, so earlier frames and
// paused turns do not use it up. The capture hook is a local that lives exactly as long as the
// run.
void GameWindow::Run(host::Engine& engine, const LoopHooks& hooks, std::int64_t maxFrames) {
  const CaptureHook capture(engine, *frame_);
  const std::int64_t first = engine.GetTime().FrameCount();
  while (RunOnce(engine, hooks)) {
    if (maxFrames > 0 && engine.GetTime().FrameCount() - first >= maxFrames) break;
  }
  if (const std::string summary = stats_.Summary(); !summary.empty())
    engine.GetLog().Info("Window: " + summary + cost_.Summary());
}

// Leaves the engine's screen size alone, so after a resize the same layout is drawn scaled to fit.
// The timeout only brings the loop round to check again.
void GameWindow::HoldUntilClosed(host::Engine& engine) {
  SDL_Event event;
  while (open_) {
    if (!SDL_WaitEventTimeout(&event, 100)) continue;
    if (event.type == SDL_QUIT) {
      open_ = false;
    } else if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Present(engine);
    }
  }
}

}  // namespace Tidewell::Platform
