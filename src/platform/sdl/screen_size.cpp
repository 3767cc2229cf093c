/*
 * Turns a size such as "1280x720" into two checked side lengths, leaving the outputs untouched
 * unless the whole text is valid.
 */
#include "platform/sdl/screen_size.h"

#include <charconv>
#include <string_view>

namespace Tidewell::Platform {

namespace {
constexpr int kMaxSide = 16384;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // The digits must fill the whole part: "1x2x3" fails because parsing "2x3" stops at the second
  // x.
  auto number = [](std::string_view s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc{} && ptr == s.data() + s.size() && out >= 1 && out <= kMaxSide;
  };
  int w = 0, h = 0;
  const std::string_view all(text);
  if (!number(all.substr(0, x), w) || !number(all.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace Tidewell::Platform
