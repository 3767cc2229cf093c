/*
 * Answers repeated font questions from two maps, metrics by size and widths by weight, size and
 * text, asking the inner measure only on a miss.
 */
#include "platform/web/web_text_measure.h"

namespace Tidewell::Platform {

std::optional<TextMeasure::Font> CachedTextMeasure::Metrics(int fontSize) {
  auto it = metrics_.find(fontSize);
  // A nullopt is kept as well, so that size is not asked again.
  if (it == metrics_.end()) it = metrics_.emplace(fontSize, inner_->Metrics(fontSize)).first;
  return it->second;
}

float CachedTextMeasure::Width(const std::string& chars, bool bold, int fontSize) {
  auto key = std::make_tuple(bold, fontSize, chars);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  if (widths_.size() >= kMaxWidths) widths_.clear();
  const float width = inner_->Width(chars, bold, fontSize);
  widths_.emplace(std::move(key), width);
  return width;
}

}  // namespace Tidewell::Platform
