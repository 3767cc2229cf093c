#pragma once

// Floating-point to_chars and from_chars with the standard's results, for a standard library that lacks
// them (emscripten's libc++ 13). The shortest round-trip digits come from dragonbox and the parsing from
// fast_float; only the layout of the digits is done here. The wasm build's <charconv> puts these into
// std; natively a test holds them to the standard library's own.
#include <dragonbox/dragonbox.h>
#include <fast_float/fast_float.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace tidewell_compat {

namespace detail {

inline int CountDigits(std::uint64_t v) {
  int n = 1;
  while (v >= 10)
    v /= 10, ++n;
  return n;
}

inline std::to_chars_result Put(char* first, char* last, const char* text, std::size_t size) {
  if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
  std::memcpy(first, text, size);
  return {first + size, std::errc{}};
}

// The value is digits x 10^exponent, its sign apart; `count` is the number of digits.
struct Decimal {
  std::uint64_t digits;
  int exponent;
  int count;
};

// "d.ddde+XX": at least two exponent digits, as printf's %e writes them.
inline std::size_t Scientific(char* out, bool negative, const Decimal& d) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(d.digits));
  std::size_t n = 0;
  if (negative) out[n++] = '-';
  out[n++] = digits[0];
  if (d.count > 1) {
    out[n++] = '.';
    std::memcpy(out + n, digits + 1, static_cast<std::size_t>(d.count - 1));
    n += static_cast<std::size_t>(d.count - 1);
  }
  const int e = d.exponent + d.count - 1;
  n += static_cast<std::size_t>(std::snprintf(out + n, 8, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e));
  return n;
}

// Whole numbers print every digit of their exact value, as printf's %.0f does; fractions print the
// shortest digits with the point placed among them.
inline std::size_t Fixed(char* out, bool negative, const Decimal& d, double value) {
  if (d.exponent >= 0) return static_cast<std::size_t>(std::snprintf(out, 400, "%.0f", value));
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(d.digits));
  std::size_t n = 0;
  if (negative) out[n++] = '-';
  const int before = d.count + d.exponent;  // digits before the point
  if (before > 0) {
    std::memcpy(out + n, digits, static_cast<std::size_t>(before));
    n += static_cast<std::size_t>(before);
    out[n++] = '.';
    std::memcpy(out + n, digits + before, static_cast<std::size_t>(d.count - before));
    n += static_cast<std::size_t>(d.count - before);
  } else {
    out[n++] = '0';
    out[n++] = '.';
    std::memset(out + n, '0', static_cast<std::size_t>(-before));
    n += static_cast<std::size_t>(-before);
    std::memcpy(out + n, digits, static_cast<std::size_t>(d.count));
    n += static_cast<std::size_t>(d.count);
  }
  return n;
}

// `plain` is the overload without a format: fixed or scientific, whichever is shorter, fixed on a tie.
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format fmt, bool plain) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return negative ? Put(first, last, "-nan", 4) : Put(first, last, "nan", 3);
  if (std::isinf(value)) return negative ? Put(first, last, "-inf", 4) : Put(first, last, "inf", 3);
  if (fmt == std::chars_format::hex) return {last, std::errc::invalid_argument};
  Decimal d{0, 0, 1};
  if (value != 0) {
    const auto r = jkj::dragonbox::to_decimal(value);
    d = {static_cast<std::uint64_t>(r.significand), r.exponent, 0};
    d.count = CountDigits(d.digits);
  }
  char fixed[400], sci[40];
  const bool wantFixed = fmt == std::chars_format::fixed || plain || fmt == std::chars_format::general;
  const std::size_t fixedSize = wantFixed ? Fixed(fixed, negative, d, static_cast<double>(value)) : 0;
  const std::size_t sciSize = fmt != std::chars_format::fixed ? Scientific(sci, negative, d) : 0;
  bool useFixed = fmt == std::chars_format::fixed;
  if (plain) {
    useFixed = fixedSize <= sciSize;
  } else if (fmt == std::chars_format::general) {
    // %g's rule with its default precision of 6, the digits staying the shortest ones.
    const int e = d.exponent + d.count - 1;
    useFixed = -4 <= e && e < 6;
  }
  return useFixed ? Put(first, last, fixed, fixedSize) : Put(first, last, sci, sciSize);
}

inline fast_float::chars_format FastFormat(std::chars_format fmt) {
  switch (fmt) {
    case std::chars_format::scientific:
      return fast_float::chars_format::scientific;
    case std::chars_format::fixed:
      return fast_float::chars_format::fixed;
    default:
      return fast_float::chars_format::general;
  }
}

}  // namespace detail

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  return detail::ToChars(first, last, value, std::chars_format::general, true);
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format fmt) {
  return detail::ToChars(first, last, value, fmt, false);
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value,
                                 std::chars_format fmt = std::chars_format::general) {
  if (fmt == std::chars_format::hex) return {first, std::errc::invalid_argument};
  T parsed;
  const auto r = fast_float::from_chars(first, last, parsed, detail::FastFormat(fmt));
  if (r.ec != std::errc{}) return {r.ptr, r.ec};
  // fast_float rounds a number beyond the type to infinity or zero; the standard calls it out of range
  // and leaves the value as it was.
  bool named = false, nonZero = false;
  for (const char* p = first; p != r.ptr && *p != 'e' && *p != 'E'; ++p) {
    named = named || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N';
    nonZero = nonZero || (*p >= '1' && *p <= '9');
  }
  if ((std::isinf(parsed) && !named) || (parsed == 0 && nonZero))
    return {r.ptr, std::errc::result_out_of_range};
  value = parsed;
  return {r.ptr, r.ec};
}

}  // namespace tidewell_compat

// The wasm build's standard library gets these as its own (see compat/wasm/charconv). Here rather than
// there, so the names exist whichever of the two headers comes first.
#ifdef TIDEWELL_COMPAT_STD_FLOAT_CHARS
namespace std {
inline to_chars_result to_chars(char* first, char* last, float v) {
  return tidewell_compat::ToChars(first, last, v);
}
inline to_chars_result to_chars(char* first, char* last, double v) {
  return tidewell_compat::ToChars(first, last, v);
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format fmt) {
  return tidewell_compat::ToChars(first, last, v, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt) {
  return tidewell_compat::ToChars(first, last, v, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& v,
                                    chars_format fmt = chars_format::general) {
  return tidewell_compat::FromChars(first, last, v, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& v,
                                    chars_format fmt = chars_format::general) {
  return tidewell_compat::FromChars(first, last, v, fmt);
}
}  // namespace std
#endif
