// Interface controls: toggles and groups, drags, scroll views and text input.
#include <string>
#include <vector>

#include "host/ui_fixture.h"
#include "support/input_script.h"

namespace {

using host::DragReceiver;
using host::Object;
using host::ScrollView;
using host::TextInput;
using host::Toggle;
using host::ToggleGroup;
using host::UIRect;
using host::Vec2;
using testing_support::InputScript;
using ui_testing::UiTest;
using Log = std::vector<std::string>;

std::string At(const char* what, Vec2 p) {
  return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
         std::to_string(static_cast<int>(p.y));
}

// ---- toggles --------------------------------------------------------------------------------------

class ToggleTest : public UiTest {
 protected:
  Toggle& MakeToggle(const char* name, Vec2 at, ToggleGroup* group) {
    auto& t = Element(name, canvas, at, {100, 100}).AddComponent<Toggle>();
    t.onValueChanged.AddListener(
        [this, name](bool on) { events.push_back(std::string(name) + (on ? ":on" : ":off")); });
    t.SetGroup(group);
    return t;
  }
  Log Take() { return std::exchange(events, {}); }
  Log events;
};

TEST_F(ToggleTest, GroupIsExclusiveAndReportsExactlyTheChangedToggles) {
  auto& group = canvas.AddComponent<ToggleGroup>();
  Toggle& a = MakeToggle("a", {0, 0}, &group);
  Toggle& b = MakeToggle("b", {200, 0}, &group);
  Toggle& c = MakeToggle("c", {400, 0}, &group);
  a.SetIsOn(true);
  EXPECT_EQ(Take(), (Log{"a:on"}));

  Click({250, 50});
  EXPECT_EQ(Take(), (Log{"a:off", "b:on"}));
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&b}));

  // Without switch-off the toggle that is on stays on, by click or by code, and says nothing.
  Click({250, 50});
  b.SetIsOn(false);
  EXPECT_EQ(Take(), Log{});
  EXPECT_TRUE(b.IsOn());

  c.SetIsOn(true);
  EXPECT_EQ(Take(), (Log{"b:off", "c:on"}));

  group.allowSwitchOff = true;
  Click({450, 50});
  EXPECT_EQ(Take(), (Log{"c:off"}));
  EXPECT_FALSE(group.AnyTogglesOn());

  // A toggle that joins while on takes over the group.
  a.SetIsOn(true);
  Toggle& d = MakeToggle("d", {600, 0}, nullptr);
  d.SetIsOn(true);
  Take();
  d.SetGroup(&group);
  EXPECT_EQ(Take(), (Log{"a:off"}));
  group.SetAllTogglesOff();
  EXPECT_EQ(Take(), (Log{"d:off"}));
}

TEST_F(ToggleTest, LooseToggleFlipsOnClickOnlyWhenInteractable) {
  Toggle& t = MakeToggle("t", {0, 0}, nullptr);
  Click({50, 50});
  Click({50, 50});
  t.SetIsOn(false);  // already off: no event
  t.SetInteractable(false);
  Click({50, 50});
  EXPECT_EQ(Take(), (Log{"t:on", "t:off"}));
  t.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t.IsOn());
  EXPECT_EQ(Take(), Log{});
}

TEST_F(ToggleTest, DestroyedMemberLeavesTheGroup) {
  auto& group = canvas.AddComponent<ToggleGroup>();
  Toggle& a = MakeToggle("a", {0, 0}, &group);
  Toggle& b = MakeToggle("b", {200, 0}, &group);
  b.SetIsOn(true);
  b.GetObject().Destroy();
  Step();
  EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{&a}));
  a.SetIsOn(true);
  EXPECT_EQ(Take(), (Log{"b:on", "a:on"}));
}

// ---- drags ----------------------------------------------------------------------------------------

struct DragLog : DragReceiver {
  Log* log = nullptr;
  void OnDragBegin(Vec2 p) override { log->push_back(At("begin", p)); }
  void OnDrag(Vec2 p) override { log->push_back(At("drag", p)); }
  void OnDragEnd(Vec2 p) override { log->push_back(At("end", p)); }
};

class DragTest : public UiTest {
 protected:
  DragTest() {
    pad = &Element("pad", canvas, {0, 0}, {500, 500});
    pad->AddComponent<DragLog>().log = &drags;
  }
  Object* pad;
  Log drags;
};

TEST_F(DragTest, DragIsDeliveredBeginDragEndWithPositions) {
  // Steps of 20 px; the drag begins on the first move past the 10 px threshold.
  Gesture([](InputScript& s, std::int64_t f) { s.MouseDrag({100, 100}, {100, 160}, f, 3); });
  const Log want{"begin 100,120", "drag 100,120", "drag 100,140", "drag 100,160", "end 100,160"};
  EXPECT_EQ(drags, want);
  drags.clear();
  // A finger drives it the same way.
  Gesture([](InputScript& s, std::int64_t f) { s.Drag({100, 100}, {100, 160}, f, 3, 4); });
  EXPECT_EQ(drags, want);
}

TEST_F(DragTest, NoDragUnderTheThresholdOrFromOutside) {
  Gesture([](InputScript& s, std::int64_t f) { s.MouseDrag({100, 100}, {108, 100}, f, 2); });
  // Begun off the pad, then moved across it.
  Gesture([](InputScript& s, std::int64_t f) { s.Drag({900, 100}, {100, 100}, f, 4); });
  EXPECT_EQ(drags, Log{});
  // A still frame in the middle of a drag sends nothing for it.
  Gesture([](InputScript& s, std::int64_t f) { s.FingerPath(f, {{100, 100}, {130, 100}, {130, 100}}); });
  EXPECT_EQ(drags, (Log{"begin 130,100", "drag 130,100", "end 130,100"}));
}

TEST_F(DragTest, DragOfTheParentCancelsTheButtonPressButAJiggleStillClicks) {
  MakeButton("row", *pad, {0, 0}, {500, 100}, clicks);
  Gesture([](InputScript& s, std::int64_t f) { s.Drag({100, 50}, {100, 90}, f, 2); });
  EXPECT_EQ(clicks, (std::vector<std::string>{}));
  EXPECT_EQ(drags.size(), 4u);
  Gesture([](InputScript& s, std::int64_t f) { s.Drag({100, 50}, {105, 50}, f, 2); });
  EXPECT_EQ(clicks, (std::vector<std::string>{"row"}));
}

TEST_F(DragTest, ReceiverDestroyedMidDragGetsNothingMore) {
  InputScript s;
  s.Drag({100, 100}, {100, 200}, Next(), 4);
  engine().GetInput().SetScript(s);
  Step(3);
  EXPECT_EQ(drags.size(), 3u);
  pad->Destroy();
  Step(4);
  EXPECT_EQ(drags.size(), 3u);
}

// ---- scroll view ----------------------------------------------------------------------------------

// A 400 x 400 viewport at (100, 100) over a column 1000 px tall hung from its top edge, with a row button
// at the very bottom of the column.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    Object& view = Element("view", canvas, {100, 100}, {400, 400});
    view.AddComponent<host::RectMask>();
    scroll = &view.AddComponent<ScrollView>();
    Object& column = view.CreateChild("content");
    content = &column.AddComponent<UIRect>();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    scroll->content = content;
    MakeButton("bottom row", column, {0, 0}, {400, 100}, clicks);
    scroll->horizontal = false;
  }
  float ContentBottom() const { return content->WorldRect().min.y; }
  ScrollView* scroll;
  UIRect* content;
};

TEST_F(ScrollTest, DragMovesTheContentWithinItsBounds) {
  scroll->inertia = false;
  std::vector<Vec2> reported;
  scroll->onValueChanged.AddListener([&](Vec2 n) { reported.push_back(n); });
  EXPECT_FLOAT_EQ(ContentBottom(), -500);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);  // the top end shows

  // Up 200 in steps of 50, sideways too: the first step is spent reaching the drag threshold, and the
  // list does not scroll sideways.
  Gesture([](InputScript& s, std::int64_t f) { s.Drag({300, 200}, {340, 400}, f, 4); });
  EXPECT_FLOAT_EQ(ContentBottom(), -500 + 150);
  EXPECT_FLOAT_EQ(content->WorldRect().min.x, 100);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.75f);
  ASSERT_FALSE(reported.empty());
  EXPECT_FLOAT_EQ(reported.back().y, 0.75f);

  // Far past the end: the bottom of the column stops at the bottom of the view.
  Gesture([](InputScript& s, std::int64_t f) { s.Drag({300, 120}, {300, 1500}, f, 4); });
  EXPECT_FLOAT_EQ(ContentBottom(), 100);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);

  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(ContentBottom(), 100 - 300);
}

TEST_F(ScrollTest, RowsOutsideTheViewportCannotBePressed) {
  // A row that hangs 50 px out of the bottom of the view, on screen: only its part inside takes presses.
  MakeButton("low row", content->GetObject(), {0, 550}, {400, 100}, clicks);
  Click({300, 75});
  EXPECT_EQ(clicks, (std::vector<std::string>{}));
  Click({300, 125});
  EXPECT_EQ(clicks, (std::vector<std::string>{"low row"}));
  clicks.clear();
  scroll->SetNormalizedPosition({0, 0});
  Click({300, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"bottom row"}));
  // A drag that starts on the row scrolls the list instead of pressing the row.
  Gesture([](InputScript& s, std::int64_t f) { s.Drag({300, 150}, {300, 0}, f, 3); });
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_LT(ContentBottom(), 100);
}

TEST_F(ScrollTest, ReleaseGlidesOnUntilStopped) {
  Gesture([](InputScript& s, std::int64_t f) { s.Drag({300, 100}, {300, 300}, f, 4); });
  const float released = ContentBottom();
  EXPECT_GT(scroll->Velocity().y, 0);
  Step(3);
  const float glided = ContentBottom();
  EXPECT_GT(glided, released);
  scroll->StopMovement();
  Step(3);
  EXPECT_FLOAT_EQ(ContentBottom(), glided);
  // Left alone, a glide slows to rest, or stops at the end.
  Gesture([](InputScript& s, std::int64_t f) { s.Drag({300, 100}, {300, 300}, f, 4); });
  Step(600);
  EXPECT_EQ(scroll->Velocity(), Vec2{});
  EXPECT_LE(ContentBottom(), 100);
}

TEST_F(ScrollTest, ATapOnAGlidingListStopsItAndPressesTheRowUnderTheFinger) {
  static const char* const kRows[] = {"row 1", "row 2", "row 3", "row 4", "row 5",
                                      "row 6", "row 7", "row 8", "row 9"};
  for (int i = 0; i < 9; ++i)
    MakeButton(kRows[i], content->GetObject(), {0, 100.0f * (i + 1)}, {400, 100}, clicks);
  Gesture([](InputScript& s, std::int64_t f) { s.Drag({300, 100}, {300, 300}, f, 4); });
  ASSERT_GT(scroll->Velocity().y, 0);
  // A tap held as long as a finger's tap takes, while the list would still be gliding.
  Gesture([](InputScript& s, std::int64_t f) { s.Hold(f, {300, 300}, 6); });
  EXPECT_EQ(scroll->Velocity(), Vec2{});
  const float stopped = ContentBottom();
  Step(3);
  EXPECT_FLOAT_EQ(ContentBottom(), stopped);
  // The row now under the finger is the one it went down on, and it was pressed.
  const int row = static_cast<int>((300 - stopped) / 100);
  ASSERT_GE(row, 1);
  EXPECT_EQ(clicks, (std::vector<std::string>{kRows[row - 1]}));
}

// ---- text input -----------------------------------------------------------------------------------

TEST_F(UiTest, TextInputFocusesOnClickAndTakesThePlatformText) {
  auto& field = Element("name", canvas, {0, 0}, {400, 100}).AddComponent<TextInput>();
  auto& label = field.GetObject().CreateChild("label").AddComponent<host::Text>();
  field.textComponent = label;
  field.characterLimit = 4;
  Log events;
  field.onValueChanged.AddListener([&](const std::string& s) { events.push_back("changed " + s); });
  field.onEndEdit.AddListener([&](const std::string& s) { events.push_back("ended " + s); });
  host::Interface& ui = engine().GetInterface();

  Click({50, 50});
  EXPECT_TRUE(field.IsFocused());
  EXPECT_EQ(ui.FocusedInput(), &field);
  // "é" is two bytes and one character: the limit counts characters.
  field.SetTextFromPlatform("h\xC3\xA9llo!", false);
  field.SetTextFromPlatform("h\xC3\xA9llo", true);
  EXPECT_EQ(events, (Log{"changed h\xC3\xA9ll", "ended h\xC3\xA9ll"}));
  EXPECT_EQ(label.GetText(), "h\xC3\xA9ll");
  EXPECT_EQ(ui.FocusedInput(), nullptr);

  // Pressing elsewhere ends the edit as well.
  events.clear();
  Click({50, 50});
  Click({800, 800});
  EXPECT_EQ(events, (Log{"ended h\xC3\xA9ll"}));
  EXPECT_FALSE(field.IsFocused());
}

}  // namespace
