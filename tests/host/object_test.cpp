// Objects: transforms, parents, lookups, templates, events, weak references, clocks and Engine::Current.
#include <functional>
#include <string>
#include <vector>
#include "support/expect_near.h"

#include "host/event.h"
#include "support/world.h"

namespace {

using testing_support::ExpectNear;

using host::Component;
using host::Object;
using host::Quat;
using host::Vec3;

// Exercises the engine's object layer with small scenes that each test builds on the engine its
// fixture supplies, then reads back through the public calls. Writes are mostly visible at once,
// while destruction and the clocks move on only when a test calls Step(). Restart() serves the
// tests of what outlasts an engine and of what a seed repeats. The EngineCurrent tests do without
// the fixture and make engines of their own, because they check which engine is current as engines
// come and go.
class Objects : public testing_support::World {};

TEST_F(Objects, WorldTransformGoesThroughEveryAncestor) {
  Object& root = engine().CreateObject("root");
  root.SetLocalPosition({10, 0, 0});
  root.SetLocalRotation(Quat::Euler(0, 0, 90));  // +x maps to +y
  root.SetLocalScale({2, 2, 1});
  Object& child = root.CreateChild("child");
  child.SetLocalPosition({1, 0, 0});
  // The parent scales first, then turns, then shifts: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0),
  // then (10, 2, 0).
  ExpectNear(child.Position(), {10, 2, 0});
  Object& grandchild = child.CreateChild("grandchild");
  grandchild.SetLocalPosition({0, 1, 0});
  // In the root's space the point is (1, 1, 0). Scaled it is (2, 2, 0), turned (-2, 2, 0), and
  // shifted (8, 2, 0).
  ExpectNear(grandchild.Position(), {8, 2, 0});
  ExpectNear(grandchild.LossyScale(), {2, 2, 1});
  ExpectNear(root.InverseTransformPoint(grandchild.Position()), {1, 1, 0});

  // A world position has to be taken back through both ancestors into a local one, or the read
  // below would not return it.
  grandchild.SetPosition({0, 0, 5});
  ExpectNear(grandchild.Position(), {0, 0, 5});
}

TEST_F(Objects, ReparentingKeepsTheWorldPlaceUnlessToldOtherwise) {
  Object& a = engine().CreateObject("a");
  a.SetLocalPosition({5, 5, 0});
  a.SetLocalScale({2, 2, 2});
  Object& b = engine().CreateObject("b");
  b.SetLocalPosition({1, 2, 3});
  b.SetLocalRotation(Quat::Euler(0, 0, 30));
  b.SetParent(&a);
  ExpectNear(b.Position(), {1, 2, 3});
  // The local place is worked out from the kept world place: (1 - 5) / 2 = -2, (2 - 5) / 2 = -1.5
  // and 3 / 2 = 1.5.
  ExpectNear(b.LocalPosition(), {-2, -1.5f, 1.5f});
  ExpectNear(b.LossyScale(), {1, 1, 1});
  EXPECT_NEAR(Quat::Angle(b.Rotation(), Quat::Euler(0, 0, 30)), 0, 0.01f);

  Object& c = engine().CreateObject("c");
  c.SetLocalPosition({1, 0, 0});
  c.SetParent(&a, false);
  // With false the local position stays (1, 0, 0) and the object moves in the world: 5 + 1 * 2 =
  // 7.
  ExpectNear(c.Position(), {7, 5, 0});
}

TEST_F(Objects, AParentCannotMoveIntoItsOwnSubtree) {
  Object& a = engine().CreateObject("a");
  Object& b = a.CreateChild("b");
  // Accepting this would close a loop, and a walk up the parents would never end. The call returns
  // false, leaves the parent as it was and logs an error.
  EXPECT_FALSE(a.SetParent(&b));
  EXPECT_FALSE(a.SetParent(&a));
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(log().Count(host::Log::Level::Error, "SetParent refused"), 2);
}

TEST_F(Objects, ChildrenKeepTheirOrder) {
  Object& p = engine().CreateObject("p");
  for (const char* n : {"x", "y", "z"})
    p.CreateChild(n);
  // Moving x last gives y, z, x; moving the child now at index 2, which is x, to the front
  // restores x, y, z.
  p.Child(0)->SetAsLastSibling();
  p.Child(2)->SetSiblingIndex(0);
  std::vector<std::string> names;
  for (Object* c : p.Children())
    names.push_back(c->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(p.FindChild("z")->SiblingIndex(), 2);
}

struct Tag : Component {
  int id = 0;
};
// Derives from Tag so that the lookups below also show that asking for a base type finds derived
// components.
struct OtherTag : Tag {};

TEST_F(Objects, LookupsOnTheObjectItsDescendantsAndItsAncestors) {
  Object& root = engine().CreateObject("root");
  Object& mid = root.CreateChild("mid");
  Object& hidden = mid.CreateChild("hidden");
  Object& leaf = mid.CreateChild("leaf");
  root.AddComponent<Tag>().id = 1;
  hidden.AddComponent<OtherTag>().id = 2;
  leaf.AddComponent<OtherTag>().id = 3;
  hidden.SetActive(false);

  EXPECT_EQ(mid.GetComponent<Tag>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<OtherTag>()->id, 3) << "inactive objects are skipped by default";
  // With inactive objects included, hidden is found before leaf because it is the earlier child.
  EXPECT_EQ(mid.GetComponentInChildren<OtherTag>(true)->id, 2);
  // The search starts at the object itself, so this counts the root's own Tag and the one on leaf.
  EXPECT_EQ(root.GetComponentsInChildren<Tag>().size(), 2u);
  EXPECT_EQ(root.GetComponentsInChildren<Tag>(true).size(), 3u);
  EXPECT_EQ(leaf.GetComponentInParent<Tag>()->id, 3) << "the object itself comes first";
  EXPECT_EQ(mid.GetComponentInParent<Tag>()->id, 1);
  // A search of the whole engine leaves out the inactive object too, so only leaf's component
  // counts.
  EXPECT_EQ(engine().FindAll<OtherTag>().size(), 1u);
}

TEST_F(Objects, TemplatesBuildAFreshCopyEachTime) {
  struct Counter : Component {
    int* created;
    // The pointer is filled in only after AddComponent has returned, so OnCreated must not run
    // until the template's function has set it.
    void OnCreated() override { ++*created; }
  };
  int created = 0;
  host::TemplateOf<Counter> tmpl("item", [&created](Object& root) {
    root.SetLocalScale({3, 3, 3});
    root.AddComponent<Counter>().created = &created;
    root.CreateChild("part");
  });
  Object& parent = engine().CreateObject("parent");
  Counter* a = engine().Instantiate(tmpl, &parent);
  Counter* b = engine().Instantiate(tmpl, &parent);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(created, 2);
  EXPECT_EQ(parent.ChildCount(), 2);
  EXPECT_EQ(a->GetObject().Name(), "item");
  EXPECT_EQ(a->GetObject().ChildCount(), 1);
  EXPECT_EQ(a->GetObject().LocalScale(), (Vec3{3, 3, 3}));
  // A template without a build function yields null instead of an empty object.
  EXPECT_EQ(engine().Instantiate(host::TemplateOf<Counter>(), &parent), nullptr);
}

TEST_F(Objects, EventListenersRunInOrderAndMayRemoveThemselvesWhileRunning) {
  host::Event<int> ev;
  std::vector<std::string> calls;
  // Built by appending: g++ 12 at -O3 warns falsely on "literal" + std::string.
  auto tagged = [](const char* prefix, int v) {
    std::string s(prefix);
    s += std::to_string(v);
    return s;
  };
  // Declared before the listener that uses it: the id is known only once AddListener returns, so
  // the listener holds a reference and reads it when it runs.
  host::Event<int>::Id second = 0;
  ev.AddListener([&](int v) { calls.push_back(tagged("a", v)); });
  second = ev.AddListener([&](int v) {
    calls.push_back(tagged("b", v));
    ev.RemoveListener(second);
    ev.AddListener([&, tagged](int w) { calls.push_back(tagged("late", w)); });
  });
  ev.AddListener([&](int v) { calls.push_back(tagged("c", v)); });
  ev.Invoke(1);
  ev.Invoke(2);
  // Removing b during the first call does not make c miss its turn, and the listener added
  // meanwhile waits for the next call. It then runs last, after a and c.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2", "late2"}));
  EXPECT_EQ(ev.ListenerCount(), 3);
  ev.RemoveAllListeners();
  ev.Invoke(3);
  EXPECT_EQ(calls.size(), 6u);
}

TEST_F(Objects, WeakReferencesToComponentsAndObjects) {
  Object& o = engine().CreateObject("o");
  host::Ref<Tag> tag(o.AddComponent<Tag>());
  host::Ref<Component> asBase = tag;
  host::Ref<Object> obj(o);
  EXPECT_TRUE(tag && asBase && obj);
  EXPECT_EQ(asBase.Get(), tag.Get());
  // Kept only to compare addresses; it must not be dereferenced once the component is gone.
  const Tag* raw = tag.Get();
  Object& other = engine().CreateObject("other");
  const Tag& otherTag = other.AddComponent<Tag>();
  EXPECT_TRUE(tag.Names(raw));
  EXPECT_FALSE(tag.Names(&otherTag));
  EXPECT_FALSE(tag.Names(nullptr));
  EXPECT_FALSE(host::Ref<Tag>().Names(nullptr)) << "an empty ref names nothing, not even null";
  o.Destroy();
  EXPECT_TRUE(obj) << "destruction waits for the end of the frame";
  EXPECT_TRUE(obj->IsPendingDestroy());
  // Ending the frame carries out the destruction, and the refs to the object and to its component,
  // the base-typed one included, all go empty together.
  Step();
  EXPECT_FALSE(tag);
  EXPECT_FALSE(tag.Names(raw)) << "the address alone does not make it alive";
  EXPECT_FALSE(asBase);
  EXPECT_FALSE(obj);
  EXPECT_TRUE(host::Ref<Object>() == host::Ref<Object>(nullptr));
}

TEST_F(Objects, TheStoreSurvivesARestartOfTheEngine) {
  engine().GetPrefs().SetInt("Level.Stars", 3);
  engine().GetPrefs().SetString("Player.Name", "Ada");
  Step();
  Restart();
  // The fallback differs from the stored value, so a lost entry cannot pass unnoticed.
  EXPECT_EQ(engine().GetPrefs().GetInt("Level.Stars", 0), 3);
  EXPECT_EQ(engine().GetPrefs().GetString("Player.Name", ""), "Ada");
  EXPECT_EQ(engine().GetPrefs().GetInt("Missing", -4), -4);
}

TEST_F(Objects, ClockAndTimeScale) {
  auto& t = engine().GetTime();
  Step(60);
  // Sixty steps of 1/60 second make one second.
  EXPECT_NEAR(t.GameTime(), 1.0, 1e-6);
  t.SetTimeScale(0.5f);
  Step(60);
  // At half speed the next sixty steps add only 0.5 to game time, while unscaled time gains a full
  // second.
  EXPECT_NEAR(t.GameTime(), 1.5, 1e-6);
  EXPECT_NEAR(t.UnscaledTime(), 2.0, 1e-6);
  EXPECT_FLOAT_EQ(t.DeltaTime(), 0.5f / 60);
  EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 1.0f / 60);
  EXPECT_EQ(t.FrameCount(), 120);
}

TEST_F(Objects, SameSeedSameRun) {
  auto draw = [this] {
    std::vector<float> v;
    for (int i = 0; i < 5; ++i)
      v.push_back(engine().GetRandom().Range(0.0f, 10.0f));
    return v;
  };
  Restart(42);
  auto first = draw();
  Restart(42);
  // Exact equality is intended: the same seed has to repeat the same floats, not merely close
  // ones.
  EXPECT_EQ(draw(), first);
}

}  // namespace

namespace {

TEST(EngineCurrent, NamesTheLiveEngineOnly) {
  testing_support::TempFolder folder;
  host::EngineConfig config;
  config.dataFolder = folder.Path();
  config.echoLog = false;
  {
    // The inner scope destroys the engine before the last check, which expects null.
    host::Engine engine(config);
    EXPECT_EQ(host::Engine::Current(), &engine);
  }
  EXPECT_EQ(host::Engine::Current(), nullptr);
}

TEST(EngineCurrent, IsTheEngineMadeLastAndNoneOnceThatOneGoes) {
  // Each engine gets its own data folder, since both are alive at once.
  testing_support::TempFolder first, second;
  host::EngineConfig config;
  config.echoLog = false;
  config.dataFolder = first.Path();
  host::Engine older(config);
  {
    config.dataFolder = second.Path();
    host::Engine newer(config);
    EXPECT_EQ(host::Engine::Current(), &newer);
  }
  // The older engine is still alive here, so code that uses Current() must cope with null even
  // while an engine exists.
  EXPECT_EQ(host::Engine::Current(), nullptr) << "the older engine is not taken up again";
}

}  // namespace

TEST_F(Objects, EveryTransformWriteAndEveryNewParentCountsAsAChange) {
  Object& other = engine().CreateObject("other");
  other.SetLocalPosition({3, 0, 0});
  struct WriteCase {
    const char* name;
    std::function<void(Object& o, Object& other)> write;
  };
  const std::vector<WriteCase> cases = {
      {"local position",
       [](Object& o, Object&) {
         o.SetLocalPosition({1, 2, 3});
       }},
      {"local rotation", [](Object& o, Object&) { o.SetLocalRotation(Quat::Euler(0, 0, 30)); }},
      {"local scale",
       [](Object& o, Object&) {
         o.SetLocalScale({2, 2, 2});
       }},
      {"world position",
       [](Object& o, Object&) {
         o.SetPosition({4, 5, 6});
       }},
      {"world rotation", [](Object& o, Object&) { o.SetRotation(Quat::Euler(0, 0, 60)); }},
      {"the same local position again", [](Object& o, Object&) { o.SetLocalPosition(o.LocalPosition()); }},
      {"new parent, keeping the world place", [](Object& o, Object& p) { o.SetParent(&p); }},
      {"new parent, keeping the local place", [](Object& o, Object& p) { o.SetParent(&p, false); }},
      {"back to the root", [](Object& o, Object&) { o.SetParent(nullptr, false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new root and child, so one write cannot affect the next.
    Object& root = engine().CreateObject("root");
    Object& o = root.CreateChild("o");
    // Taken after the child is made and attached, so that any changes counted during setup stay
    // out of the comparison.
    const auto before = o.TransformChanges();
    (void)o.Position();
    (void)o.GetWorldFrame();
    EXPECT_EQ(o.TransformChanges(), before) << "reading is no change";
    c.write(o, other);
    // Only growth is required, not a step of one, so a write may count more than once.
    EXPECT_GT(o.TransformChanges(), before);
  }
}
