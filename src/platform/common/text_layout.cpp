/*
 * Turns a tagged string into draw commands in two passes. The first cuts the parsed runs into
 * words, spaces and sprites, measures each one and fills lines greedily up to the rect's width.
 * The second trims each line, places it by the text's alignment and joins neighbours of one style
 * into runs. All of this works in layout pixels, and positions are scaled only as commands are
 * written.
 */
#include "platform/common/text_layout.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/render.h"
#include "host/ui_controls.h"
#include "platform/common/rich_text.h"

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
  // In layout pixels; height is set for sprites only, as words are placed by the line height.
  float width = 0, height = 0;
};

using Line = std::vector<Piece>;

// Splits text runs at spaces so lines can break between words.
void SplitWords(const RichRun& run, std::vector<Piece>& out) {
  std::size_t i = 0;
  while (i < run.text.size()) {
    const bool space = run.text[i] == ' ';
    std::size_t j = i;
    // Stops where spaces turn to letters or back, so "a  b" gives "a", "  " and "b". It passes at
    // least one character, which keeps the outer loop moving.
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

void LayOutText(const host::Text& text, BoxF rect, PointF scale, host::Engine& engine, TextMeasure& measure,
                std::vector<DrawCommand>& out) {
  auto onTarget = [scale](BoxF r) {
    return BoxF{r.x * scale.x, r.y * scale.y, r.w * scale.x, r.h * scale.y};
  };
  const int size = std::clamp(text.fontSize, 1, kMaxFontSize);
  const std::optional<TextMeasure::Font> font = measure.Metrics(size);
  if (!font) return;
  const float lineHeight = font->lineHeight;
  const float spriteHeight = font->ascent;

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
      // A negative index becomes a huge one here, so the bounds check below rejects it too.
      const auto index = static_cast<std::size_t>(run.spriteIndex);
      if (index < text.spriteSheet.size()) p.sprite = engine.GetSprites().Find(text.spriteSheet[index]);
      // With an ascent of 20, a 32 by 16 sprite is drawn 40 wide.
      const float aspect = p.sprite && p.sprite->size.y > 0 ? p.sprite->size.x / p.sprite->size.y : 1;
      p.height = spriteHeight;
      p.width = p.sprite ? spriteHeight * aspect : 0;
      pieces.push_back(std::move(p));
    } else {
      SplitWords(run, pieces);
    }
    for (Piece& p : pieces) {
      if (p.kind != Piece::Kind::Sprite) p.width = measure.Width(p.text, p.bold, size);
      Line& line = lines.back();
      // In a rect 100 wide, a line at 65 breaks before a word of 40. Spaces never cause a break;
      // they hang past the edge until trimmed.
      if (p.kind != Piece::Kind::Space && !line.empty() && LineWidth(line) + p.width > rect.w) {
        TrimSpaces(line);
        // A line that held only spaces is empty now and takes the word itself. Adding a line can
        // leave `line` dangling, hence lines.back() below.
        if (!line.empty()) lines.emplace_back();
      }
      lines.back().push_back(std::move(p));
    }
  }

  const host::Color base = text.color;
  auto tint = [&](const std::optional<host::Color>& c) {
    host::Color tinted = c.value_or(base);
    // A tag's alpha is multiplied by the text's, 0.5 and 0.5 giving 0.25, so coloured words fade
    // with the rest.
    tinted.a = c ? c->a * base.a : base.a;
    return tinted;
  };
  out.emplace_back(TextCommand{&text});
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // Three lines of 20 in a rect 40 high start 10 above it.
  float top = rect.y + (rect.h - blockHeight) / 2;
  for (Line& line : lines) {
    TrimSpaces(line);
    const float width = LineWidth(line);
    float x = rect.x;
    if (text.alignment == host::TextAlignment::Center) x += (rect.w - width) / 2;
    if (text.alignment == host::TextAlignment::Right) x += rect.w - width;
    // Neighbouring words of one style go as one string, which keeps their kerning.
    for (std::size_t i = 0; i < line.size();) {
      const Piece& p = line[i];
      if (p.kind == Piece::Kind::Sprite) {
        if (p.sprite)
          out.emplace_back(IconCommand{
              p.sprite->file, onTarget({x, top + (lineHeight - p.height) / 2, p.width, p.height}), base});
        x += p.width;
        ++i;
        continue;
      }
      std::string chars;
      float runWidth = 0;
      std::size_t j = i;
      // Piece i matches itself, so every run takes at least one piece and i advances.
      for (; j < line.size() && line[j].kind != Piece::Kind::Sprite && line[j].bold == p.bold &&
             line[j].color == p.color;
           ++j) {
        chars += line[j].text;
        runWidth += line[j].width;
      }
      out.emplace_back(
          TextRunCommand{std::move(chars), p.bold, size, {x * scale.x, top * scale.y}, scale, tint(p.color)});
      x += runWidth;
      i = j;
    }
    top += lineHeight;
  }
}

}  // namespace Tidewell::Platform
