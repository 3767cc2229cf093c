/*
 * Splits marked-up text into styled runs in one pass from left to right. The parser keeps a bold
 * flag and a stack of open colours and stamps both on each run it adds. The two helpers return
 * nothing for a tag they can't read, which sends the parser down its plain-text path.
 */
#include "platform/common/rich_text.h"

#include <charconv>

namespace Tidewell::Platform {

namespace {

std::optional<host::Color> NamedColor(std::string_view name) {
  struct Named {
    std::string_view name;
    host::Color color;
  };
  static constexpr Named kNames[] = {
      {"red", kRichRed},
      {"green", kRichGreen},
      {"white", host::Color::White()},
      {"black", host::Color::Black()},
      {"yellow", host::Color{1, 0.92f, 0.016f}},
      {"blue", host::Color{0, 0, 1}},
  };
  for (const Named& n : kNames) {
    if (n.name == name) return n.color;
  }
  // Room for "#" and three or four hex pairs. This also keeps an empty name from being indexed
  // below and the loop inside `parts`; with three pairs alpha stays 1.
  if (name.size() != 7 && name.size() != 9) return std::nullopt;
  if (name[0] != '#') return std::nullopt;
  float parts[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; 1 + 2 * i < name.size(); ++i) {
    unsigned value = 0;
    const char* first = name.data() + 1 + 2 * i;
    auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
    // Both digits must be used: "1g" parses as 1 but stops early, so it is refused.
    if (ec != std::errc{} || ptr != first + 2) return std::nullopt;
    parts[i] = static_cast<float>(value) / 255.0f;
  }
  return host::Color{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<int> SpriteIndex(std::string_view tag) {
  constexpr std::string_view prefix = "sprite index=";
  if (tag.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = tag.substr(prefix.size());
  int index = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // Refuses trailing characters ("3x"), overflow and "-1", which parses as a valid int.
  if (digits.empty() || ec != std::errc{} || ptr != digits.data() + digits.size() || index < 0)
    return std::nullopt;
  return index;
}

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view text) {
  std::vector<RichRun> runs;
  bool bold = false;
  std::vector<host::Color> colors;
  auto style = [&] { return colors.empty() ? std::optional<host::Color>{} : colors.back(); };
  auto append = [&](std::string_view chars) {
    if (chars.empty()) return;
    // Joins text of the same style, so "a<b c" ends as one run although it arrives in three
    // pieces.
    if (!runs.empty() && runs.back().kind == RichRun::Kind::Text && runs.back().bold == bold &&
        runs.back().color == style()) {
      runs.back().text += chars;
      return;
    }
    runs.push_back({RichRun::Kind::Text, std::string(chars), bold, style(), 0});
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      runs.push_back({RichRun::Kind::LineBreak, {}, bold, style(), 0});
      ++i;
      continue;
    }
    if (text[i] != '<') {
      const std::size_t end = text.find_first_of("<\n", i);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end;
      append(text.substr(i, stop - i));
      i = stop;
      continue;
    }
    const std::size_t close = text.find('>', i);
    const std::string_view tag =
        close == std::string_view::npos ? std::string_view{} : text.substr(i + 1, close - i - 1);
    bool known = true;
    if (tag == "b") {
      bold = true;
    } else if (tag == "/b") {
      // Bold is a flag, not a depth: one "</b>" ends any number of "<b>".
      bold = false;
    } else if (tag == "/color") {
      // An unmatched "</color>" is swallowed without effect.
      if (!colors.empty()) colors.pop_back();
    } else if (tag.substr(0, 6) == "color=" && NamedColor(tag.substr(6))) {
      colors.push_back(*NamedColor(tag.substr(6)));
    } else if (auto index = SpriteIndex(tag)) {
      runs.push_back({RichRun::Kind::Sprite, {}, bold, style(), *index});
    } else {
      known = false;
    }
    if (known) {
      i = close + 1;
    } else {
      // Only the "<" is taken as text and scanning resumes right after it, so in "<x<b>" the "<b>"
      // still works.
      append(text.substr(i, 1));
      ++i;
    }
  }
  return runs;
}

}  // namespace Tidewell::Platform
