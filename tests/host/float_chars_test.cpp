// The floating-point to_chars and from_chars that the WebAssembly build's standard library lacks,
// held to this standard library's own over many values, in every format the code uses.
#include "compat/float_chars.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// `plain` picks the overload without a format, which takes the shorter of fixed and scientific
// notation, and `fmt` is ignored then. A failure becomes the word "error", so it is compared like
// any other text.
template <class T>
std::string Std(T v, std::chars_format fmt, bool plain) {
  // Fixed notation needs the room: the largest double has 309 digits before the point, and the
  // smallest, near 5e-324, has 324 places after it.
  char buf[512];
  auto r = plain ? std::to_chars(buf, buf + sizeof buf, v) : std::to_chars(buf, buf + sizeof buf, v, fmt);
  return r.ec == std::errc{} ? std::string(buf, r.ptr) : "error";
}

// Mirrors Std branch for branch, with the same buffer size and error word, so the two strings
// differ only where the writers do.
template <class T>
std::string Compat(T v, std::chars_format fmt, bool plain) {
  char buf[512];
  auto r = plain ? tidewell_compat::ToChars(buf, buf + sizeof buf, v)
                 : tidewell_compat::ToChars(buf, buf + sizeof buf, v, fmt);
  return r.ec == std::errc{} ? std::string(buf, r.ptr) : "error";
}

// Edge values of the type, and random bit patterns spread over every exponent.
template <class T, class Bits>
std::vector<T> Values() {
  using L = std::numeric_limits<T>;
  std::vector<T> v = {0,
                      -T(0),
                      1,
                      -1,
                      T(0.1),
                      T(1e-5),
                      T(123456789),
                      T(1e15),
                      T(1e16),
                      T(1e22),
                      T(1e23),
                      T(2.5e-7),
                      T(0.001),
                      T(1234.5),
                      L::max(),
                      L::min(),
                      L::denorm_min(),
                      L::lowest(),
                      L::infinity(),
                      -L::infinity(),
                      L::quiet_NaN(),
                      T(9.2e18),
                      T(1e30),
                      T(65536),
                      T(100),
                      T(1e-4),
                      T(123e-6)};
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bits make every exponent about equally likely, where random reals from a range would
    // crowd near its top. For float the cast to Bits keeps the low 32 of the 64 bits drawn.
    T x = std::bit_cast<T>(static_cast<Bits>(rng()));
    // Only a NaN differs from itself. Random ones are dropped, which leaves the quiet NaN of the
    // list above.
    if (x == x) v.push_back(x);
  }
  // Short decimals, the kind the game writes: seconds, volumes, positions.
  for (int i = -3000; i <= 3000; ++i)
    v.push_back(static_cast<T>(i) / T(64) + static_cast<T>(i) * T(0.001));
  return v;
}

template <class T, class Bits>
void ExpectSameText() {
  struct Way {
    const char* name;
    std::chars_format fmt;
    bool plain;
  };
  const Way ways[] = {{"plain", std::chars_format::general, true},
                      {"fixed", std::chars_format::fixed, false},
                      {"scientific", std::chars_format::scientific, false},
                      {"general", std::chars_format::general, false}};
  int mismatches = 0;
  for (T x : Values<T, Bits>()) {
    for (const Way& w : ways) {
      const std::string want = Std(x, w.fmt, w.plain), got = Compat(x, w.fmt, w.plain);
      // The count goes up only on a mismatch, and only the first ten are printed: with about
      // 26,000 values in four ways, one bad format would flood the log.
      if (want != got && ++mismatches <= 10) ADD_FAILURE() << w.name << ": " << want << " but " << got;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(FloatChars, WritesWhatTheStandardLibraryWrites) {
  ExpectSameText<float, std::uint32_t>();
  ExpectSameText<double, std::uint64_t>();
}

TEST(FloatChars, ReadsWhatTheStandardLibraryReads) {
  // Several texts are valid only in part. In general format "12abc" reads 12 and stops at offset
  // 2, "0x1p3" reads 0 and stops at the x, and "+1" is refused because from_chars takes no plus
  // sign.
  const char* texts[] = {"0",
                         "-0",
                         "1.5",
                         "1e10",
                         "2.5e-7",
                         "0.1",
                         "3.4028235e38",
                         "1e-320",
                         "1e400",
                         "-1e400",
                         "inf",
                         "-inf",
                         "nan",
                         "12abc",
                         "abc",
                         "",
                         ".5",
                         "5.",
                         "+1",
                         "1e",
                         "0x1p3",
                         "123456789012345678901234567890",
                         "4.9406564584124654e-324",
                         "1e-40",
                         "1e-46",
                         "2e-324",
                         "0e500",
                         "0.000e-999"};
  for (const char* t : texts) {
    const std::string s = t;
    // The format changes what counts as a number: general reads all of "1e10", fixed reads 1 and
    // stops at the e, and scientific refuses "1.5" for want of an exponent.
    for (auto fmt : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
      double want = -7, got = -7;
      const auto a = std::from_chars(s.data(), s.data() + s.size(), want, fmt);
      const auto b = tidewell_compat::FromChars(s.data(), s.data() + s.size(), got, fmt);
      EXPECT_EQ(a.ec, b.ec) << '"' << s << '"';
      EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << '"' << s << '"';
      // Refused text (out of range too) leaves the value as it was, -7 in both.
      if (want == want) {
        // Bits, not values, so "-0" must come back as negative zero.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(got)) << s;
      }
      // A text can be in range for double and not for float: 1e-46 is below half the smallest
      // float, about 1.4e-45, and rounds to zero.
      float wantF = -7, gotF = -7;
      const auto c = std::from_chars(s.data(), s.data() + s.size(), wantF, fmt);
      const auto d = tidewell_compat::FromChars(s.data(), s.data() + s.size(), gotF, fmt);
      EXPECT_EQ(c.ec, d.ec) << '"' << s << '"';
      if (wantF == wantF) {
        EXPECT_EQ(wantF, gotF) << s;
      }
    }
  }
}

TEST(FloatChars, RefusesABufferTooShort) {
  // "1234.5" takes six characters and "-inf" four, so neither fits in three, though "inf" without
  // its sign would.
  char buf[3];
  EXPECT_EQ(tidewell_compat::ToChars(buf, buf + sizeof buf, 1234.5).ec, std::errc::value_too_large);
  EXPECT_EQ(tidewell_compat::ToChars(buf, buf + sizeof buf, -1.0 / 0.0).ec, std::errc::value_too_large);
}

}  // namespace
