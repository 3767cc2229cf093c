#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/process_cost.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_library.h"

namespace host {
class Engine;
}

namespace Tidewell::Platform {

struct WindowOptions {
  int width = 720;
  int height = 1280;
  RendererChoice renderer = RendererChoice::Auto;
  std::string title = "Tidewell";
  std::filesystem::path assets = TIDEWELL_ASSETS_DIR;
};

// What the program plugs into the loop.
struct LoopHooks {
  // Every event the window does not keep for itself, before the frame it belongs to.
  std::function<void(const SDL_Event&)> onEvent;
  // Once per frame that runs, after the events and before the engine's frame.
  std::function<void()> beforeFrame;
  // At the end of each frame, after the picture is presented: where the sound catches up.
  std::function<void()> afterFrame;
  // After beforeFrame, the duration the frame runs with, given the measured one: a replay hands back the
  // recorded durations. None: the measured one.
  std::function<float(float measured)> frameTime;
};

// A frame's real duration, held to at most kMaxFrameSeconds so a stall (a dragged window, a debugger)
// does not throw the game a huge step.
class FrameClock {
 public:
  static constexpr float kMaxFrameSeconds = 0.1f;
  // Seconds since the last call (or the last Restart), capped; `now` is in performance-counter ticks.
  float Tick(std::uint64_t now, std::uint64_t ticksPerSecond);
  // The next Tick measures from `now`: time spent paused is not handed to the game.
  void Restart(std::uint64_t now) { last_ = now; }

 private:
  std::uint64_t last_ = 0;
  bool started_ = false;
};

// What the window's frames cost: the real time between frames and the work of each (the game's step
// and its drawing), so a run says whether the machine keeps up. The work is counted in bins of
// kBinMs, so an evening's play holds no more than a minute's.
class FrameStats {
 public:
  static constexpr double kBinMs = 0.05;
  static constexpr int kBins = 4000;  // past 200 ms a frame counts in the last bin

  void Add(double intervalSeconds, double workSeconds);
  // "N frames at F fps, work M ms median, P ms at the 99th percentile"; empty before any frame.
  std::string Summary() const;

 private:
  // The work of the frame at `share` of the way from the quickest to the slowest, in ms.
  double WorkAt(double share) const;

  double intervals_ = 0;
  std::uint64_t frames_ = 0;
  std::array<std::uint32_t, kBins> bins_{};
};

// The game's window and its loop: a resizable window of any shape, drawn each frame through the frame
// renderer with vsync (a software renderer when there is no accelerated one, see MakeRenderer). Closing the
// window ends the loop. While the window does not have the focus no frame runs, so game and unscaled time
// stand still, and the last picture is shown again when the window needs it.
class GameWindow {
 public:
  // None, with `error` set, when there is no display, SDL cannot make the window or the renderer asked
  // for cannot draw in it.
  static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Runs frames until the window is closed, or `maxFrames` frames have run when it is above 0. Screen
  // captures draw through the window's renderer meanwhile. At the end the engine's log says what the
  // frames cost, the process's CPU, memory and first frame's delay with it.
  void Run(host::Engine& engine, const LoopHooks& hooks, std::int64_t maxFrames = 0);
  // One turn of the loop: takes the waiting events, then, unless paused, runs one frame in this order:
  // beforeFrame, the engine's step, the picture presented, afterFrame. False once the window has been
  // closed.
  bool RunOnce(host::Engine& engine, const LoopHooks& hooks);

  // Shows the last picture, drawn again whenever the window asks for it, until the window is closed; no
  // frame runs. Where a replay stays once it has played to its end.
  void HoldUntilClosed(host::Engine& engine);

  // Gives the engine the window's drawable size; the loop does it every frame. Call it once before the
  // first scene is built, since the game sizes its view from the screen's shape when it starts.
  void SyncScreenSize(host::Engine& engine);

  bool Paused() const { return !focused_; }
  bool Software() const { return software_; }
  // The renderer SDL gave the window, in SDL's name for it ("software", "opengl", ...), and whether it
  // waits for the display's refresh.
  const std::string& RendererName() const { return rendererName_; }
  bool VSync() const { return vsync_; }
  // For the log: "SDL's software renderer, vsync, presented to the window's surface, without OpenGL;
  // auto: no GPU device in /dev/dri" (which renderer, how it presents and why it was taken).
  std::string Description() const;
  FrameRenderer& Renderer() { return *frame_; }
  SDL_Window& Window() { return *window_; }

 private:
  GameWindow() = default;
  void HandleWindowEvent(const SDL_WindowEvent& e, host::Engine& engine);
  void Present(host::Engine& engine);

  std::unique_ptr<SdlLibrary> library_;
  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<FrameRenderer> frame_;
  FrameClock clock_;
  FrameStats stats_;
  RunCost cost_;
  bool focused_ = true;
  bool open_ = true;
  bool software_ = false;
  bool vsync_ = false;
  std::string rendererName_;
  std::string presentation_, reason_;
  std::uint64_t frameStart_ = 0;
};

}  // namespace Tidewell::Platform
