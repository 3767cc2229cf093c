// Double taps: which fingers may pair, which candidate takes a press, and the timing limits.
#include "game/input/double_tap_detector.h"

#include <vector>

#include "host/input.h"
#include "support/input_script.h"
#include "support/world.h"

namespace {

using host::Vec2;
using testing_support::InputScript;
using Tidewell::Snake::DoubleTapDetector;
using Phase = DoubleTapDetector::Phase;

// Feeds real frames of scripted touches to a list of candidates the test owns, as the input manager
// does with its own.
class DoubleTapDispatch : public testing_support::World {
 protected:
  void Play(InputScript script) { engine().GetInput().SetScript(std::move(script)); }
  void Frame() {
    Step();
    // The step comes first because the dispatch works on the touches and the clock of the current
    // frame.
    DoubleTapDetector::DispatchInput(detectors);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }
  std::vector<DoubleTapDetector> detectors;
};

TEST_F(DoubleTapDispatch, SecondTapMayComeFromAnyFingerButNeverPairsMouseWithFinger) {
  struct Case {
    int first, second;
    bool taken;
  };
  // The mouse has pointer id -1 and fingers count from 0, so only the pairs that mix the two kinds
  // are refused.
  const Case cases[] = {{0, 0, true}, {0, 3, true}, {-1, -1, true}, {-1, 0, false}, {2, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    DoubleTapDetector d(c.first, {10, 10});
    ASSERT_TRUE(d.HandleUp(c.first, {10, 10}));
    EXPECT_EQ(d.HandleDown(c.second, {10, 10}), c.taken);
    EXPECT_EQ(d.IsActivated(), c.taken);
    // An accepted press hands the candidate over to the new pointer; a refused one leaves the
    // first pointer in place.
    EXPECT_EQ(d.PointerId(), c.taken ? c.second : c.first);
  }
}

TEST_F(DoubleTapDispatch, OnlyAWaitingCandidateTakesAPressAndOnlyItsOwnFingerLiftsIt) {
  DoubleTapDetector d(4, {});
  EXPECT_FALSE(d.HandleDown(4, {})) << "still in its first tap";
  EXPECT_FALSE(d.HandleUp(5, {})) << "another finger's release";
  EXPECT_TRUE(d.HandleUp(4, {}));
  EXPECT_FALSE(d.HandleUp(4, {})) << "a waiting candidate has nothing to release";
  EXPECT_EQ(d.CurrentPhase(), Phase::Pause);
  EXPECT_TRUE(d.HandleDown(6, {}));
  EXPECT_FALSE(d.HandleUp(4, {})) << "the second tap now belongs to finger 6";
  EXPECT_FALSE(d.IsExpired());
  EXPECT_TRUE(d.HandleUp(6, {}));
  EXPECT_TRUE(d.IsExpired());
}

TEST_F(DoubleTapDispatch, ANewPressCompletesTheOldestWaitingCandidate) {
  InputScript s;
  // Fingers 0 and 1 go down on frame 1 and lift on frame 4, so two candidates wait side by side.
  // Finger 2 then presses on frame 6, far from both, which leaves age in the list and not distance
  // to decide.
  s.Hold(1, {100, 100}, 2, 0).Hold(1, {900, 900}, 2, 1).Tap(6, {500, 500}, 2);
  Play(s);
  Frames(4);
  ASSERT_EQ(detectors.size(), 2u);
  EXPECT_EQ(detectors[0].CurrentPhase(), Phase::Pause);
  EXPECT_EQ(detectors[1].CurrentPhase(), Phase::Pause);
  Frames(2);
  // Still two: the press was used up by the first candidate and did not also start a third.
  ASSERT_EQ(detectors.size(), 2u);
  EXPECT_TRUE(detectors[0].IsActivated());
  EXPECT_EQ(detectors[0].PointerId(), 2);
  EXPECT_EQ(detectors[1].CurrentPhase(), Phase::Pause);
  EXPECT_EQ(detectors[1].PointerId(), 1);
}

TEST_F(DoubleTapDispatch, AHeldSecondTapNeverExpiresByTime) {
  InputScript s;
  // The second press lands on frame 4 and lifts on frame 125, so the 4 + 120 frames below end just
  // before the lift, about 2 s into the hold.
  s.Tap(1, {10, 10}).Hold(4, {10, 10}, 120);
  Play(s);
  Frames(4);
  ASSERT_EQ(detectors.size(), 1u);
  ASSERT_TRUE(detectors[0].IsActivated());
  Frames(120);
  ASSERT_EQ(detectors.size(), 1u);
  EXPECT_GT(detectors[0].PhaseDuration(), 1.9f);
  EXPECT_TRUE(detectors[0].IsActivated());
  Frame();
  EXPECT_TRUE(detectors.empty()) << "removed in the frame its finger lifts";
}

TEST_F(DoubleTapDispatch, AnEndingTouchInTheFirstFrameOverTheLimitStillCounts) {
  // One long frame carries the tap past its limit and brings the release with it.
  InputScript s;
  s.Tap(1, {10, 10});
  Play(s);
  Frame();
  // This is frame 2, the one that carries the lift of the tap begun on frame 1.
  engine().StepWith(0.6f);
  DoubleTapDetector::DispatchInput(detectors);
  ASSERT_EQ(detectors.size(), 1u);
  EXPECT_EQ(detectors[0].CurrentPhase(), Phase::Pause);

  // Without the release in that frame the candidate is gone before the finger lifts.
  detectors.clear();
  InputScript late;
  // Script frames are absolute and the clock has already run, so the path is placed from the next
  // frame on.
  const auto f = engine().GetTime().FrameCount() + 1;
  // Two positions keep the finger down on f and f + 1, with the lift on f + 2. The long frame is f
  // + 1, so it sees the finger still held.
  late.FingerPath(f, {{10, 10}, {10, 10}});
  Play(late);
  Frame();
  engine().StepWith(0.6f);
  DoubleTapDetector::DispatchInput(detectors);
  EXPECT_TRUE(detectors.empty());
  Frame();
  EXPECT_TRUE(detectors.empty()) << "the release reaches no candidate and makes none";
}

}  // namespace
