// The page's text measure (web/fonts.js), reached through the module object the page made.
#include <emscripten/emscripten.h>

#include "platform/web/web_text_measure.h"

// clang-format off
EM_JS(double, tw_js_text_width, (const char* chars, int bold, int size), {
  return Module.tidewellText.width(UTF8ToString(chars), bold !== 0, size);
});
EM_JS(int, tw_js_text_metrics, (int size, float* lineHeight, float* ascent), {
  const m = Module.tidewellText.metrics(size);
  if (!m) return 0;
  HEAPF32[lineHeight >> 2] = m.lineHeight;
  HEAPF32[ascent >> 2] = m.ascent;
  return 1;
});
// clang-format on

namespace Tidewell::Platform {

std::optional<TextMeasure::Font> BrowserTextMeasure::Metrics(int fontSize) {
  Font font;
  if (!tw_js_text_metrics(fontSize, &font.lineHeight, &font.ascent)) return std::nullopt;
  return font;
}

float BrowserTextMeasure::Width(const std::string& chars, bool bold, int fontSize) {
  return static_cast<float>(tw_js_text_width(chars.c_str(), bold ? 1 : 0, fontSize));
}

}  // namespace Tidewell::Platform
