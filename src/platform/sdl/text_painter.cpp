#include "platform/sdl/text_painter.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "host/engine.h"
#include "host/render.h"
#include "host/ui_controls.h"
#include "platform/sdl/quad.h"
#include "platform/sdl/rich_text.h"

namespace Tidewell::Platform {

namespace {

constexpr int kMaxFontSize = 512;

// What a line is laid out from: a word, the spaces between words, or an inline sprite.
struct Piece {
  enum class Kind { Word, Space, Sprite };
  Kind kind;
  std::string text;
  bool bold = false;
  std::optional<host::Color> color;
  const host::SpriteInfo* sprite = nullptr;  // for Sprite; none leaves a gap
  float width = 0, height = 0;
};

using Line = std::vector<Piece>;

// Splits text runs at spaces so lines can break between words.
void SplitWords(const RichRun& run, std::vector<Piece>& out) {
  std::size_t i = 0;
  while (i < run.text.size()) {
    const bool space = run.text[i] == ' ';
    std::size_t j = i;
    while (j < run.text.size() && (run.text[j] == ' ') == space)
      ++j;
    out.push_back(
        {space ? Piece::Kind::Space : Piece::Kind::Word, run.text.substr(i, j - i), run.bold, run.color});
    i = j;
  }
}

float LineWidth(const Line& line) {
  float w = 0;
  for (const Piece& p : line)
    w += p.width;
  return w;
}

void TrimSpaces(Line& line) {
  while (!line.empty() && line.back().kind == Piece::Kind::Space)
    line.pop_back();
  while (!line.empty() && line.front().kind == Piece::Kind::Space)
    line.erase(line.begin());
}

}  // namespace

TTF_Font* TextPainter::Font(bool bold, int size, host::Engine& engine) {
  auto key = std::make_pair(bold, size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  const char* path = bold ? TIDEWELL_FONT_BOLD : TIDEWELL_FONT_REGULAR;
  FontPtr font(TTF_OpenFont(path, size));
  if (!font && !fontFailureReported_) {
    fontFailureReported_ = true;
    engine.GetLog().Error(std::string("Renderer: cannot open font ") + path + " (" + TTF_GetError() + ")");
  }
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

const TextPainter::Rendered* TextPainter::Render(const std::string& chars, bool bold, int size,
                                                 host::Engine& engine) {
  // Built piece by piece: the one-expression form trips g++ 12's false overlap warning in release.
  std::string key(bold ? "b" : "r");
  key += std::to_string(size);
  key += '|';
  key += chars;
  auto it = rendered_.find(key);
  if (it != rendered_.end()) {
    it->second.used = true;
    return it->second.texture ? &it->second : nullptr;
  }
  Rendered r;
  if (TTF_Font* font = Font(bold, size, engine)) {
    // White, so one picture serves every colour through the vertex tint.
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, chars.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface) {
      r.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      r.width = surface->w;
      r.height = surface->h;
      if (r.texture) SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
    }
  }
  auto& stored = rendered_.emplace(key, std::move(r)).first->second;
  return stored.texture ? &stored : nullptr;
}

void TextPainter::EndFrame() {
  for (auto it = rendered_.begin(); it != rendered_.end();) {
    if (!it->second.used) {
      it = rendered_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

void TextPainter::Draw(const host::Text& text, SDL_FRect rect, SDL_FPoint scale, host::Engine& engine) {
  auto onTarget = [scale](SDL_FRect r) {
    return SDL_FRect{r.x * scale.x, r.y * scale.y, r.w * scale.x, r.h * scale.y};
  };
  const int size = std::clamp(text.fontSize, 1, kMaxFontSize);
  TTF_Font* regular = Font(false, size, engine);
  if (!regular) return;
  const float lineHeight = static_cast<float>(TTF_FontLineSkip(regular));
  const float spriteHeight = static_cast<float>(TTF_FontAscent(regular));

  // Measure, then fill lines greedily; a word wider than the rect gets a line of its own.
  std::vector<Line> lines(1);
  for (const RichRun& run : ParseRichText(text.ShownText())) {
    if (run.kind == RichRun::Kind::LineBreak) {
      lines.emplace_back();
      continue;
    }
    std::vector<Piece> pieces;
    if (run.kind == RichRun::Kind::Sprite) {
      Piece p{Piece::Kind::Sprite, {}, run.bold, run.color};
      const auto index = static_cast<std::size_t>(run.spriteIndex);
      if (index < text.spriteSheet.size()) p.sprite = engine.GetSprites().Find(text.spriteSheet[index]);
      const float aspect = p.sprite && p.sprite->size.y > 0 ? p.sprite->size.x / p.sprite->size.y : 1;
      p.height = spriteHeight;
      p.width = p.sprite ? spriteHeight * aspect : 0;
      pieces.push_back(std::move(p));
    } else {
      SplitWords(run, pieces);
    }
    for (Piece& p : pieces) {
      if (p.kind != Piece::Kind::Sprite) {
        int w = 0, h = 0;
        if (TTF_Font* font = Font(p.bold, size, engine)) TTF_SizeUTF8(font, p.text.c_str(), &w, &h);
        p.width = static_cast<float>(w);
        p.height = static_cast<float>(h);
      }
      Line& line = lines.back();
      if (p.kind != Piece::Kind::Space && !line.empty() && LineWidth(line) + p.width > rect.w) {
        TrimSpaces(line);
        if (!line.empty()) lines.emplace_back();
      }
      lines.back().push_back(std::move(p));
    }
  }

  const host::Color base = text.color;
  auto tint = [&](const std::optional<host::Color>& c) {
    host::Color out = c.value_or(base);
    out.a = c ? c->a * base.a : base.a;
    return ToSdlColor(out);
  };
  Drawn drawn{&text, {}, {}};
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  float top = rect.y + (rect.h - blockHeight) / 2;
  for (Line& line : lines) {
    TrimSpaces(line);
    const float width = LineWidth(line);
    float x = rect.x;
    if (text.alignment == host::TextAlignment::Center) x += (rect.w - width) / 2;
    if (text.alignment == host::TextAlignment::Right) x += rect.w - width;
    // Neighbouring words of one style are drawn as one string, which keeps their kerning.
    for (std::size_t i = 0; i < line.size();) {
      const Piece& p = line[i];
      if (p.kind == Piece::Kind::Sprite) {
        if (p.sprite) {
          const SDL_FRect icon = onTarget({x, top + (lineHeight - p.height) / 2, p.width, p.height});
          const SDL_Rect pixels = Snap(icon);
          const Picture picture =
              pictures_->Get(p.sprite->file, {std::max(1, pixels.w), std::max(1, pixels.h)}, engine.GetLog());
          // An icon keeps its own colours; only the text's fading reaches it.
          const host::Color c = picture.texture ? host::Color{1, 1, 1, base.a} : base;
          DrawRect(*renderer_, picture, icon, {0, 0, 1, 1}, ToSdlColor(c));
          if (record_) drawn.icons.push_back(icon);
        }
        x += p.width;
        ++i;
        continue;
      }
      std::string chars;
      float runWidth = 0;
      std::size_t j = i;
      for (; j < line.size() && line[j].kind != Piece::Kind::Sprite && line[j].bold == p.bold &&
             line[j].color == p.color;
           ++j) {
        chars += line[j].text;
        runWidth += line[j].width;
      }
      if (const Rendered* r = Render(chars, p.bold, size, engine)) {
        const SDL_FRect at = onTarget({x, top, static_cast<float>(r->width), static_cast<float>(r->height)});
        DrawRect(*renderer_, {r->texture.get()}, at, {0, 0, 1, 1}, tint(p.color));
        if (record_) drawn.letters.emplace_back(at, tint(p.color));
      }
      x += runWidth;
      i = j;
    }
    top += lineHeight;
  }
  if (record_) record_->push_back(std::move(drawn));
}

}  // namespace Tidewell::Platform
