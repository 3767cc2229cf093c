// Rich text: reading the game's tags and showing anything else as written.
#include "platform/common/rich_text.h"

#include <gtest/gtest.h>

namespace {

using Tidewell::Platform::ParseRichText;
using Tidewell::Platform::RichRun;
using Kind = RichRun::Kind;

// Expected runs are compared whole, so the fields a kind has no use for must match too: index is 0
// for text and breaks, and an empty color means that no colour tag is open.
RichRun T(std::string text, bool bold = false, std::optional<host::Color> color = {}) {
  return {Kind::Text, std::move(text), bold, color, 0};
}
RichRun S(int index, bool bold = false) {
  return {Kind::Sprite, {}, bold, {}, index};
}
RichRun Br(bool bold = false) {
  return {Kind::LineBreak, {}, bold, {}, 0};
}

TEST(RichText, ReadsTheGamesTags) {
  struct Case {
    const char* text;
    std::vector<RichRun> runs;
  };
  const host::Color red = Tidewell::Platform::kRichRed, green = Tidewell::Platform::kRichGreen;
  // The last case pins two rules: a closing tag with nothing open vanishes, and the text on either
  // side of it joins into one run, "ab" and not "a", "b". In #FF000080 the last pair is alpha,
  // 0x80 = 128 of 255.
  const Case cases[] = {
      {"plain", {T("plain")}},
      {"<sprite index=0> Time: <b>1:05</b>", {S(0), T(" Time: "), T("1:05", true)}},
      {"<sprite index=3>\n<b>12</b>", {S(3), Br(), T("12", true)}},
      {"<color=red>5</color><sprite index=2>", {T("5", false, red), S(2)}},
      {"<b>7</b><sprite index=12>", {T("7", true), S(12)}},
      // Colours nest; closing one goes back to the one outside it.
      {"<color=green>a<color=red>b</color>c</color>d",
       {T("a", false, green), T("b", false, red), T("c", false, green), T("d")}},
      {"<color=#FF000080>x", {T("x", false, host::Color{1, 0, 0, 128.0f / 255.0f})}},
      {"a</color></b>b", {T("ab")}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
}

TEST(RichText, ShowsWhatIsNotATagAsWritten) {
  const char* cases[] = {"1 < 2",         "<i>x</i>",       "<sprite index=>", "<sprite index=-1>",
                         "<color=pink>x", "<color=#12345>", "open <b"};
  for (const char* text : cases) {
    // The pieces are joined before comparing, so the parser may split the text into several runs
    // as long as no character is lost.
    std::string shown;
    for (const RichRun& r : ParseRichText(text)) {
      ASSERT_EQ(r.kind, Kind::Text) << text;
      shown += r.text;
    }
    EXPECT_EQ(shown, text);
  }
}

}  // namespace
