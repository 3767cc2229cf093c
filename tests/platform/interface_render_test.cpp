// Drawing the interface: images and fills, masks, text inside its rect, wrapping and rich text.
#include <gtest/gtest.h>

#include <functional>

#include "host/ui_controls.h"
#include "render_fixture.h"

namespace {

using namespace render_testing;

// Canvas pixels count from the bottom left, the picture's from the top left.
int Row(float canvasY) {
  // Canvas row 0 is the picture's last row, so in a picture 400 high canvas y 55 is row 400 - 1 -
  // 55 = 344. The cast drops the fraction before the flip.
  return RenderTest::kHeight - 1 - static_cast<int>(canvasY);
}

// Each test gets one canvas, places elements on it, draws, and reads the picture back pixel by
// pixel. Areas are given in canvas pixels and turned into picture rows on the way.
class InterfaceRender : public RenderTest {
 protected:
  InterfaceRender() : canvasObject(&MakeCanvas()) {}

  // Without a parent the image goes straight onto the canvas. The reference lets a test change the
  // image and draw again.
  host::Image& ImageAt(Vec2 at, Vec2 size, Color color, Object* parent = nullptr) {
    auto& image = Element(parent ? *parent : *canvasObject, at, size).AddComponent<host::Image>();
    image.color = color;
    return image;
  }
  // The wrapping test's widths count on the default of 24 px type.
  host::Text& TextAt(Vec2 at, Vec2 size, std::string chars, int fontSize = 24) {
    auto& text = Element(*canvasObject, at, size).AddComponent<host::Text>(std::move(chars));
    text.fontSize = fontSize;
    return text;
  }
  // Pixels of the picture inside [x0, x1) x [y0, y1) (canvas pixels, from the bottom left) that pass.
  int Count(float x0, float y0, float x1, float y1, const std::function<bool(SDL_Color)>& pass) const {
    int n = 0;
    // The upper bounds are left out, so two areas that share an edge never count the same pixel
    // twice.
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
      for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
        n += pass(At(x, Row(static_cast<float>(y))));
    }
    return n;
  }
  // Lit means the three channels add up to more than 120 of 765. A grey of 40 in each is still
  // dark and one of 41 is lit, so faint smoothed edges drop out while pure red, green or blue
  // counts.
  int Lit(float x0, float y0, float x1, float y1) const {
    return Count(x0, y0, x1, y1, [](SDL_Color c) { return c.r + c.g + c.b > 120; });
  }
  // The mean column of the lit pixels of the whole picture.
  float LitCentreX() const {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const SDL_Color c = At(x, y);
        if (c.r + c.g + c.b > 120) {
          sum += x;
          ++n;
        }
      }
    }
    // With nothing lit the answer is -1, left of every range the alignment test accepts, so an
    // empty picture fails there.
    return n ? static_cast<float>(sum / n) : -1;
  }

  Object* canvasObject;
};

// The rect covers x 20 to 80 and y 40 to 70. The samples keep two or more pixels away from its
// edges, where smoothing could mix colours.
TEST_F(InterfaceRender, ImageFillsItsRectAndItsFillAmountFromTheLeft) {
  host::Image& image = ImageAt({20, 40}, {60, 30}, Color::Green());
  Draw();
  EXPECT_TRUE(Near(At(50, Row(55)), kGreen)) << At(50, Row(55));
  EXPECT_TRUE(Near(At(22, Row(42)), kGreen)) << "the rect's corner";
  EXPECT_TRUE(Near(At(17, Row(55)), kBlack)) << "left of the rect";
  EXPECT_TRUE(Near(At(50, Row(73)), kBlack)) << "above the rect";

  // Half of 60 is 30, so the fill ends at x = 50, with one sample ten pixels to either side.
  image.SetFillAmount(0.5f);
  Draw();
  EXPECT_TRUE(Near(At(40, Row(55)), kGreen)) << At(40, Row(55));
  EXPECT_TRUE(Near(At(60, Row(55)), kBlack)) << "past half the rect's width";

  image.SetFillAmount(0);
  Draw();
  // The whole rect is counted instead of one sample, so a thin strip left at its edge would show.
  EXPECT_EQ(Lit(20, 40, 80, 70), 0);
}

TEST_F(InterfaceRender, ImagePictureIsStretchedAndCutByTheFill) {
  WritePng("bar.png", {kRed, kBlue});
  engine().GetSprites().Register({"bar", {1, 1}, {0.5f, 0.5f}, "bar.png"});
  host::Image& image = ImageAt({0, 0}, {200, 100}, Color::White());
  image.sprite = "bar";
  Draw();
  EXPECT_TRUE(Near(At(50, Row(50)), kRed)) << At(50, Row(50));
  EXPECT_TRUE(Near(At(150, Row(50)), kBlue)) << At(150, Row(50));
  // Half filled shows the picture's left half where it stood, not the whole picture squeezed.
  image.SetFillAmount(0.5f);
  Draw();
  // A whole picture squeezed into the filled 100 pixels would be turning from red to blue at 50,
  // so red here shows that it was cut.
  EXPECT_TRUE(Near(At(50, Row(50)), kRed)) << At(50, Row(50));
  EXPECT_TRUE(Near(At(150, Row(50)), kBlack)) << At(150, Row(50));
}

// A picture that keeps its proportions sits in the middle of a rect of another shape, as large as fits.
TEST_F(InterfaceRender, ImageKeepingItsProportionsFitsInTheMiddleOfItsRect) {
  WritePng("bar.png", {kRed, kBlue});
  engine().GetSprites().Register({"bar", {2, 1}, {0.5f, 0.5f}, "bar.png"});
  host::Image& image = ImageAt({0, 0}, {200, 50}, Color::White());
  image.sprite = "bar";
  // A 2 to 1 picture in a rect 50 high is 100 wide, which leaves 50 free on each side. It covers x
  // 50 to 150 and changes colour at 100.
  image.preserveAspect = true;
  Draw();
  EXPECT_TRUE(Near(At(40, Row(25)), kBlack)) << "left of the fitted picture";
  EXPECT_TRUE(Near(At(60, Row(25)), kRed)) << At(60, Row(25));
  EXPECT_TRUE(Near(At(140, Row(25)), kBlue)) << At(140, Row(25));
  EXPECT_TRUE(Near(At(160, Row(25)), kBlack)) << "right of the fitted picture";
}

// A sliced picture keeps its ends as wide as its height at any width; only its middle stretches.
TEST_F(InterfaceRender, SlicedImageKeepsItsEdgesWholeAtAnyWidth) {
  // Eight equal parts: a red end, six green ones for the middle and a blue end, so each sample
  // tells which part reached it.
  WritePng("pill.png", {kRed, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen, kBlue});
  engine().GetSprites().Register({"pill", {8, 1}, {0.5f, 0.5f}, "pill.png"});
  struct Case {
    float width, height;
    int end;  // the ends' width in pixels
  };
  // At 200 x 20 the ends are as wide as the height, 20. The other two rects are narrower than
  // eight times their height, and there an end is an eighth of the width: 100 / 8 = 12.5 and 180 /
  // 8 = 22.5, rounded up to 13 and 23.
  for (const Case c : {Case{200, 20, 20}, Case{100, 20, 13}, Case{180, 40, 23}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    host::Image& image = ImageAt({0, 0}, {c.width, c.height}, Color::White());
    image.sprite = "pill";
    image.slicedBorder = 1;
    Draw();
    const float y = c.height / 2;
    const int w = static_cast<int>(c.width);
    EXPECT_TRUE(Near(At(c.end / 2, Row(y)), kRed)) << At(c.end / 2, Row(y));
    // The 200 x 20 case tells slicing from stretching: stretched, each part would be 25 wide and
    // column 22 still red, while the sliced end stops at 20.
    EXPECT_TRUE(Near(At(c.end + 2, Row(y)), kGreen)) << "a plain stretch puts red here";
    EXPECT_TRUE(Near(At(w / 2, Row(y)), kGreen)) << At(w / 2, Row(y));
    // This mirrors the sample on the left: with 200 columns, column 22 from one side is column 177
    // from the other.
    EXPECT_TRUE(Near(At(w - c.end - 3, Row(y)), kGreen)) << At(w - c.end - 3, Row(y));
    EXPECT_TRUE(Near(At(w - c.end / 2, Row(y)), kBlue)) << At(w - c.end / 2, Row(y));
    // The old image has to be gone before the next case, or both would be drawn on the same
    // canvas. The step after it lets a frame pass for that.
    image.GetObject().Destroy();
    Step();
  }
}

// At 40 pixels to the unit the sprite of 5 x 10 units fills the 200 x 400 picture, so both samples
// lie on it and just the first lies under the image too.
TEST_F(InterfaceRender, InterfaceCoversTheWorld) {
  engine().GetSprites().Register({"square", {5, 10}, {0.5f, 0.5f}, ""});
  SpriteAt("square", {}, Color::Red());
  ImageAt({0, 0}, {100, 100}, Color::Green());
  Draw();
  EXPECT_TRUE(Near(At(50, Row(50)), kGreen));
  EXPECT_TRUE(Near(At(150, Row(150)), kRed));
}

// The outer mask ends at 100 and the inner one at 80 in both directions. The green image reaches
// past both, so at (90, 90) the inner mask alone takes it away.
TEST_F(InterfaceRender, MasksClipWhatLiesUnderThem) {
  Object& viewport = Element(*canvasObject, {0, 0}, {100, 100});
  viewport.AddComponent<host::RectMask>();
  Object& inner = Element(viewport, {20, 20}, {60, 60});
  inner.AddComponent<host::RectMask>();
  ImageAt({50, 50}, {100, 100}, Color::Green(), &inner);
  // This one hangs from the canvas and lies beyond both masks. A clip that did not end with its
  // viewport would cut it off.
  ImageAt({120, 120}, {40, 40}, Color{0, 0, 1});
  Draw();
  EXPECT_TRUE(Near(At(70, Row(70)), kGreen)) << "inside both masks";
  EXPECT_TRUE(Near(At(90, Row(90)), kBlack)) << "outside the inner mask, inside the outer";
  EXPECT_TRUE(Near(At(130, Row(130)), kBlue)) << "an element outside any mask is not clipped";
}

// More than 50 lit pixels shows real letters, and the areas below and above the rect must hold
// none.
TEST_F(InterfaceRender, TextIsDrawnInsideItsRect) {
  TextAt({20, 300}, {160, 40}, "HHHH");
  Draw();
  EXPECT_GT(Lit(20, 300, 180, 340), 50);
  EXPECT_EQ(Lit(0, 0, 200, 300), 0);
  EXPECT_EQ(Lit(0, 340, 200, 400), 0);
}

// The letters are short for the rect, so their mean column follows the alignment. The three ranges
// do not overlap, so no alignment can pass as another, and they are wide enough not to depend on
// the font's exact widths.
TEST_F(InterfaceRender, LinesAreAlignedAcrossTheRect) {
  struct Case {
    host::TextAlignment alignment;
    float minX, maxX;
  };
  const Case cases[] = {
      {host::TextAlignment::Left, 0, 60},
      {host::TextAlignment::Center, 80, 120},
      {host::TextAlignment::Right, 140, 200},
  };
  host::Text& text = TextAt({0, 200}, {200, 40}, "II");
  for (const Case& c : cases) {
    text.alignment = c.alignment;
    Draw();
    const float x = LitCentreX();
    EXPECT_GE(x, c.minX) << static_cast<int>(c.alignment);
    EXPECT_LE(x, c.maxX) << static_cast<int>(c.alignment);
  }
}

TEST_F(InterfaceRender, LongTextWrapsBetweenWordsAndLineBreaksStack) {
  // The lines of type on the picture: bands of lit rows with dark rows between them.
  auto lines = [&] {
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < kHeight; ++y) {
      const bool lit = Lit(0, static_cast<float>(y), kWidth, static_cast<float>(y + 1)) > 0;
      // Adds one only where a lit row follows a dark one, so a band counts once however many rows
      // it has.
      bands += lit && !inBand;
      inBand = lit;
    }
    return bands;
  };
  struct Case {
    const char* text;
    // Bands of lit rows, not lines laid out: the empty line in "A\n\nB" lights nothing, so it
    // counts 2. Fifteen W's are about 350 px, wider than the rect, but hold no space to break at
    // and stay on one line.
    int lines;
  };
  // Three W's are about 70 px at 24 px type: two words fit in the 200 px rect, not three.
  const Case cases[] = {{"WWW WWW", 1}, {"WWW WWW WWW WWW", 2}, {"WWW WWW WWW WWW WWW", 3},
                        {"A\nB", 2},    {"A\n\nB", 2},          {"WWWWWWWWWWWWWWW", 1}};
  host::Text& text = TextAt({0, 100}, {200, 200}, "");
  for (const Case& c : cases) {
    text.SetText(c.text);
    Draw();
    EXPECT_EQ(lines(), c.lines) << c.text;
    // The rect starts at y = 100, so wrapped lines must not run out below it.
    EXPECT_EQ(Lit(0, 0, 200, 100), 0) << c.text;
  }
}

TEST_F(InterfaceRender, RichTextDrawsTheInlineSpriteColoursAndBold) {
  WritePng("icon.png", {kGreen});
  engine().GetSprites().Register({"icon", {1, 1}, {0.5f, 0.5f}, "icon.png"});
  host::Text& text = TextAt({0, 200}, {200, 60}, "<sprite index=1>", 32);
  // Sheet indexes count from 0, so index 1 is the icon. The entry before it makes an index that is
  // off by one miss the icon.
  text.spriteSheet = {"unused", "icon"};
  // All three channels are tested, so white letters pass neither as green nor as red.
  auto green = [](SDL_Color c) { return c.g > 200 && c.r < 60 && c.b < 60; };
  auto red = [](SDL_Color c) { return c.r > 150 && c.g < 60 && c.b < 60; };
  Draw();
  EXPECT_GT(Count(0, 200, 200, 260, green), 200) << "the icon is drawn inline";

  text.SetText("<sprite index=7>");
  Draw();
  EXPECT_EQ(Lit(0, 0, 200, 400), 0) << "an index past the sheet draws nothing";

  text.SetText("<color=red>HH</color>HH");
  Draw();
  const int redPixels = Count(0, 200, 200, 260, red);
  EXPECT_GT(redPixels, 20);
  EXPECT_GT(Count(0, 200, 200, 260, [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 20)
      << "the text's own colour after the closing tag";

  text.SetText("HHHH");
  Draw();
  // Counted from the same letters at the same size, so the weight of the strokes is all that
  // differs from the bold count below.
  const int regular = Lit(0, 200, 200, 260);
  text.SetText("<b>HHHH</b>");
  Draw();
  EXPECT_GT(Lit(0, 200, 200, 260), regular) << "bold strokes are heavier";
}

TEST_F(InterfaceRender, TextColourAndSwitchedOffCanvasHideIt) {
  host::Text& text = TextAt({0, 200}, {200, 60}, "HHHH");
  text.color = Color{1, 1, 1, 0};
  Draw();
  EXPECT_EQ(Lit(0, 0, 200, 400), 0) << "a fully faded text";
  // The colour must be back before the canvas is switched off. A text still faded would draw
  // nothing anyway, and the second check would prove nothing.
  text.color = Color::White();
  canvasObject->GetComponent<host::Canvas>()->SetEnabled(false);
  Draw();
  EXPECT_EQ(Lit(0, 0, 200, 400), 0) << "a switched-off canvas";
}

}  // namespace
