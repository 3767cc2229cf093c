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

}  // namespace Tidewell::Platform
