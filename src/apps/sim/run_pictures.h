#pragma once

#include <memory>
#include <string>

#include "host/engine.h"

namespace Tidewell::Sim {

// The runner's screen: an off-screen canvas that serves the engine's screen captures while it lives,
// the engine's screen scaled to its size. Let it go before the engine. A build without a painter (the
// WebAssembly one) attaches none, and every capture then fails as in any headless run.
class RunPictures {
 public:
  // None, with `error` set, when SDL cannot make the canvas.
  static std::unique_ptr<RunPictures> Attach(host::Engine& engine, int width, int height, std::string& error);
  virtual ~RunPictures() = default;

 protected:
  RunPictures() = default;
};

}  // namespace Tidewell::Sim
