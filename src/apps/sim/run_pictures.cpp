#include "apps/sim/run_pictures.h"

#include "host/camera.h"

namespace Tidewell::Sim {

std::unique_ptr<RunPictures> RunPictures::Attach(host::Engine& engine, std::string& error) {
  std::unique_ptr<RunPictures> p(new RunPictures());
  const host::Screen& screen = engine.GetScreen();
  p->canvas_ = Platform::HeadlessCanvas::Create(screen.Width(), screen.Height(), TIDEWELL_ASSETS_DIR, error);
  if (!p->canvas_) return nullptr;
  p->hook_ = std::make_unique<Platform::CaptureHook>(engine, p->canvas_->Renderer());
  return p;
}

}  // namespace Tidewell::Sim
