// host::Format and ToString: a table of patterns and the shortest round-trip number text.
#include "host/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace host {
namespace {

// Every integer type a caller might pass must pick one constructor without ambiguity, and characters
// and booleans must not slip through as numbers.
static_assert(std::is_convertible_v<int, FormatArg>);
// long and long long are distinct types even where they have the same width, and size_t and
// int64_t are aliases whose underlying type differs between platforms. Checking all of them keeps
// a call that builds on one platform from being ambiguous on another.
static_assert(std::is_convertible_v<long, FormatArg>);
static_assert(std::is_convertible_v<long long, FormatArg>);
static_assert(std::is_convertible_v<unsigned, FormatArg>);
static_assert(std::is_convertible_v<std::size_t, FormatArg>);
static_assert(std::is_convertible_v<std::int64_t, FormatArg>);
static_assert(std::is_convertible_v<short, FormatArg>);
static_assert(std::is_convertible_v<float, FormatArg>);
static_assert(std::is_convertible_v<double, FormatArg>);
static_assert(std::is_convertible_v<const char*, FormatArg>);
static_assert(std::is_convertible_v<std::string, FormatArg>);
static_assert(std::is_convertible_v<std::string_view, FormatArg>);
// bool and char convert to int implicitly, so having an int constructor is not enough to keep them
// out: they have to be rejected explicitly for these two lines to hold.
static_assert(!std::is_convertible_v<bool, FormatArg>);
static_assert(!std::is_convertible_v<char, FormatArg>);
// A bare nullptr would otherwise convert to const char*. A null pointer that already has the type
// const char* is accepted, and the Numbers table expects it to print as empty text.
static_assert(!std::is_convertible_v<std::nullptr_t, FormatArg>);

// One table row: the pattern, its arguments in index order, and the exact text wanted.
struct Case {
  const char* pattern;
  std::vector<FormatArg> args;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Case. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.pattern << "\" with " << c.args.size() << " args";
}

// The length of a braced list is fixed when compiling, so a row's run-time argument count has to
// be mapped to one call for each length. The last branch reads three elements and passes on no
// more, so a row with four arguments needs a new case here.
std::string FormatVector(std::string_view pattern, const std::vector<FormatArg>& args) {
  switch (args.size()) {
    case 0:
      return Format(pattern, {});
    case 1:
      return Format(pattern, {args[0]});
    case 2:
      return Format(pattern, {args[0], args[1]});
    default:
      return Format(pattern, {args[0], args[1], args[2]});
  }
}

class FormatTableTest : public testing::TestWithParam<Case> {};

TEST_P(FormatTableTest, ProducesExpectedText) {
  const Case& c = GetParam();
  EXPECT_EQ(FormatVector(c.pattern, c.args), c.expected) << "pattern: " << c.pattern;
}

// In the first row {0} prints 5 as it is, while {1:00} pads 7 to two digits, giving 5:07. With 12
// and 45 the padding has nothing to add. The row that starts with {1} shows that arguments may be
// used out of order and more than once.
INSTANTIATE_TEST_SUITE_P(
    GameTexts, FormatTableTest,
    testing::Values(
        Case{"{0}:{1:00}", {5, 7}, "5:07"},
        Case{"<sprite index=0> Time: <b>{0}:{1:00}</b>", {3, 9}, "<sprite index=0> Time: <b>3:09</b>"},
        Case{"<sprite index=0> Time: <b>{0}:{1:00}</b>", {12, 45}, "<sprite index=0> Time: <b>12:45</b>"},
        Case{"Trash[{0}].Total", {4}, "Trash[4].Total"}, Case{"{0} / {1}", {3, 10}, "3 / 10"},
        Case{"iPad{0}.{1}.{2}.png", {7, 2, 1}, "iPad7.2.1.png"}, Case{"x{0}", {3}, "x3"},
        Case{"{1}{0}{1}", {"a", "b"}, "bab"}, Case{"no placeholders", {}, "no placeholders"}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatTableTest,
    testing::Values(Case{"{0:0}", {2.5}, "2"}, Case{"{0:0}", {3.5}, "4"}, Case{"{0:0}", {-2.5f}, "-2"},
                    Case{"{0:0}", {2.6f}, "3"}, Case{"{0:0}", {42}, "42"}, Case{"{0:00}", {-5}, "-05"},
                    Case{"{0:00}", {123}, "123"}, Case{"{0:00}", {0}, "00"}, Case{"{0:00}", {4.5f}, "04"},
                    Case{"{0:00}", {59.7f}, "60"}, Case{"{0:000}", {7}, "007"}, Case{"{0}", {-3}, "-3"},
                    Case{"{0}", {1.5f}, "1.5"}, Case{"{0}", {2.0f}, "2"}, Case{"{0}", {0.1f}, "0.1"},
                    Case{"{0}", {0.1}, "0.1"}, Case{"{0}", {std::size_t{18}}, "18"},
                    Case{"{0}", {LLONG_MIN}, "-9223372036854775808"},
                    Case{"{0:00}", {LLONG_MIN}, "-9223372036854775808"},
                    Case{"{0}", {~0ULL}, "18446744073709551615"}, Case{"{0:00}", {"ab"}, "ab"},
                    Case{"{0}", {std::string("text")}, "text"},
                    Case{"{0}", {std::string_view("view")}, "view"},
                    Case{"[{0}]", {static_cast<const char*>(nullptr)}, "[]"}));

// Doubled braces collapse to one, so {{{0}}} with 1 reads as a literal brace, the placeholder,
// then a literal brace: {1}. A placeholder that is malformed, or whose index has no argument, is
// copied through unchanged instead of failing. The very long index must be treated as out of range
// too, not wrap round to a small valid one. In {0{0} with 5 the first two characters are kept and
// the second placeholder is filled, giving {05.
INSTANTIATE_TEST_SUITE_P(BracesAndMistakes, FormatTableTest,
                         testing::Values(Case{"{{0}}", {1}, "{0}"}, Case{"{{{0}}}", {1}, "{1}"},
                                         Case{"a}}b{{c", {}, "a}b{c"}, Case{"{", {1}, "{"},
                                         Case{"}", {1}, "}"}, Case{"{x}", {1}, "{x}"},
                                         Case{"{0:", {1}, "{0:"}, Case{"{0", {1}, "{0"},
                                         Case{"{}", {1}, "{}"}, Case{"{-1}", {1}, "{-1}"},
                                         Case{"{0:}", {1}, "{0:}"}, Case{"{0:x}", {1}, "{0:x}"},
                                         Case{"{ 0}", {1}, "{ 0}"}, Case{"{99}", {1}, "{99}"},
                                         Case{"{1}", {1}, "{1}"}, Case{"{0}", {}, "{0}"},
                                         Case{"{99999999999999999999999}", {1}, "{99999999999999999999999}"},
                                         // A broken placeholder must not swallow a good one after it.
                                         Case{"{0{0}", {5}, "{05"}, Case{"{x}{0}", {5}, "{x}5"},
                                         Case{"{2} of {0}", {5}, "{2} of 5"}));

// Mixes a string variable, an unsigned and a float in one call, so each argument must convert on
// its own. The second check repeats a row of the table, which ties the two ways of calling
// together.
TEST(FormatTest, VariadicFormMatchesListForm) {
  std::string name = "Shell";
  EXPECT_EQ(Format("{0} x{1} ({2})", name, 3u, 0.25f), "Shell x3 (0.25)");
  EXPECT_EQ(Format("{0}:{1:00}", 5, 7), "5:07");
  EXPECT_EQ(Format("plain"), "plain");
}

// Shortest round trip means the fewest digits that read back as the same value of the same type. A
// whole float therefore prints without a decimal part: 2.0f gives 2.
TEST(FormatTest, ToStringUsesShortestRoundTrip) {
  EXPECT_EQ(ToString(42), "42");
  EXPECT_EQ(ToString(-3), "-3");
  EXPECT_EQ(ToString(INT_MIN), "-2147483648");
  EXPECT_EQ(ToString(1.5f), "1.5");
  EXPECT_EQ(ToString(2.0f), "2");
  EXPECT_EQ(ToString(0.1f), "0.1");
  // As a double this float would print as 0.30000001192092896.
  EXPECT_EQ(ToString(0.3f), "0.3");
  EXPECT_EQ(ToString(-0.75f), "-0.75");
}

}  // namespace
}  // namespace host
