/*
 * Renders each string once as a white texture and draws it tinted for as long as frames keep using
 * it, with icons taken from the texture cache. Metrics and Width answer the layout from the same
 * open fonts that Draw renders with. SetEngine has to come before any of this, since font failures
 * and icons go to the engine's log. EndFrame belongs after a frame's draws, as it drops the
 * strings that went unused.
 */
#include "platform/sdl/text_painter.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "host/engine.h"
#include "host/render.h"
#include "host/ui_controls.h"
#include "platform/common/rich_text.h"
#include "platform/sdl/quad.h"

namespace Tidewell::Platform {

TTF_Font* TextPainter::OpenFont(bool bold, int size) {
  auto key = std::make_pair(bold, size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  const char* path = bold ? TIDEWELL_FONT_BOLD : TIDEWELL_FONT_REGULAR;
  FontPtr font(TTF_OpenFont(path, size));
  // One error is logged per painter, however many faces or sizes fail.
  if (!font && !fontFailureReported_) {
    fontFailureReported_ = true;
    engine_->GetLog().Error(std::string("Renderer: cannot open font ") + path + " (" + TTF_GetError() + ")");
  }
  // A font that failed is stored as null, so later calls find the null and do not try the file
  // again.
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

const TextPainter::Rendered* TextPainter::Render(const std::string& chars, bool bold, int size) {
  // Built piece by piece: the one-expression form trips g++ 12's false overlap warning in release.
  std::string key(bold ? "b" : "r");
  // Bold "Go" at size 18 becomes "b18|Go"; the bar keeps the size apart from text that starts with
  // a digit.
  key += std::to_string(size);
  key += '|';
  key += chars;
  auto it = rendered_.find(key);
  if (it != rendered_.end()) {
    it->second.used = true;
    return it->second.texture ? &it->second : nullptr;
  }
  Rendered r;
  if (TTF_Font* font = OpenFont(bold, size)) {
    // White, so one picture serves every colour through the vertex tint.
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, chars.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface) {
      r.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      r.width = surface->w;
      r.height = surface->h;
      if (r.texture) SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
    }
  }
  // Failures are stored too, so a string that cannot be rendered is not tried again on every
  // frame. The returned pointer holds until EndFrame erases the entry, as a map's elements do not
  // move.
  auto& stored = rendered_.emplace(key, std::move(r)).first->second;
  return stored.texture ? &stored : nullptr;
}

void TextPainter::EndFrame() {
  for (auto it = rendered_.begin(); it != rendered_.end();) {
    if (!it->second.used) {
      it = rendered_.erase(it);
    } else {
      // Cleared for the next frame; Render sets it again when the string is drawn.
      it->second.used = false;
      ++it;
    }
  }
}

std::optional<TextMeasure::Font> TextPainter::Metrics(int fontSize) {
  TTF_Font* regular = OpenFont(false, fontSize);
  if (!regular) return std::nullopt;
  return Font{static_cast<float>(TTF_FontLineSkip(regular)), static_cast<float>(TTF_FontAscent(regular))};
}

float TextPainter::Width(const std::string& chars, bool bold, int fontSize) {
  int w = 0, h = 0;
  if (TTF_Font* font = OpenFont(bold, fontSize)) TTF_SizeUTF8(font, chars.c_str(), &w, &h);
  return static_cast<float>(w);
}

void TextPainter::Begin(const TextCommand& text) {
  if (record_) record_->push_back({text.text, {}, {}});
}

void TextPainter::Draw(const TextRunCommand& run) {
  const Rendered* r = Render(run.chars, run.bold, run.fontSize);
  if (!r) return;
  const SDL_FRect at{run.at.x, run.at.y, static_cast<float>(r->width) * run.scale.x,
                     static_cast<float>(r->height) * run.scale.y};
  const SDL_Color tint = ToSdlColor(run.color);
  DrawRect(*renderer_, {r->texture.get()}, at, {0, 0, 1, 1}, tint);
  // Needs an entry from Begin; without one the run is drawn but not recorded.
  if (record_ && !record_->empty()) record_->back().letters.emplace_back(at, tint);
}

void TextPainter::Draw(const IconCommand& icon) {
  const SDL_FRect box{icon.box.x, icon.box.y, icon.box.w, icon.box.h};
  const SDL_Rect pixels = Snap(box);
  // Asked for at the pixel size DrawRect will cover, and at least 1x1, as a thin box can snap to
  // nothing.
  const Picture picture = pictures_->Get(std::string(icon.file),
                                         {std::max(1, pixels.w), std::max(1, pixels.h)}, engine_->GetLog());
  // An icon keeps its own colours; only the text's fading reaches it.
  const host::Color c = picture.texture ? host::Color{1, 1, 1, icon.color.a} : icon.color;
  // Without a picture, the box is filled with the text's colour.
  DrawRect(*renderer_, picture, box, {0, 0, 1, 1}, ToSdlColor(c));
  if (record_ && !record_->empty()) record_->back().icons.push_back(box);
}

}  // namespace Tidewell::Platform
