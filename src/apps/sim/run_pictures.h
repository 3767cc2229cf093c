#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
  // The draw commands (EncodeFrame) of the picture captured last; empty before the first or in a build
  // that draws none.
  virtual const std::vector<std::uint8_t>& LastCommands() const { return none_; }
  // Writes LastCommands() into `file`; false, with `error` set, when there are none or it cannot.
  bool WriteLastCommands(const std::string& file, std::string& error) const;

 protected:
  RunPictures() = default;

 private:
  std::vector<std::uint8_t> none_;
};

}  // namespace Tidewell::Sim
