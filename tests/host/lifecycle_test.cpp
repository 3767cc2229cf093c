// Object and component lifecycle: build, activation, ticks, destruction and reparenting hooks.
#include <string>
#include <vector>

#include "support/world.h"

namespace {

using host::Component;
using host::Object;
using Trace = std::vector<std::string>;

// Writes every hook it receives as "<tag>:<hook>" so a test can compare whole call orders.
class Recorder : public Component {
 public:
  // The trace is held by address, so all recorders of a test append to one list. That is what
  // makes the order of calls between different objects visible.
  Recorder(Trace& trace, std::string tag) : trace_(&trace), tag_(std::move(tag)) {}
  void OnCreated() override { Say("created"); }
  void OnEnabled() override { Say("enabled"); }
  void OnDisabled() override { Say("disabled"); }
  void OnFirstActive() override { Say("first"); }
  void OnFrameTick() override { Say("tick"); }
  void OnLateTick() override { Say("late"); }
  void OnDestroyed() override { Say("destroyed"); }

 private:
  void Say(const char* hook) { trace_->push_back(tag_ + ":" + hook); }
  Trace* trace_;
  std::string tag_;
};

class Lifecycle : public testing_support::World {
 protected:
  Trace trace;
  // Hands over the hooks recorded so far and leaves the list empty, so each comparison covers only
  // what happened since the previous Take.
  Trace Take() { return std::exchange(trace, {}); }
};

TEST_F(Lifecycle, ObjectBuiltActive) {
  // Created and enabled have run by the time Build returns, without a frame. The first-active hook
  // waits for the next step and runs just before the first tick.
  engine().Build([&] { engine().CreateObject("a").AddComponent<Recorder>(trace, "a"); });
  EXPECT_EQ(Take(), (Trace{"a:created", "a:enabled"}));
  Step();
  EXPECT_EQ(Take(), (Trace{"a:first", "a:tick", "a:late"}));
  Step();
  EXPECT_EQ(Take(), (Trace{"a:tick", "a:late"}));
}

TEST_F(Lifecycle, BuildRunsNoCreatedHookUntilTheWholeSetExists) {
  // The first component looks for the second when created: it must already be there.
  struct Surveyor : Component {
    bool sawOther = false;
    // If the hook ran as soon as the component was added, only one root would exist and the flag
    // would stay false.
    void OnCreated() override { sawOther = GetEngine().ActiveScene().Roots().size() == 2; }
  };
  Surveyor* s = nullptr;
  engine().Build([&] {
    s = &engine().CreateObject("first").AddComponent<Surveyor>();
    engine().CreateObject("second").AddComponent<Recorder>(trace, "b");
  });
  EXPECT_TRUE(s->sawOther);
}

TEST_F(Lifecycle, ObjectBuiltInactiveIsCreatedOnFirstActivation) {
  Object* obj = nullptr;
  engine().Build([&] {
    obj = &engine().CreateObject("a");
    // Switched off before the component is added and before Build ends, so no hook has had a
    // chance to run.
    obj->SetActive(false);
    obj->AddComponent<Recorder>(trace, "a");
  });
  Step(3);
  EXPECT_EQ(Take(), Trace{});
  obj->SetActive(true);
  EXPECT_EQ(Take(), (Trace{"a:created", "a:enabled"}));
  Step();
  EXPECT_EQ(Take(), (Trace{"a:first", "a:tick", "a:late"}));
}

TEST_F(Lifecycle, ObjectInstantiatedDuringATickStartsBeforeItsFirstTick) {
  struct Spawner : Component {
    Trace* trace;
    host::Template tmpl;
    bool spawned = false;
    void OnFrameTick() override {
      // Without this guard every tick would add another child, and the second frame's trace would
      // hold more than the first child's hooks.
      if (spawned) return;
      spawned = true;
      trace->push_back("spawn");
      // The new child's created and enabled hooks run inside this call, which is why they land
      // between the two markers.
      GetEngine().Instantiate(tmpl, &GetObject());
      trace->push_back("spawned");
    }
  };
  auto& spawner = engine().CreateObject("spawner").AddComponent<Spawner>();
  // Outside Build the component is live as soon as it is added, but it uses these two fields only
  // when it ticks, so they must be set before the first step.
  spawner.trace = &trace;
  spawner.tmpl = host::Template("child", [this](Object& root) { root.AddComponent<Recorder>(trace, "c"); });
  Step();
  // Created and enabled at once; its first tick waits for the next frame, after its first-active hook.
  EXPECT_EQ(Take(), (Trace{"spawn", "c:created", "c:enabled", "spawned"}));
  Step();
  EXPECT_EQ(Take(), (Trace{"c:first", "c:tick", "c:late"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesEveryActiveDescendant) {
  Object* parent = nullptr;
  Object* off = nullptr;
  engine().Build([&] {
    parent = &engine().CreateObject("p");
    parent->AddComponent<Recorder>(trace, "p");
    parent->CreateChild("c").AddComponent<Recorder>(trace, "c");
    off = &parent->CreateChild("off");
    // This child is inactive by its own flag, not through its parent, so its component has not
    // even been created when the parent is switched off and on.
    off->SetActive(false);
    off->AddComponent<Recorder>(trace, "off");
  });
  Step();
  Take();
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Trace{"p:disabled", "c:disabled"}));
  // The parent's state decides whether the child is active in the scene, while the child's own
  // flag stays set. That flag is what brings it back with the parent, and what keeps the other
  // child out.
  EXPECT_FALSE(parent->Child(0)->ActiveInScene());
  EXPECT_TRUE(parent->Child(0)->ActiveSelf());
  Step();
  EXPECT_EQ(Take(), Trace{});
  parent->SetActive(true);
  // Re-enabled only: created and first active run once in a lifetime. The child inactive on its own stays
  // out.
  EXPECT_EQ(Take(), (Trace{"p:enabled", "c:enabled"}));
  Step();
  // The tick goes round all objects before the first late tick, so a late hook can rely on every
  // tick of the frame being done.
  EXPECT_EQ(Take(), (Trace{"p:tick", "c:tick", "p:late", "c:late"}));
}

TEST_F(Lifecycle, ComponentDisabledOnItsOwn) {
  Recorder* r = nullptr;
  engine().Build([&] {
    r = &engine().CreateObject("a").AddComponent<Recorder>(trace, "a");
    // Disabled while Build is still collecting, so the component is never enabled in between and
    // no enabled or disabled hook is recorded.
    r->SetEnabled(false);
  });
  // Created runs for a disabled component; enabling and the first-active hook wait for it.
  EXPECT_EQ(Take(), (Trace{"a:created"}));
  Step();
  EXPECT_EQ(Take(), Trace{});
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Trace{"a:enabled"}));
  Step();
  EXPECT_EQ(Take(), (Trace{"a:first", "a:tick", "a:late"}));
  r->SetEnabled(false);
  EXPECT_EQ(Take(), (Trace{"a:disabled"}));
  Step();
  EXPECT_EQ(Take(), Trace{});
}

TEST_F(Lifecycle, ObjectDestroyedFromATickIsGoneAtTheFrameEnd) {
  struct Killer : Component {
    // A Ref becomes empty when its object is destroyed. The killer keeps ticking on later frames,
    // and the null check in its tick is what stops it from using the dead target.
    host::Ref<Object> target;
    Trace* trace;
    void OnFrameTick() override {
      if (Object* t = target.Get()) {
        t->Destroy();
        trace->push_back("kill");
      }
    }
  };
  // The killer is created before the victim and so ticks first. The other way round, the victim
  // would get a tick before it is marked.
  auto& killer = engine().CreateObject("killer").AddComponent<Killer>();
  killer.trace = &trace;
  Object& victim = engine().CreateObject("victim");
  victim.AddComponent<Recorder>(trace, "v");
  victim.CreateChild("child").AddComponent<Recorder>(trace, "vc");
  killer.target = victim;
  host::Ref<Object> watch(victim);
  host::Ref<Object> childWatch(victim.Child(0));
  host::Ref<Recorder> componentWatch(victim.GetComponent<Recorder>());
  // Drops the created and enabled entries, which run at once for objects made outside Build.
  Take();

  // First-active hooks run for all waiting objects before the first tick of the frame, so the
  // victim and its child still get theirs ahead of the kill.
  Step();
  // The victim ticks after the killer: once marked it gets no more ticks, then disable and destroy
  // run for the whole subtree at the frame end.
  EXPECT_EQ(Take(), (Trace{"v:first", "vc:first", "kill", "v:disabled", "vc:disabled", "v:destroyed",
                           "vc:destroyed"}));
  EXPECT_FALSE(watch);
  EXPECT_FALSE(childWatch);
  EXPECT_FALSE(componentWatch);
  EXPECT_EQ(watch.Get(), nullptr);
  Step(2);
  EXPECT_EQ(Take(), Trace{});
}

TEST_F(Lifecycle, DestroyedHookMaySeeChildrenAndDestroyMore) {
  struct Chain : Component {
    host::Ref<Object> next;
    // Null except on the top object, so the child's own destroyed hook cannot overwrite the
    // answer.
    bool* sawChild = nullptr;
    void OnDestroyed() override {
      // A parent's destroyed hook must still be able to reach its children and their components,
      // so the subtree may only be freed after its hooks have run.
      if (sawChild) *sawChild = GetObject().ChildCount() == 1 && GetObject().Child(0)->GetComponent<Chain>();
      if (next) next->Destroy();
    }
  };
  bool sawChild = false;
  Object& a = engine().CreateObject("a");
  auto& ca = a.AddComponent<Chain>();
  ca.sawChild = &sawChild;
  a.CreateChild("a-child").AddComponent<Chain>();
  Object& b = engine().CreateObject("b");
  b.AddComponent<Recorder>(trace, "b");
  ca.next = b;
  host::Ref<Object> wb(b);
  Take();
  // Only marks the object. The step that follows still gives b a full frame, and a's hook reaches
  // b when that frame ends.
  a.Destroy();
  Step();
  EXPECT_TRUE(sawChild);
  // b was destroyed by a's hook during the frame end and is gone by the same frame end.
  EXPECT_EQ(Take(), (Trace{"b:first", "b:tick", "b:late", "b:disabled", "b:destroyed"}));
  EXPECT_FALSE(wb);
  // The child of a counts as an object too, so zero shows that the whole subtree went along with
  // b.
  EXPECT_EQ(engine().ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  Object& o = engine().CreateObject("o");
  auto& a = o.AddComponent<Recorder>(trace, "a");
  o.AddComponent<Recorder>(trace, "b");
  Step();
  Take();
  engine().Destroy(a);
  // The component drops out of lookups as soon as it is marked, although its disabled and
  // destroyed hooks run only at the end of the next frame, after b's late tick.
  EXPECT_EQ(o.GetComponents<Recorder>().size(), 1u);
  Step();
  EXPECT_EQ(Take(), (Trace{"b:tick", "b:late", "a:disabled", "a:destroyed"}));
  Step();
  EXPECT_EQ(Take(), (Trace{"b:tick", "b:late"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
  Object& off = engine().CreateObject("off");
  off.SetActive(false);
  Object& o = engine().CreateObject("o");
  o.AddComponent<Recorder>(trace, "o");
  Take();
  // The hook runs inside SetParent, with no step needed. The object's own flag is not touched, so
  // moving it back to the root is enough to enable it again.
  o.SetParent(&off);
  EXPECT_EQ(Take(), (Trace{"o:disabled"}));
  o.SetParent(nullptr);
  EXPECT_EQ(Take(), (Trace{"o:enabled"}));
}

TEST_F(Lifecycle, FindAllSeesOnlyActiveEnabledComponents) {
  Object& a = engine().CreateObject("a");
  a.AddComponent<Recorder>(trace, "a");
  Object& b = engine().CreateObject("b");
  b.AddComponent<Recorder>(trace, "b").SetEnabled(false);
  Object& c = engine().CreateObject("c");
  c.AddComponent<Recorder>(trace, "c");
  c.SetActive(false);
  // Each of the other two is out for its own reason: b has a disabled component on an active
  // object, c an enabled component on an inactive one.
  EXPECT_EQ(engine().FindAll<Recorder>().size(), 1u);
  EXPECT_EQ(&engine().FindFirst<Recorder>()->GetObject(), &a);
}

TEST_F(Lifecycle, ShutdownDisablesAndDestroysEverything) {
  engine().CreateObject("a").AddComponent<Recorder>(trace, "a");
  Take();
  // Destroying the engine runs the closing hooks itself, with no frame. The object never had a
  // first tick and still gets both. After this line engine() must not be used, while the trace
  // belongs to the fixture and can still be read.
  engine_.reset();
  EXPECT_EQ(Take(), (Trace{"a:disabled", "a:destroyed"}));
}

}  // namespace
