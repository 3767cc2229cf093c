#include "host/format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace host {
namespace {

template <class T>
void AppendChars(std::string& out, T v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec == std::errc()) out.append(buf, end);
}

// The game's numbers are single precision, so a double prints as the float it would be there. One
// beyond the float range keeps its own digits: the conversion would be undefined.
void AppendFloat(std::string& out, double v) {
  if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
    AppendChars(out, v);
  } else {
    AppendChars(out, static_cast<float>(v));
  }
}

void AppendPadded(std::string& out, bool negative, std::uint64_t magnitude, int minDigits) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
  if (ec != std::errc()) return;
  if (negative) out += '-';
  auto digits = static_cast<int>(end - buf);
  if (digits < minDigits) out.append(static_cast<std::size_t>(minDigits - digits), '0');
  out.append(buf, end);
}

void AppendSigned(std::string& out, std::int64_t v, int minDigits) {
  // Negating in unsigned arithmetic keeps the lowest int64 well defined.
  std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  AppendPadded(out, v < 0, magnitude, minDigits);
}

double RoundHalfEven(double v) {
  double lo = std::floor(v);
  double frac = v - lo;
  if (frac < 0.5) return lo;
  if (frac > 0.5) return lo + 1;
  return std::fmod(lo, 2.0) == 0 ? lo : lo + 1;
}

void AppendRounded(std::string& out, double v, int minDigits) {
  if (!std::isfinite(v)) {
    AppendFloat(out, v);
    return;
  }
  double r = RoundHalfEven(v);
  if (std::fabs(r) < 9.2e18) {
    AppendSigned(out, static_cast<std::int64_t>(r), minDigits);
    return;
  }
  // Beyond int64 every double is already an integer; fixed notation prints all of its digits.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed);
  if (ec == std::errc()) out.append(buf, end);
}

struct Placeholder {
  std::size_t index = 0;
  int minDigits = 0;
  std::size_t end = 0;  // one past the closing brace
};

// Parses "{N}" or "{N:0...0}" starting at pattern[start] == '{'. Anything else is not a placeholder.
bool ParsePlaceholder(std::string_view p, std::size_t start, Placeholder& out) {
  std::size_t i = start + 1;
  std::size_t digitsStart = i;
  std::size_t index = 0;
  while (i < p.size() && p[i] >= '0' && p[i] <= '9') {
    if (index > 100000) return false;  // no text has that many arguments; stops overflow
    index = index * 10 + static_cast<std::size_t>(p[i] - '0');
    ++i;
  }
  if (i == digitsStart || i >= p.size()) return false;
  int zeros = 0;
  if (p[i] == ':') {
    ++i;
    while (i < p.size() && p[i] == '0' && zeros < 64) {
      ++zeros;
      ++i;
    }
    if (zeros == 0) return false;
  }
  if (i >= p.size() || p[i] != '}') return false;
  out = {index, zeros, i + 1};
  return true;
}

}  // namespace

void FormatArg::AppendTo(std::string& out, int minDigits) const {
  if (const auto* s = std::get_if<std::string>(&value_)) {
    out += *s;
  } else if (const auto* i = std::get_if<std::int64_t>(&value_)) {
    AppendSigned(out, *i, minDigits);
  } else if (const auto* u = std::get_if<std::uint64_t>(&value_)) {
    AppendPadded(out, false, *u, minDigits);
  } else if (const auto* d = std::get_if<double>(&value_)) {
    if (minDigits > 0) {
      AppendRounded(out, *d, minDigits);
    } else {
      AppendFloat(out, *d);
    }
  }
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
    if ((c == '{' || c == '}') && doubled) {
      out += c;
      i += 2;
      continue;
    }
    Placeholder ph;
    if (c == '{' && ParsePlaceholder(pattern, i, ph)) {
      if (ph.index < args.size()) {
        args.begin()[ph.index].AppendTo(out, ph.minDigits);
      } else {
        out.append(pattern.substr(i, ph.end - i));
      }
      i = ph.end;
      continue;
    }
    // A stray brace, or one that opens nothing parseable, is kept as a plain character.
    out += c;
    ++i;
  }
  return out;
}

std::string ToString(int v) {
  std::string out;
  AppendChars(out, v);
  return out;
}

std::string ToString(float v) {
  std::string out;
  AppendChars(out, v);
  return out;
}

}  // namespace host
