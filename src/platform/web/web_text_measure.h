#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/common/frame_commands.h"

namespace Tidewell::Platform {

// The page's fonts, measured by the page (canvas measureText): each question is a call out of
// WebAssembly. Only the page build has it.
class BrowserTextMeasure : public TextMeasure {
 public:
  std::optional<Font> Metrics(int fontSize) override;
  float Width(const std::string& chars, bool bold, int fontSize) override;
};

// Keeps the answers of another measure: the layout asks for the same words at the same sizes every
// frame, and a width does not change while the fonts stay. Bounded, so a stream of new texts (a clock,
// a counter) cannot grow it without end: past kMaxWidths it starts again.
class CachedTextMeasure : public TextMeasure {
 public:
  static constexpr std::size_t kMaxWidths = 4096;

  explicit CachedTextMeasure(TextMeasure& inner) : inner_(&inner) {}
  std::optional<Font> Metrics(int fontSize) override;
  float Width(const std::string& chars, bool bold, int fontSize) override;
  std::size_t Held() const { return widths_.size(); }

 private:
  TextMeasure* inner_;
  std::map<int, std::optional<Font>> metrics_;
  std::map<std::tuple<bool, int, std::string>, float> widths_;
};

}  // namespace Tidewell::Platform
