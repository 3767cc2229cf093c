#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/color.h"

namespace Tidewell::Platform {

// One piece of a rich-text string: a run of characters in one style, an inline sprite or a line break.
struct RichRun {
  enum class Kind { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  std::string text;
  bool bold = false;
  // The colour of the innermost open colour tag; none draws in the text's own colour.
  std::optional<host::Color> color;
  int spriteIndex = 0;

  bool operator==(const RichRun&) const = default;
};

// Reads "<b>", "</b>", "<color=NAME>" or "<color=#RRGGBB[AA]>", "</color>" and "<sprite index=N>"; colour
// tags nest. Anything else that looks like a tag is shown as written, so a stray "<" never eats text.
std::vector<RichRun> ParseRichText(std::string_view text);

// What "<color=red>" and "<color=green>" draw: the game marks what is lacking and what is enough with
// them on light chips, so they are deep enough to read there and differ in lightness as well as hue.
inline constexpr host::Color kRichRed{0.70f, 0.15f, 0.12f, 1};
inline constexpr host::Color kRichGreen{0.10f, 0.44f, 0.22f, 1};

}  // namespace Tidewell::Platform
