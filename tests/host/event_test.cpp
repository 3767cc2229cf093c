// Events whose listeners change the event while it runs: its owner destroyed, listeners added or
// removed, the event invoked again from inside. Run under ASan, a listener that frees what the loop still
// reads fails here.
#include "host/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/scene.h"
#include "host/ui_controls.h"
#include "support/world.h"

namespace {

// What owns an event in the game: a button, an ad, a level record. Listeners may end it.
struct Owner {
  host::Event<int> changed;
};

struct Listeners {
  std::unique_ptr<Owner> owner = std::make_unique<Owner>();
  std::vector<std::string> calls;
  host::Event<int>::Id victim = 0;

  host::Event<int>& Ev() { return owner->changed; }
  host::Event<int>::Id Add(const std::string& name, std::function<void(int)> then = {}) {
    return Ev().AddListener([this, name, then](int v) {
      calls.push_back(name + std::to_string(v));
      if (then) then(v);
    });
  }
  // Each invocation through a fresh handle: the owner may be gone after the first.
  void InvokeTwice() {
    for (int round = 1; round <= 2 && owner; ++round) {
      host::Event<int>& ev = Ev();
      ev.Invoke(round);
    }
  }
};

struct Case {
  const char* name;
  void (*install)(Listeners&);
  std::vector<std::string> calls;
};

const Case kCases[] = {
    {"the owner destroyed by a listener: none after it runs",
     [](Listeners& l) {
       l.Add("a");
       l.Add("b", [&l](int) { l.owner.reset(); });
       l.Add("c");
     },
     {"a1", "b1"}},
    {"a listener added: it runs from the next invocation, however many are added",
     [](Listeners& l) {
       l.Add("a", [&l](int v) {
         // Enough to move the list in memory while it is being walked.
         for (int i = 0; i < 64 && v == 1; ++i)
           l.Ev().AddListener([](int) {});
         if (v == 1) l.Add("late");
       });
       l.Add("b");
     },
     {"a1", "b1", "a2", "b2", "late2"}},
    {"a later listener removed: skipped at once and from then on",
     [](Listeners& l) {
       l.Add("a", [&l](int) { l.Ev().RemoveListener(l.victim); });
       l.victim = l.Add("b");
       l.Add("c");
     },
     {"a1", "c1", "a2", "c2"}},
    {"a listener removing itself and every other: the rest of the round is skipped",
     [](Listeners& l) {
       l.Add("a");
       l.Add("b", [&l](int) { l.Ev().RemoveAllListeners(); });
       l.Add("c");
     },
     {"a1", "b1"}},
    {"nested invocation removing a listener the outer one has yet to reach",
     [](Listeners& l) {
       l.Add("a", [&l](int v) {
         if (v == 1) l.Ev().Invoke(10);
       });
       l.Add("b", [&l](int v) {
         if (v == 10) l.Ev().RemoveListener(l.victim);
       });
       l.victim = l.Add("c");
       l.Add("d");
     },
     {"a1", "a10", "b10", "d10", "b1", "d1", "a2", "b2", "d2"}},
    {"the owner destroyed inside a nested invocation: both rounds stop",
     [](Listeners& l) {
       l.Add("a", [&l](int v) {
         if (v == 1) l.Ev().Invoke(10);
       });
       l.Add("b", [&l](int v) {
         if (v == 10) l.owner.reset();
       });
       l.Add("c");
     },
     {"a1", "a10", "b10"}},
};

TEST(Events, AListenerMayChangeOrEndTheEventItRunsIn) {
  for (const Case& c : kCases) {
    Listeners l;
    c.install(l);
    l.InvokeTwice();
    EXPECT_EQ(l.calls, c.calls) << c.name;
  }
}

TEST(Events, ACopyKeepsTheListenersInAListOfItsOwn) {
  host::Event<int> original;
  int heard = 0;
  const auto id = original.AddListener([&](int v) { heard += v; });
  host::Event<int> copy = original;
  original.RemoveListener(id);
  original.Invoke(1);
  copy.Invoke(10);
  EXPECT_EQ(heard, 10);
  EXPECT_EQ(original.ListenerCount(), 0);
  EXPECT_EQ(copy.ListenerCount(), 1);
  // A listener added to the copy does not take an id the original hands out again.
  EXPECT_NE(copy.AddListener([](int) {}), id);
}

class ButtonEvents : public testing_support::World {};

// The game's own case: a button's click invoked from code outside a frame, where loading a scene replaces
// every object at once, the button among them.
TEST_F(ButtonEvents, AClickThatReplacesTheSceneEndsWithItsButton) {
  int heardAfter = 0;
  engine().RegisterScene("Menu", [&](host::Scene& scene) {
    auto& button = scene.CreateObject("Reset").AddComponent<host::Button>();
    button.onClick.AddListener([this] { engine().LoadScene("Fresh"); });
    button.onClick.AddListener([&] { ++heardAfter; });
  });
  engine().RegisterScene("Fresh", [](host::Scene& scene) { scene.CreateObject("Start"); });
  engine().LoadScene("Menu");
  host::Button* button = engine().FindFirst<host::Button>();
  ASSERT_TRUE(button);
  button->Click();
  EXPECT_EQ(heardAfter, 0) << "its listeners went with it";
  EXPECT_EQ(engine().FindFirst<host::Button>(), nullptr);
  ASSERT_NE(engine().FindScene("Fresh"), nullptr);
  Step();
}

}  // namespace
