// Frame and late ticks: the order components take their turns in, across objects and scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine.h"
#include "support/world.h"

namespace {

using Trace = std::vector<std::string>;

// Writes its tag into the trace on each frame tick, and "late:<tag>" on each late tick.
class Turn : public host::Component {
 public:
  Turn(Trace& trace, std::string tag) : trace_(&trace), tag_(std::move(tag)) {}
  void OnFrameTick() override { trace_->push_back(tag_); }
  void OnLateTick() override { trace_->push_back("late:" + tag_); }

 private:
  Trace* trace_;
  std::string tag_;
};

class TickOrder : public testing_support::World {
 protected:
  // One frame's turns.
  Trace Frame() {
    trace.clear();
    Step();
    return trace;
  }
  Trace trace;
};

// Game code leans on this: a component made earlier (an input reader in the first scene) has its turn
// before one made later (what it steers, in a level loaded on top), so the later one reads this frame's
// result rather than the last frame's.
TEST_F(TickOrder, ComponentsTakeTheirTurnsInTheOrderTheyWereAddedWhateverTheirSceneOrObject) {
  engine().RegisterScene("Later", [this](host::Scene& scene) {
    scene.CreateObject("Built").AddComponent<Turn>(trace, "later scene");
  });
  host::Object& first = engine().CreateObject("First");
  first.AddComponent<Turn>(trace, "first");
  engine().LoadSceneAsync("Later");
  Step(2);
  // Added after the later scene's component, to an object and a child made before it.
  first.AddComponent<Turn>(trace, "first, added again");
  first.CreateChild("Child").AddComponent<Turn>(trace, "child");
  Step();
  const Trace want = {"first",      "later scene",      "first, added again",      "child",
                      "late:first", "late:later scene", "late:first, added again", "late:child"};
  EXPECT_EQ(Frame(), want);

  // A component keeps its turn while disabled, and an object its components' turns while inactive.
  first.GetComponent<Turn>()->SetEnabled(false);
  first.Children().front()->SetActive(false);
  Frame();
  first.GetComponent<Turn>()->SetEnabled(true);
  first.Children().front()->SetActive(true);
  EXPECT_EQ(Frame(), want);

  // Taking one out leaves the others in their order.
  engine().Destroy(*first.GetComponents<Turn>()[1]);
  Step();
  const Trace without = {"first", "later scene", "child", "late:first", "late:later scene", "late:child"};
  EXPECT_EQ(Frame(), without);
}

}  // namespace
