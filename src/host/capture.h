#pragma once

#include <filesystem>
#include <functional>

namespace host {

class Engine;

// Screenshots for sharing. The platform renderer attaches itself and writes the PNG; the engine only
// routes the request, so headless runs and early frames fail plainly instead of writing a blank file.
class ScreenCapture {
 public:
  // Writes the current screen to the file as a PNG; true when the file was written.
  using Renderer = std::function<bool(const std::filesystem::path&)>;

  explicit ScreenCapture(Engine& engine) : engine_(&engine) {}

  // An empty function detaches the renderer.
  void SetRenderer(Renderer renderer) { renderer_ = std::move(renderer); }
  bool HasRenderer() const { return static_cast<bool>(renderer_); }

  // Writes the screen as the renderer has it now. Every failure logs one error line.
  bool Capture(const std::filesystem::path& file);
  // The file of the most recent capture; empty when it failed, so nobody shares a stale picture.
  const std::filesystem::path& LastPath() const { return lastPath_; }

 private:
  Engine* engine_;
  Renderer renderer_;
  std::filesystem::path lastPath_;
};

}  // namespace host
