// The interface: rect layout, clicks on the topmost element, touches, the pointer and canvas order.
#include <functional>
#include <string>
#include <vector>

#include "host/camera.h"
#include "host/ui_fixture.h"
#include "support/input_script.h"

namespace {

using ui_testing::UiTest;

using host::Button;
using host::Canvas;
using host::Image;
using host::Object;
using host::PixelRect;
using host::UIRect;
using host::Vec2;
using testing_support::InputScript;

// ---- layout ---------------------------------------------------------------------------------------

TEST_F(UiTest, CornersForStretchedAndPinnedRectsWithPivots) {
  // A rect spans its anchors, grown by sizeDelta and shifted by the position; the pivot decides
  // how the growth is split between the two sides. The wanted rects are in screen pixels.
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    PixelRect want;
  };
  // In the last case the anchors span x 0 to 1080, and a sizeDelta of -100 leaves a width of 980.
  // Pivot 0.5 splits the loss evenly, giving 50 to 1030. In y both anchors are 0, so the height is
  // the sizeDelta itself: 150 from the offset 30 up to 180.
  const Case cases[] = {
      {"stretched, inset 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {{20, 20}, {1060, 1900}}},
      {"stretched, shifted", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {10, -5}, {{10, -5}, {1090, 1915}}},
      {"pinned top right, pivot top right",
       {1, 1},
       {1, 1},
       {1, 1},
       {200, 100},
       {-10, -20},
       {{870, 1800}, {1070, 1900}}},
      {"pinned centre, pivot centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {0, 100},
       {{490, 1035}, {590, 1085}}},
      {"pinned centre, pivot bottom left",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {0, 0},
       {{540, 960}, {640, 1010}}},
      {"bar across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {-100, 150}, {0, 30}, {{50, 30}, {1030, 180}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& r = canvas.CreateChild(c.name).AddComponent<UIRect>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.sizeDelta = c.sizeDelta;
    r.anchoredPosition = c.position;
    const auto k = r.WorldCorners();
    EXPECT_EQ(k[0], c.want.min);                        // bottom left
    EXPECT_EQ(k[1], Vec2(c.want.min.x, c.want.max.y));  // top left
    EXPECT_EQ(k[2], c.want.max);                        // top right
    EXPECT_EQ(k[3], Vec2(c.want.max.x, c.want.min.y));  // bottom right
  }
}

TEST_F(UiTest, ChildLaysOutInItsParentAndScaleActsAboutThePivot) {
  // A panel pinned top left, a child stretched inside it with a 10 px inset.
  auto& panel = canvas.CreateChild("panel").AddComponent<UIRect>();
  // The top-left anchor lies at (0, 1920). With the pivot on that same corner and no offset, the
  // 400 x 200 panel hangs down from it to y 1720.
  panel.Pin({0, 1}, {400, 200}, {0, 0});
  panel.pivot = {0, 1};
  auto& child = panel.GetObject().CreateChild("child").AddComponent<UIRect>().Stretch(10);
  EXPECT_EQ(panel.WorldRect(), (PixelRect{{0, 1720}, {400, 1920}}));
  EXPECT_EQ(child.WorldRect(), (PixelRect{{10, 1730}, {390, 1910}}));

  // Halving the panel about its top-left pivot pulls the child along with it.
  panel.GetObject().SetLocalScale({0.5f, 0.5f, 1});
  // The pivot stays at (0, 1920) while 400 x 200 becomes 200 x 100. The child's inset shrinks with
  // it, from 10 to 5 pixels, and its 380 x 180 becomes 190 x 90.
  EXPECT_EQ(panel.WorldRect(), (PixelRect{{0, 1820}, {200, 1920}}));
  EXPECT_EQ(child.WorldRect(), (PixelRect{{5, 1825}, {195, 1915}}));
  EXPECT_TRUE(child.Contains({100, 1900}));
  // This point lay inside the child before the scaling, so Contains has to test the scaled rect.
  EXPECT_FALSE(child.Contains({300, 1800}));

  // Moving by world pixels under a scaled parent moves by world pixels.
  auto& dot = panel.GetObject().CreateChild("dot").AddComponent<UIRect>();
  dot.SetWorldPivot({100, 1850});
  EXPECT_NEAR(dot.WorldPivot().x, 100, 1e-3f);
  EXPECT_NEAR(dot.WorldPivot().y, 1850, 1e-3f);

  // The root canvas is the screen whatever its fields, and follows the screen size.
  canvas.GetComponent<UIRect>()->sizeDelta = {5, 5};
  // No frame runs between the resize and the read, so the rect has to reflect the new size at
  // once.
  engine().GetScreen().SetSize(800, 600);
  EXPECT_EQ(canvas.GetComponent<UIRect>()->WorldRect(), (PixelRect{{0, 0}, {800, 600}}));
  auto& zero = canvas.CreateChild("zero").AddComponent<UIRect>();
  zero.sizeDelta = {0, 0};
  EXPECT_FALSE(zero.Contains(zero.WorldPivot()));
}

// ---- clicks ---------------------------------------------------------------------------------------

TEST_F(UiTest, ClickGoesToTheTopmostOfOverlappingButtons) {
  // The squares span 100 to 400 and 200 to 500 on both axes, so (250, 250) lies in both and (150,
  // 150) in the first alone.
  MakeButton("below", canvas, {100, 100}, {300, 300}, clicks);
  MakeButton("above", canvas, {200, 200}, {300, 300}, clicks);  // later sibling: on top
  Click({250, 250});
  Click({150, 150});  // only the lower one is there
  Click({800, 800});  // nothing there
  EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));
}

TEST_F(UiTest, DeeperChildIsOnTopAndALabelHandsItsPressToTheButton) {
  Button& outer = MakeButton("outer", canvas, {0, 0}, {500, 500}, clicks);
  MakeButton("inner", outer.GetObject(), {100, 100}, {100, 100}, clicks);
  // A label covering the outer button's right half is a raycast target with no handler of its own.
  Element("label", outer.GetObject(), {250, 0}, {250, 500}).AddComponent<host::Text>("Play");
  // Inner spans 100 to 200, so this point is in both buttons, yet the outer one must not record a
  // click as well.
  Click({150, 150});
  // Here the label is what gets hit; its press climbs to the outer button, the nearest parent that
  // handles it.
  Click({400, 50});
  EXPECT_EQ(clicks, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(UiTest, NoClickWhenBlockedOrSwitchedOff) {
  struct Case {
    const char* name;
    // Runs after both buttons exist and before the click, so a case can change either button or,
    // through the captured fixture, the canvas.
    std::function<void(Button& top, Button& under)> setup;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"not interactable: takes the press, does nothing, hides the one below",
       [](Button& top, Button&) { top.SetInteractable(false); },
       {}},
      {"button component disabled: the image still blocks",
       [](Button& top, Button&) { top.SetEnabled(false); },
       {}},
      {"not a raycast target: the press goes through",
       [](Button& top, Button&) { top.GetObject().GetComponent<Image>()->raycastTarget = false; },
       {"under"}},
      {"object inactive", [](Button& top, Button&) { top.GetObject().SetActive(false); }, {"under"}},
      {"canvas component off",
       [this](Button&, Button&) { canvas.GetComponent<Canvas>()->SetEnabled(false); },
       {}},
      {"canvas object off", [this](Button&, Button&) { canvas.SetActive(false); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& holder = canvas.CreateChild("holder");
    // The holder fills the canvas, so the buttons' offsets are screen pixels, and destroying it
    // takes both buttons along.
    holder.AddComponent<UIRect>().Stretch();
    Button& under = MakeButton("under", holder, {0, 0}, {200, 200}, clicks);
    Button& top = MakeButton("top", holder, {0, 0}, {200, 200}, clicks);
    c.setup(top, under);
    clicks.clear();
    Click({100, 100});
    EXPECT_EQ(clicks, c.want);
    // The canvas is shared by the cases and the last two switch it off; unless it is switched on
    // again, a case added after them would see no clicks.
    canvas.SetActive(true);
    canvas.GetComponent<Canvas>()->SetEnabled(true);
    holder.Destroy();
    Step();
  }
}

TEST_F(UiTest, PressOnOneAndReleaseOnAnotherClicksNeither) {
  MakeButton("a", canvas, {0, 0}, {100, 100}, clicks);
  MakeButton("b", canvas, {500, 0}, {100, 100}, clicks);
  // The press lands on a, the path crosses open canvas, and the release lands on b. The finger
  // then goes the other way, straight from b to a.
  Gesture([](InputScript& s, std::int64_t f) { s.MousePath(f, {{50, 50}, {300, 50}, {550, 50}}); });
  Gesture([](InputScript& s, std::int64_t f) { s.FingerPath(f, {{550, 50}, {50, 50}}); });
  EXPECT_TRUE(clicks.empty());
  // Leaving and coming back before the release is still a click.
  Gesture([](InputScript& s, std::int64_t f) { s.MousePath(f, {{50, 50}, {300, 50}, {50, 50}}); });
  EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

TEST_F(UiTest, TouchesClickAndStayInTheTouchList) {
  MakeButton("a", canvas, {0, 0}, {100, 100}, clicks);
  host::Interface& ui = engine().GetInterface();
  // Two fingers at once, one on the button and one on the open field.
  InputScript s;
  // The script is set by hand and not through Gesture, which would run to the last frame, while
  // the checks here look between frames. Both fingers start on the next one.
  s.Tap(Next(), {50, 50}, 0).Hold(Next(), {700, 700}, 2, 1);
  engine().GetInput().SetScript(s);
  Step();
  EXPECT_EQ(engine().GetInput().TouchCount(), 2);
  EXPECT_TRUE(ui.PressStartedOnElement(0));
  EXPECT_FALSE(ui.PressStartedOnElement(1));
  EXPECT_TRUE(ui.TouchOverElement(0));
  EXPECT_FALSE(ui.TouchOverElement(1));
  Step();
  // Released this frame: clicked, the touch still listed, and still known to have begun on the interface.
  EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
  ASSERT_NE(engine().GetInput().FindTouch(0), nullptr);
  EXPECT_EQ(engine().GetInput().FindTouch(0)->phase, host::TouchPhase::Ended);
  EXPECT_TRUE(ui.PressStartedOnElement(0));
  Step();
  EXPECT_FALSE(ui.PressStartedOnElement(0));
}

TEST_F(UiTest, TheMouseListedAsATouchTooIsRoutedOnceAsThePointer) {
  struct Counter : host::PointerReceiver {
    int downs = 0, ups = 0, clicks = 0;
    void OnPointerDown(Vec2) override { ++downs; }
    void OnPointerUp(Vec2) override { ++ups; }
    void OnPointerClick(Vec2) override { ++clicks; }
  };
  auto& counter = Element("pad", canvas, {0, 0}, {100, 100}).AddComponent<Counter>();
  // The platform reports the mouse both ways, so the game's touch readers can steer with it.
  Gesture([](InputScript& s, std::int64_t f) {
    s.Click(f, {50, 50});
    // The same press enters a second time under the mouse's finger id; if both were routed, the
    // counts would read 2.
    s.Tap(f, {50, 50}, host::Interface::kMouse);
  });
  EXPECT_EQ(counter.downs, 1);
  EXPECT_EQ(counter.ups, 1);
  EXPECT_EQ(counter.clicks, 1);
}

TEST_F(UiTest, PointerOverElementFollowsTheMouse) {
  // A plain image with no handler is enough to count as an element; it covers x 0 to 100, and no
  // mouse button is pressed.
  Element("panel", canvas, {0, 0}, {100, 100});
  host::Interface& ui = engine().GetInterface();
  Gesture([](InputScript& s, std::int64_t f) { s.MoveMouse(f, {50, 50}); });
  EXPECT_TRUE(ui.PointerOverElement());
  Gesture([](InputScript& s, std::int64_t f) { s.MoveMouse(f, {150, 50}); });
  EXPECT_FALSE(ui.PointerOverElement());
}

TEST_F(UiTest, HigherSortOrderCanvasIsOnTopWhateverTheHierarchy) {
  Object& popup = MakeCanvas("popup");
  popup.GetComponent<Canvas>()->sortOrder = 5;
  MakeButton("popup button", popup, {0, 0}, {100, 100}, clicks);
  // The popup was made later and would be on top by hierarchy, so order 10 against 5 has to
  // decide; raising the popup to 20 between the clicks then turns the result around.
  canvas.GetComponent<Canvas>()->sortOrder = 10;
  MakeButton("hud button", canvas, {0, 0}, {100, 100}, clicks);
  Click({50, 50});
  popup.GetComponent<Canvas>()->sortOrder = 20;
  Click({50, 50});
  EXPECT_EQ(clicks, (std::vector<std::string>{"hud button", "popup button"}));
}

TEST_F(UiTest, ButtonDestroyedByItsOwnClickIsSafe) {
  Button& b = MakeButton("once", canvas, {0, 0}, {100, 100}, clicks);
  // MakeButton has already added the recording listener, so the button goes while its own click is
  // still being handled; the second click must find nothing.
  b.onClick.AddListener([&b] { b.GetObject().Destroy(); });
  Click({50, 50});
  Click({50, 50});
  EXPECT_EQ(clicks, (std::vector<std::string>{"once"}));
  // From code: only while interactable and active.
  Button& c = MakeButton("code", canvas, {0, 0}, {10, 10}, clicks);
  c.SetInteractable(false);
  // Three calls, one entry: the refused ones must neither record now nor be made up for once the
  // button is back on.
  c.Click();
  c.SetInteractable(true);
  c.GetObject().SetActive(false);
  c.Click();
  c.GetObject().SetActive(true);
  c.Click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"once", "code"}));
}

}  // namespace
