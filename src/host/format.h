#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace host {

// One argument of Format: an integer, a floating value or a text. Characters and booleans are refused
// at compile time, since printing 'a' as 97 or true as 1 is never what a game text wants.
class FormatArg {
 public:
  FormatArg(int v) : value_(std::int64_t{v}) {}
  FormatArg(long v) : value_(std::int64_t{v}) {}
  FormatArg(long long v) : value_(std::int64_t{v}) {}
  FormatArg(unsigned v) : value_(std::uint64_t{v}) {}
  FormatArg(unsigned long v) : value_(std::uint64_t{v}) {}
  FormatArg(unsigned long long v) : value_(std::uint64_t{v}) {}
  FormatArg(float v) : value_(double{v}) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}

  FormatArg(bool) = delete;
  FormatArg(char) = delete;
  FormatArg(wchar_t) = delete;
  FormatArg(char8_t) = delete;
  FormatArg(char16_t) = delete;
  FormatArg(char32_t) = delete;
  FormatArg(std::nullptr_t) = delete;

  // Appends the argument; `minDigits` > 0 asks for an integer with at least that many digits.
  void AppendTo(std::string& out, int minDigits) const;

 private:
  std::variant<std::int64_t, std::uint64_t, double, std::string> value_;
};

// Indexed message formatting: "{0}" is the first argument, "{N:00}" an integer padded to at least two
// digits and "{N:0}" a number rounded to an integer (a floating value rounds halves to even). "{{" and
// "}}" are literal braces. A placeholder that is malformed or names a missing argument is copied as it
// stands, so a broken text shows up on screen instead of crashing the game.
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
  std::initializer_list<FormatArg> list = {FormatArg(args)...};
  return Format(pattern, list);
}

std::string ToString(int v);
// The shortest text that reads back as the same float: 1.5 -> "1.5", 2 -> "2", 0.1f -> "0.1".
std::string ToString(float v);

}  // namespace host
