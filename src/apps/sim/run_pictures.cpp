/*
 * Pairs an off-screen canvas with the hook that draws captures through its renderer.
 */
#include "apps/sim/run_pictures.h"

namespace Tidewell::Sim {

std::unique_ptr<RunPictures> RunPictures::Attach(host::Engine& engine, int width, int height,
                                                 std::string& error) {
  std::unique_ptr<RunPictures> p(new RunPictures());
  p->canvas_ = Platform::HeadlessCanvas::Create(width, height, TIDEWELL_ASSETS_DIR, error);
  if (!p->canvas_) return nullptr;
  // Declared after the canvas, the hook is destroyed first, while the canvas still exists.
  p->hook_ = std::make_unique<Platform::CaptureHook>(engine, p->canvas_->Renderer());
  return p;
}

}  // namespace Tidewell::Sim
