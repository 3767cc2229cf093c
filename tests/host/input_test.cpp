// Engine input: scripted touches frame by frame, mouse button edges, and touches out of range.
#include "host/input.h"

#include <vector>

#include "support/input_script.h"
#include "support/world.h"

namespace {

using host::FrameInput;
using host::Input;
using host::Touch;
using host::TouchPhase;
using host::Vec2;
using testing_support::InputScript;

class InputTest : public testing_support::World {
 protected:
  Input& input() { return engine().GetInput(); }
};

// A copy of one frame's input, kept because the next Step replaces it.
struct Seen {
  int count;
  TouchPhase phase;
  Vec2 position, delta;
};

TEST_F(InputTest, ScriptedDragGoesBeganMovedEndedOnItsFrames) {
  InputScript script;
  // Lands on frame 2 and covers 300 pixels in 3 moves, 100 a frame on frames 3 to 5, then lifts on
  // frame 6 where it stopped, with no delta.
  script.Drag({100, 100}, {100, 400}, 2, 3);
  input().SetScript(script);
  std::vector<Seen> seen;
  for (int frame = 1; frame <= 7; ++frame) {
    Step();
    // GetTouch logs an error when there is no touch, so an empty frame records a default one
    // instead.
    const Touch t = input().TouchCount() ? input().GetTouch(0) : Touch{};
    seen.push_back({input().TouchCount(), t.phase, t.position, t.deltaPosition});
  }
  const std::vector<Seen> want = {
      {0, TouchPhase::Began, {}, {}},
      {1, TouchPhase::Began, {100, 100}, {}},
      {1, TouchPhase::Moved, {100, 200}, {0, 100}},
      {1, TouchPhase::Moved, {100, 300}, {0, 100}},
      {1, TouchPhase::Moved, {100, 400}, {0, 100}},
      {1, TouchPhase::Ended, {100, 400}, {}},
      {0, TouchPhase::Began, {}, {}},
  };
  // Fatal on a length mismatch, since the loop indexes both vectors with i.
  ASSERT_EQ(seen.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(seen[i].count, want[i].count);
    if (!want[i].count) continue;
    EXPECT_EQ(seen[i].phase, want[i].phase);
    EXPECT_EQ(seen[i].position, want[i].position);
    EXPECT_EQ(seen[i].delta, want[i].delta);
  }
}

TEST_F(InputTest, FingerThatStaysPutIsStationaryAndFingersAreKeptApart) {
  InputScript script;
  // Finger 0 follows one point a frame from frame 1 and lifts on frame 4. Finger 1 lands on frame
  // 2, rests on frame 3 and lifts on frame 4 too.
  script.FingerPath(1, {{10, 10}, {10, 10}, {30, 10}}, 0).Hold(2, {500, 500}, 1, 1);
  input().SetScript(script);
  auto phases = [&] {
    std::vector<std::pair<int, TouchPhase>> out;
    for (const Touch& t : input().Touches())
      out.emplace_back(t.fingerId, t.phase);
    return out;
  };
  using P = std::vector<std::pair<int, TouchPhase>>;
  Step();
  EXPECT_EQ(phases(), (P{{0, TouchPhase::Began}}));
  Step();
  EXPECT_EQ(phases(), (P{{0, TouchPhase::Stationary}, {1, TouchPhase::Began}}));
  Step();
  EXPECT_EQ(phases(), (P{{0, TouchPhase::Moved}, {1, TouchPhase::Stationary}}));
  // Fatal, because the next line dereferences the result. The delta there is 30 - 10 = 20,
  // measured from the frame before.
  ASSERT_NE(input().FindTouch(0), nullptr);
  EXPECT_EQ(input().FindTouch(0)->deltaPosition, Vec2(20, 0));
  Step();
  EXPECT_EQ(phases(), (P{{0, TouchPhase::Ended}, {1, TouchPhase::Ended}}));
  EXPECT_EQ(input().FindTouch(2), nullptr);
}

TEST_F(InputTest, QueuedFrameIsVisibleForTheWholeFrameOnly) {
  // What each hook of the frame sees: the input must not change between tick and late tick.
  struct Probe : host::Component {
    std::vector<int> ticks, lates;
    void OnFrameTick() override { ticks.push_back(GetEngine().GetInput().TouchCount()); }
    void OnLateTick() override { lates.push_back(GetEngine().GetInput().TouchCount()); }
  };
  auto& probe = engine().CreateObject("probe").AddComponent<Probe>();
  FrameInput f;
  f.touches.push_back({3, TouchPhase::Began, {5, 6}, {}});
  f.pointerPosition = Vec2{40, 50};
  f.pointerDown = true;
  input().Queue(f);
  EXPECT_EQ(input().TouchCount(), 0);  // not before the frame begins
  Step();
  EXPECT_TRUE(input().PointerPressedThisFrame());
  Step();
  EXPECT_EQ(probe.ticks, (std::vector<int>{1, 0}));
  EXPECT_EQ(probe.lates, probe.ticks);
  // Nothing queued: no touches, no edges, but the pointer stays where it was and stays held.
  EXPECT_FALSE(input().PointerPressedThisFrame());
  EXPECT_TRUE(input().PointerHeld());
  EXPECT_EQ(input().PointerPosition(), Vec2(40, 50));
  // With no touch left this answers with the pointer's position, not with (5, 6) where the queued
  // touch was.
  EXPECT_EQ(input().LastTouchPosition(), Vec2(40, 50));
}

TEST_F(InputTest, MouseButtonEdgesAndHeldState) {
  InputScript script;
  // Pressed on frame 1, moved 30 / 3 = 10 pixels a frame on frames 2 to 4, released on frame 5.
  script.MouseDrag({0, 0}, {30, 0}, 1, 3).Key(2, "space");
  input().SetScript(script);
  struct Frame {
    bool pressed, held, released;
    float x;
  };
  // The button counts as held on the frame it goes down but not on the frame it comes up, and the
  // position stays at 30 after the release.
  const Frame want[] = {{true, true, false, 0},   {false, true, false, 10}, {false, true, false, 20},
                        {false, true, false, 30}, {false, false, true, 30}, {false, false, false, 30}};
  int frame = 1;
  for (const Frame& w : want) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    Step();
    EXPECT_EQ(input().PointerPressedThisFrame(), w.pressed);
    EXPECT_EQ(input().PointerHeld(), w.held);
    EXPECT_EQ(input().PointerReleasedThisFrame(), w.released);
    EXPECT_FLOAT_EQ(input().PointerPosition().x, w.x);
    EXPECT_EQ(input().KeyPressed("space"), frame == 2);
    EXPECT_FALSE(input().KeyPressed("escape"));
    ++frame;
  }
}

TEST_F(InputTest, BothEdgesInOneFrame) {
  FrameInput click;
  // The button is up at the start, so the two edges read as down then up and it ends the frame not
  // held.
  click.pointerDown = click.pointerUp = true;
  input().Queue(click);
  Step();
  EXPECT_TRUE(input().PointerPressedThisFrame());
  EXPECT_TRUE(input().PointerReleasedThisFrame());
  EXPECT_FALSE(input().PointerHeld());

  FrameInput down;
  down.pointerDown = true;
  input().Queue(down);
  input().Queue(click);  // while held: up and down again
  // Two steps, one for each queued frame. In the second the button starts held, so the same two
  // edges read as up then down and it ends held.
  Step(2);
  EXPECT_TRUE(input().PointerHeld());
}

TEST_F(InputTest, ScriptJoinsWhatWasQueuedForTheSameFrame) {
  InputScript script;
  script.Tap(1, {7, 8}, 2).Wheel(1, -0.5f, {20, 30});
  input().SetScript(script);
  FrameInput f;
  f.touches.push_back({0, TouchPhase::Began, {1, 1}, {}});
  f.keys.push_back("escape");
  f.wheel = 2;
  input().Queue(f);
  Step();
  EXPECT_EQ(input().TouchCount(), 2);
  EXPECT_TRUE(input().KeyPressed("escape"));
  // The scripted touch answers here, not the queued one at (1, 1).
  EXPECT_EQ(input().LastTouchPosition(), Vec2(7, 8));
  // 2 from the queue and -0.5 from the script.
  EXPECT_FLOAT_EQ(input().Wheel(), 1.5f) << "the turns of one frame add up";
  EXPECT_EQ(input().PointerPosition(), Vec2(20, 30));
  Step();
  EXPECT_EQ(input().Wheel(), 0) << "a turn is seen in its own frame only";
}

TEST_F(InputTest, TouchOutOfRangeIsAnErrorNotGarbage) {
  EXPECT_EQ(input().LastTouchPosition(), Vec2(540, 960));  // the screen centre until a touch
  Step();
  // An index out of range still yields a touch, in phase Ended, so a caller that ignores the log
  // does not take it for a new finger.
  const Touch& t = input().GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(log().Count(host::Log::Level::Error, "GetTouch(0) out of range"), 1);
  input().GetTouch(-1);
  // Count matches part of a message, so this covers both the error for 0 and the one for -1.
  EXPECT_EQ(log().Count(host::Log::Level::Error, "out of range"), 2);
}

}  // namespace
