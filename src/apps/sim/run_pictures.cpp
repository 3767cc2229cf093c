/*
 * Serves an engine's screen captures from an off-screen canvas, whose renderer leaves its draw
 * commands in a buffer that the base class can write to a file.
 */
#include "apps/sim/run_pictures.h"

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/headless_canvas.h"

namespace Tidewell::Sim {
namespace {

class CanvasPictures : public RunPictures {
 public:
  const std::vector<std::uint8_t>& LastCommands() const override { return commands; }
  std::unique_ptr<Platform::HeadlessCanvas> canvas;
  // Declared after the canvas, so it is destroyed before the canvas whose renderer it was given.
  std::unique_ptr<Platform::CaptureHook> hook;
  std::vector<std::uint8_t> commands;
};

}  // namespace

std::unique_ptr<RunPictures> RunPictures::Attach(host::Engine& engine, int width, int height,
                                                 std::string& error) {
  auto p = std::make_unique<CanvasPictures>();
  p->canvas = Platform::HeadlessCanvas::Create(width, height, TIDEWELL_ASSETS_DIR, error);
  if (!p->canvas) return nullptr;
  p->canvas->Renderer().KeepCommands(&p->commands);
  p->hook = std::make_unique<Platform::CaptureHook>(engine, p->canvas->Renderer());
  return p;
}

}  // namespace Tidewell::Sim
