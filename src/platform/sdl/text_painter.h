#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/frame_commands.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_cache.h"

namespace host {
class Engine;
class Text;
}  // namespace host

namespace Tidewell::Platform {

// Measures and draws the letters of interface texts laid out by LayOutText, in DejaVu's regular and bold
// faces, and the icons among them.
class TextPainter final : public TextMeasure {
 public:
  // Where one text's letters and icons went, in target pixels, and the tint of each run of letters.
  struct Drawn {
    const host::Text* text = nullptr;
    std::vector<std::pair<SDL_FRect, SDL_Color>> letters;
    std::vector<SDL_FRect> icons;
  };

  TextPainter(SDL_Renderer& renderer, TextureCache& pictures) : renderer_(&renderer), pictures_(&pictures) {}

  std::optional<Font> Metrics(int fontSize) override;
  float Width(const std::string& chars, bool bold, int fontSize) override;
  // The engine reports a missing font and finds the icons' pictures' log; set before each frame.
  void SetEngine(host::Engine& engine) { engine_ = &engine; }

  void Begin(const TextCommand& text);
  void Draw(const TextRunCommand& run);
  void Draw(const IconCommand& icon);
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
  TTF_Font* OpenFont(bool bold, int size);
  const Rendered* Render(const std::string& chars, bool bold, int size);

  SDL_Renderer* renderer_;
  TextureCache* pictures_;
  std::map<std::pair<bool, int>, FontPtr> fonts_;
  bool fontFailureReported_ = false;
  std::map<std::string, Rendered> rendered_;
  std::vector<Drawn>* record_ = nullptr;
  host::Engine* engine_ = nullptr;
};

}  // namespace Tidewell::Platform
