#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace host {
class Log;
}

namespace Tidewell::Platform {

// The pictures of one SDL renderer, loaded once per file from the assets folder (PNG or SVG). A file that
// is missing or cannot be read is reported once and then drawn as its tinted rectangle.
class TextureCache {
 public:
  TextureCache(SDL_Renderer& renderer, std::filesystem::path assets)
      : renderer_(&renderer), assets_(std::move(assets)) {}

  // The texture of `file` (relative to the assets folder), or nullptr for an empty name or a file that
  // cannot be shown.
  SDL_Texture* Get(const std::string& file, host::Log& log);

 private:
  SDL_Renderer* renderer_;
  std::filesystem::path assets_;
  std::map<std::string, TexturePtr> textures_;
};

// Reads a picture file into a surface; SVGs are rasterised at the size they declare.
SurfacePtr LoadPicture(const std::filesystem::path& path);

}  // namespace Tidewell::Platform
