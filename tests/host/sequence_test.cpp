// Sequences: waits, game and unscaled time, awaiting and stopping, and what ends them with their owner.
#include <functional>
#include <string>
#include <vector>

#include "support/world.h"

namespace {

using host::Component;
using host::Object;
using host::Sequence;

// Runs whatever sequence a test hands it and notes the frame of every step it reaches.
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  void Note(const std::string& what) { steps.push_back(what + "@" + std::to_string(GetTime().FrameCount())); }
};

// Counts live instances, so a test can see that a stopped sequence's locals were destroyed.
struct Guard {
  int* live;
  explicit Guard(int* l) : live(l) { ++*live; }
  ~Guard() { --*live; }
};

class Sequences : public testing_support::World {
 protected:
  Runner& runner = engine().CreateObject("runner").AddComponent<Runner>();
  int live = 0;  // Guards alive; a member so sequences still running at teardown find it
};

Sequence OneOfEach(Runner& r, host::Engine& e, bool& flag) {
  r.Note("start");
  co_await host::NextFrame();
  r.Note("frame");
  co_await host::WaitSeconds(0.5f);
  r.Note("seconds");
  co_await host::WaitSecondsUnscaled(0.25f);
  r.Note("unscaled");
  co_await host::WaitUntil([&] { return flag; });
  r.Note("until");
  co_await host::WaitWhile([&] { return flag; });
  r.Note("while");
  (void)e;
}

TEST_F(Sequences, EveryWaitResumesOnTheFrameItEnds) {
  bool flag = false;
  runner.StartSequence(OneOfEach(runner, engine(), flag));
  // Starting runs to the first wait at once (frame 0: before any frame).
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"start@0"}));
  Step(1);   // frame 1
  Step(30);  // frames 2..31: 0.5 s of game time reached on frame 31
  Step(15);  // 0.25 s unscaled: frame 46
  Step(5);
  flag = true;
  Step(1);  // frame 52
  flag = false;
  Step(1);  // frame 53
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"start@0", "frame@1", "seconds@31", "unscaled@46",
                                                    "until@52", "while@53"}));
}

Sequence WaitGame(Runner& r, float s) {
  co_await host::WaitSeconds(s);
  r.Note("game");
}
Sequence WaitReal(Runner& r, float s) {
  co_await host::WaitSecondsUnscaled(s);
  r.Note("real");
}

TEST_F(Sequences, GameTimeStandsStillAtScaleZeroUnscaledRunsOn) {
  engine().GetTime().SetTimeScale(0);
  runner.StartSequence(WaitGame(runner, 0.1f));
  runner.StartSequence(WaitReal(runner, 0.1f));
  Step(120);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"real@6"}));
  engine().GetTime().SetTimeScale(1);
  Step(6);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"real@6", "game@126"}));
}

Sequence Child(Runner& r) {
  r.Note("child");
  co_await host::NextFrame();
  co_await host::NextFrame();
  r.Note("child-end");
}
Sequence Instant(Runner& r) {
  r.Note("instant");
  co_return;
}
Sequence Parent(Runner& r) {
  co_await Instant(r);  // ends before any wait: the parent goes on in the same frame
  r.Note("after-instant");
  co_await Child(r);
  r.Note("after-child");
}

TEST_F(Sequences, AwaitingASequenceResumesWhenItEnds) {
  runner.StartSequence(Parent(runner));
  Step(3);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"instant@0", "after-instant@0", "child@0", "child-end@2",
                                                    "after-child@2"}));
}

Sequence WaitOn(Runner& r, host::SequenceHandle h) {
  co_await host::WaitFor(h);
  r.Note("other-ended");
}

TEST_F(Sequences, WaitForAnotherSequenceAndStopIt) {
  auto longOne = runner.StartSequence(WaitGame(runner, 100));
  runner.StartSequence(WaitOn(runner, longOne));
  Step(3);
  EXPECT_TRUE(longOne.IsRunning());
  runner.StopSequence(longOne);
  EXPECT_FALSE(longOne.IsRunning());
  Step(1);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"other-ended@4"}));
}

Sequence Guarded(Runner& r, int* live) {
  Guard g(live);
  while (true) {
    co_await host::NextFrame();
    r.Note("tick");
  }
}

TEST_F(Sequences, DeactivatingTheOwnerEndsItsSequencesForGood) {
  auto h = runner.StartSequence(Guarded(runner, &live));
  Step(2);
  EXPECT_EQ(live, 1);
  runner.GetObject().SetActive(false);
  EXPECT_EQ(live, 0) << "the frame must be destroyed, running its locals' destructors";
  EXPECT_FALSE(h.IsRunning());
  runner.GetObject().SetActive(true);
  Step(3);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"tick@1", "tick@2"}));
}

TEST_F(Sequences, DisablingOnlyTheComponentKeepsItsSequences) {
  runner.StartSequence(Guarded(runner, &live));
  runner.SetEnabled(false);
  Step(2);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"tick@1", "tick@2"}));
  EXPECT_EQ(live, 1);
}

Sequence Watcher(Runner& r, host::Ref<Object> watched) {
  auto alive = [watched] { return static_cast<bool>(watched); };
  co_await host::WaitWhile(alive);
  r.Note("gone");
}

TEST_F(Sequences, ALongLivedSequenceOutlivesTheObjectsItWatches) {
  Object& temp = engine().CreateObject("temp");
  runner.StartSequence(Watcher(runner, host::Ref<Object>(temp)));
  Step(2);
  temp.Destroy();
  Step(1);  // destroyed at the end of frame 3
  Step(1);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"gone@4"}));
}

Sequence SelfDeactivating(Runner& r, int* live) {
  Guard g(live);
  co_await host::NextFrame();
  r.GetObject().SetActive(false);  // the running frame must survive until it suspends
  r.Note("after-deactivate");
  co_await host::NextFrame();
  r.Note("never");
}

TEST_F(Sequences, ASequenceThatDeactivatesItsOwnerEndsAtItsNextWait) {
  runner.StartSequence(SelfDeactivating(runner, &live));
  Step(3);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"after-deactivate@1"}));
  EXPECT_EQ(live, 0);
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsRefused) {
  runner.GetObject().SetActive(false);
  auto h = runner.StartSequence(Guarded(runner, &live));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(live, 0);
  EXPECT_EQ(log().Count(host::Log::Level::Error, "StartSequence refused"), 1);
}

}  // namespace
