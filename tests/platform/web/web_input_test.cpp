// The page's pointers, keys and text field as engine input: CSS pixels from the top left become drawable
// pixels from the bottom left, by the window's finger rules.
#include "platform/web/web_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/ui_controls.h"
#include "host/ui_fixture.h"
#include "platform/touch_text.h"
#include "platform/web/web_text_measure.h"

namespace {

using Tidewell::Platform::WebInput;
using Event = WebInput::PointerEvent;

using platform_testing::Describe;

// A phone page of 360 x 640 CSS pixels at two drawable pixels each: the engine sees 720 x 1280.
WebInput Phone() {
  WebInput input;
  input.SetView(360, 640, 2);
  return input;
}

TEST(WebInputMapping, PointersBecomeTouchesInDrawablePixels) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One event as the page reports it: x and y are CSS pixels from the top left, and id is the
  // page's own number, not the one the engine will see.
  struct Step {
    Event event;
    bool mouse;
    int id;
    float x, y;
  };
  const struct {
    const char* name;
    // Each inner list holds the events that arrive before one TakeFrame; an empty list is a frame
    // in which the page reported nothing. `expected` has one text per frame.
    std::vector<std::vector<Step>> frames;
    // On this page x becomes 2x and y becomes 2 * (640 - y), so (10, 40) gives 20 and 1200. The d
    // part is the move in drawable pixels: 10 CSS pixels to the right give d20,0.
    std::vector<std::string> expected;
  } cases[] = {
      {"a finger at CSS (10, 40) is drawable (20, 1200), and the page's big ids become small ones",
       {{{Event::Down, false, 3001, 10, 40}},
        {{Event::Move, false, 3001, 20, 40}},
        {{Event::Up, false, 3001, 20, 40}}},
       {"0 B 20,1200", "0 M 40,1200 d20,0", "0 E 40,1200"}},
      {"two fingers at once, each with its own id",
       {{{Event::Down, false, 7, 0, 0}, {Event::Down, false, 8, 360, 640}}, {{Event::Up, false, 7, 0, 0}}},
       {"0 B 0,1280 | 1 B 720,0", "0 E 0,1280 | 1 S 720,0"}},
      {"the mouse is a touch of its own id too",
       {{{Event::Down, true, 1, 180, 320}}, {{Event::Up, true, 1, 180, 320}}},
       {"-1 B 360,640", "-1 E 360,640"}},
      {"a canceled finger is let go where it was",
       {{{Event::Down, false, 5, 100, 100}}, {{Event::Cancel, false, 5, 100, 100}}},
       {"0 B 200,1080", "0 E 200,1080"}},
      {"a tap inside one frame is still seen as a press",
       {{{Event::Down, false, 5, 100, 100}, {Event::Up, false, 5, 100, 100}}, {}},
       {"0 B 200,1080", "0 E 200,1080"}},
      {"a move of a finger the page never saw go down is not reported",
       {{{Event::Move, false, 9, 100, 100}}},
       {""}},
      {"a position that is not a number lands on the edge rather than poisoning the game",
       {{{Event::Down, false, 5, nan, nan}}},
       {"0 B 0,1280"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh input for each case, so finger ids start from 0 again and no touch is carried over
    // from the case before.
    WebInput input = Phone();
    std::vector<std::string> seen;
    for (const auto& frame : c.frames) {
      for (const Step& s : frame)
        input.Pointer(s.event, s.mouse, s.id, s.x, s.y);
      // Taking the frame is what moves time on: a press and release inside one frame come out as B
      // now and E from the next TakeFrame, which is why that case has an empty second frame.
      seen.push_back(Describe(input.TakeFrame()));
    }
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(WebInputMapping, TheMouseIsAlsoThePointerWithItsEdges) {
  WebInput input = Phone();
  input.Pointer(Event::Down, true, 1, 10, 20);
  // The pointer reports both edges in this one frame, unlike the touch list, which spreads such a
  // tap over two. The height is 2 * (640 - 20) = 1240.
  input.Pointer(Event::Up, true, 1, 10, 20);
  const host::FrameInput frame = input.TakeFrame();
  ASSERT_TRUE(frame.pointerPosition.has_value());
  EXPECT_FLOAT_EQ(frame.pointerPosition->x, 20);
  EXPECT_FLOAT_EQ(frame.pointerPosition->y, 1240);
  EXPECT_TRUE(frame.pointerDown);
  EXPECT_TRUE(frame.pointerUp);
  // The second frame also shows that the mouse's down edge does not outlast the frame that
  // reported it.
  const host::FrameInput finger = [&] {
    input.Pointer(Event::Down, false, 4, 10, 20);
    return input.TakeFrame();
  }();
  EXPECT_FALSE(finger.pointerDown) << "a finger is not the pointer: the interface routes it as a touch";
}

TEST(WebInputMapping, AViewOfNothingOrNonsenseKeepsEveryConversionFinite) {
  for (const float bad : {0.0f, -3.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    WebInput input;
    // The same bad number goes in as width, height and scale together. Only a finite result is
    // asked for, not a particular one.
    input.SetView(bad, bad, bad);
    const host::Vec2 p = input.ToEngine(5, 5);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << bad;
  }
}

TEST(WebInputMapping, OutOfSightEveryTouchEndsCanceledAndTheGameHearsOfIt) {
  WebInput input = Phone();
  input.Pointer(Event::Down, false, 1, 50, 50);
  input.Pointer(Event::Down, true, 1, 60, 60);
  (void)input.TakeFrame();
  input.FocusLost();
  const host::FrameInput frame = input.TakeFrame();
  ASSERT_EQ(frame.touches.size(), 2u);
  // The finger and the mouse both end as Canceled here, whereas a Cancel event from the page for a
  // single finger is reported as an ordinary end.
  for (const host::Touch& t : frame.touches)
    EXPECT_EQ(t.phase, host::TouchPhase::Canceled);
  EXPECT_EQ(frame.keys, (std::vector<std::string>{host::Input::kFocusLostKey}));
  EXPECT_EQ(input.TrackedTouches(), 0);
}

class WebInputInEngine : public ui_testing::UiTest {
 protected:
  void Frame() {
    // Queued before the step, so the engine handles this input in the same frame and the tests can
    // look at the result right after.
    input.QueueFrame(engine());
    Step();
  }
  WebInput input = Phone();
};

TEST_F(WebInputInEngine, TheFieldTakesThePagesTextAndTheGameTheKeysOtherwise) {
  auto& field = Element("name", canvas, {0, 0}, {400, 100}).AddComponent<host::TextInput>();
  std::vector<std::string> ended;
  // The listener keeps a reference to `ended`, which is declared after the field but lives in the
  // same test body, through every frame run here.
  field.onEndEdit.AddListener([&ended](const std::string& text) { ended.push_back(text); });
  Step();

  // The flag says whether the player is done with the field. With nothing focused the text is
  // dropped, while the space key below still reaches the game.
  input.Typed("lost", false);
  input.Key("space");
  Frame();
  EXPECT_EQ(field.GetText(), "") << "text with no field focused goes nowhere";
  EXPECT_TRUE(engine().GetInput().KeyPressed("space"));

  field.Focus();
  input.Typed("Zo", false);
  // Each call carries the field's whole content, not the newly typed part. Appending both would
  // give "ZoZoë"; the later one must replace the earlier.
  input.Typed("Zoë", false);
  input.Key("space");
  Frame();
  EXPECT_EQ(field.GetText(), "Zoë") << "the page's whole text, its last change";
  EXPECT_FALSE(engine().GetInput().KeyPressed("space")) << "keys typed into a name do not reach the game";
  EXPECT_TRUE(field.IsFocused());

  // Two things are merged over the frame in different ways: the text is taken from the last call,
  // the done flag from either. The field therefore ends once, with "Zoë" and not "Zoë!".
  input.Typed("Zoë!", true);
  input.Typed("Zoë", false);
  Frame();
  EXPECT_FALSE(field.IsFocused()) << "done stays done when a change follows it in the same frame";
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoë"}));
}

// A measure that counts what reaches it.
class CountingMeasure : public Tidewell::Platform::TextMeasure {
 public:
  std::optional<Font> Metrics(int size) override {
    ++metrics;
    // A size without a font gives no metrics, which lets the test check that an empty answer is
    // cached as well.
    if (size <= 0) return std::nullopt;
    return Font{size * 1.2f, size * 0.9f};
  }
  float Width(const std::string& chars, bool bold, int size) override {
    ++widths;
    // Simple arithmetic stands in for a font: bytes times size times 0.6, or 0.7 for bold. "trash"
    // at size 10 gives 5 * 10 * 0.6 = 30, and 35 in bold.
    return static_cast<float>(chars.size() * static_cast<std::size_t>(size)) * (bold ? 0.7f : 0.6f);
  }
  int metrics = 0, widths = 0;
};

TEST(CachedTextMeasure, AsksThePageOnceForEachWordAndStaysBounded) {
  CountingMeasure page;
  Tidewell::Platform::CachedTextMeasure cached(page);
  EXPECT_FLOAT_EQ(cached.Width("trash", false, 10), 30);
  EXPECT_FLOAT_EQ(cached.Width("trash", false, 10), 30);
  EXPECT_FLOAT_EQ(cached.Width("trash", true, 10), 35) << "the bold face is another question";
  // Three questions were asked, but the repeated one was answered from the cache, so two reached
  // the page.
  EXPECT_EQ(page.widths, 2);
  EXPECT_FALSE(cached.Metrics(0).has_value());
  EXPECT_FALSE(cached.Metrics(0).has_value());
  EXPECT_EQ(page.metrics, 1) << "no font of a size is an answer kept too";

  // Every number is a different word, so this asks for ten more widths than may be held and forces
  // the cache to make room.
  for (std::size_t i = 0; i < Tidewell::Platform::CachedTextMeasure::kMaxWidths + 10; ++i)
    cached.Width(std::to_string(i), false, 12);
  EXPECT_LE(cached.Held(), Tidewell::Platform::CachedTextMeasure::kMaxWidths);
  // One of the earliest words asked for above, so it may have been dropped since. Asked again or
  // still held, it must be 1 * 12 * 0.6 = 7.2.
  EXPECT_FLOAT_EQ(cached.Width("7", false, 12), 7.2f) << "answers stay right after it starts again";
}

}  // namespace
