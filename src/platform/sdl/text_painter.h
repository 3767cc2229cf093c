#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_cache.h"

namespace host {
class Engine;
class Text;
}  // namespace host

namespace Tidewell::Platform {

// Draws interface texts with their rich-text tags: bold runs in the bold face, coloured runs, inline
// sprites from the text's sprite sheet, line breaks, and words wrapped to the rect's width. Each line is
// aligned across the rect; the block sits in the middle of its height and may overflow it, as a label
// that grows past its box still shows.
class TextPainter {
 public:
  // Where one text's letters and icons went, in target pixels, and the tint of each run of letters.
  struct Drawn {
    const host::Text* text = nullptr;
    std::vector<std::pair<SDL_FRect, SDL_Color>> letters;
    std::vector<SDL_FRect> icons;
  };

  TextPainter(SDL_Renderer& renderer, TextureCache& pictures) : renderer_(&renderer), pictures_(&pictures) {}

  // `rect` is in layout pixels, y down from the target's top left; `scale` is target pixels to a layout
  // pixel. Lines are laid out in layout pixels, so they break alike on every target.
  void Draw(const host::Text& text, SDL_FRect rect, SDL_FPoint scale, host::Engine& engine);
  // Lets go of the rendered strings no text drew since the last call.
  void EndFrame();
  // While set, every Draw adds what it laid out, so checks can see the frame as the player does.
  void SetRecord(std::vector<Drawn>* record) { record_ = record; }

 private:
  struct Rendered {
    TexturePtr texture;
    int width = 0, height = 0;
    bool used = true;
  };
  TTF_Font* Font(bool bold, int size, host::Engine& engine);
  const Rendered* Render(const std::string& chars, bool bold, int size, host::Engine& engine);

  SDL_Renderer* renderer_;
  TextureCache* pictures_;
  std::map<std::pair<bool, int>, FontPtr> fonts_;
  bool fontFailureReported_ = false;
  std::map<std::string, Rendered> rendered_;
  std::vector<Drawn>* record_ = nullptr;
};

}  // namespace Tidewell::Platform
