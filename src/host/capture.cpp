#include "host/capture.h"

#include "host/engine.h"

namespace host {

bool ScreenCapture::Capture(const std::filesystem::path& file) {
  lastPath_.clear();
  if (!renderer_) {
    engine_->GetLog().Error("ScreenCapture: no renderer is attached; nothing written to " + file.string());
    return false;
  }
  // A copy, so a renderer that detaches or replaces itself while writing does not pull the rug.
  const Renderer renderer = renderer_;
  if (!renderer(file)) {
    engine_->GetLog().Error("ScreenCapture: the renderer could not write " + file.string());
    return false;
  }
  lastPath_ = file;
  return true;
}

}  // namespace host
