#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include "host/log.h"

namespace Tidewell::Platform {

SurfacePtr LoadPicture(const std::filesystem::path& path) {
  if (path.extension() == ".svg") {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SurfacePtr surface(IMG_LoadSVG_RW(rw));
    SDL_RWclose(rw);
    return surface;
  }
  return SurfacePtr(IMG_Load(path.c_str()));
}

SDL_Texture* TextureCache::Get(const std::string& file, host::Log& log) {
  if (file.empty()) return nullptr;
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second.get();

  const std::filesystem::path path = assets_ / file;
  TexturePtr texture;
  if (SurfacePtr surface = LoadPicture(path)) {
    texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) {
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      // Pictures are scaled freely; smooth sampling keeps them from shimmering.
      SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
  }
  if (!texture) log.Error("Renderer: cannot show picture " + path.string() + " (" + SDL_GetError() + ")");
  return textures_.emplace(file, std::move(texture)).first->second.get();
}

}  // namespace Tidewell::Platform
