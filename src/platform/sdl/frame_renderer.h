#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/common/frame_commands.h"
#include "platform/common/particle_field.h"
#include "platform/sdl/particle_painter.h"
#include "platform/sdl/text_painter.h"
#include "platform/sdl/texture_cache.h"

namespace host {
class Engine;
class Log;
}  // namespace host

namespace Tidewell::Platform {

// Draws what an engine's frame left onto one SDL renderer, a window's or a surface's alike, from the
// frame's commands (BuildFrame). The screen size is the layout's size; a target of another size is
// scaled to fit.
class FrameRenderer {
 public:
  FrameRenderer(SDL_Renderer& target, std::filesystem::path assets);

  void Draw(host::Engine& engine);
  // Writes what the target holds now (the last Draw, before it is presented) as a PNG.
  bool SavePng(const std::filesystem::path& file) const;

  SDL_Renderer& Target() { return *target_; }
  // While set, each Draw adds where every text went (TextPainter::SetRecord).
  void RecordTexts(std::vector<TextPainter::Drawn>* record) { texts_.SetRecord(record); }
  const TextureCache& Pictures() const { return pictures_; }
  // While set, each Draw leaves there the bytes (EncodeFrame) of the commands it painted, so another
  // painter can be shown exactly this frame.
  void KeepCommands(std::vector<std::uint8_t>* into) { keptCommands_ = into; }

 private:
  void Paint(const FrameCommands& frame, host::Log& log);
  void Paint(const SpriteCommand& sprite, host::Log& log);
  void Paint(const ImageCommand& image, host::Log& log);
  void Paint(const TurnedImageCommand& image, host::Log& log);
  void Clip(const ClipCommand& clip);

  SDL_Renderer* target_;
  TextureCache pictures_;
  TextPainter texts_;
  ParticleField particleField_;
  ParticlePainter particles_;
  std::vector<std::uint8_t>* keptCommands_ = nullptr;
};

// While it lives, the engine's screen captures draw the model as it is at that moment and write it
// through the renderer. Make it after both and let it go before either.
class CaptureHook {
 public:
  CaptureHook(host::Engine& engine, FrameRenderer& renderer);
  ~CaptureHook();
  CaptureHook(const CaptureHook&) = delete;
  CaptureHook& operator=(const CaptureHook&) = delete;

 private:
  host::Engine* engine_;
};

}  // namespace Tidewell::Platform
