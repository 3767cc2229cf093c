#pragma once

#include <memory>
#include <string>

#include "host/engine.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/headless_canvas.h"

namespace Tidewell::Sim {

// The runner's screen: an off-screen canvas that serves the engine's screen captures while it lives,
// the engine's screen scaled to its size. Let it go before the engine.
class RunPictures {
 public:
  // None, with `error` set, when SDL cannot make the canvas.
  static std::unique_ptr<RunPictures> Attach(host::Engine& engine, int width, int height, std::string& error);

 private:
  RunPictures() = default;

  std::unique_ptr<Platform::HeadlessCanvas> canvas_;
  std::unique_ptr<Platform::CaptureHook> hook_;
};

}  // namespace Tidewell::Sim
