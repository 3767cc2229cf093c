// 2D physics: begin contacts, shapes, filters, colliders out of play, circle queries and moves.
#include "host/physics2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/world.h"

namespace {

using host::BoxCollider2D;
using host::CircleCollider2D;
using host::Collider2D;
using host::Component;
using host::EdgeCollider2D;
using host::Object;
using host::PolygonCollider2D;
using host::Quat;
using host::Vec2;
using host::Vec3;
using Seen = std::vector<std::string>;

// Writes each contact it hears of as "<hook>:<other object>".
class Probe : public Component {
 public:
  // The name recorded belongs to the other side's object, so two colliders on one object give the
  // same text.
  void OnTriggerContact(Collider2D& other) override { seen.push_back("trigger:" + other.GetObject().Name()); }
  void OnCollisionContact(Collider2D& other) override {
    seen.push_back("collision:" + other.GetObject().Name());
  }
  // Empties the record as it reads it, so each check covers just the contacts heard since the
  // previous Take.
  Seen Take() { return std::exchange(seen, {}); }
  Seen seen;
};

// Place gives an object its Probe, Spawn adds a collider to such an object, and ProbeOf leads from
// the collider back to the record of what it heard.
class Physics2DTest : public testing_support::World {
 protected:
  host::Physics2D& physics() { return engine().GetPhysics2D(); }

  Object& Place(const std::string& name, Vec2 at) {
    Object& o = engine().CreateObject(name);
    o.SetPosition(Vec3{at});
    o.AddComponent<Probe>();
    return o;
  }
  // Returns the collider rather than the object; the object is reached through GetObject when a
  // test needs to move or destroy it.
  template <class C, class... Args>
  C& Spawn(const std::string& name, Vec2 at, Args&&... args) {
    return Place(name, at).AddComponent<C>(std::forward<Args>(args)...);
  }
  // Dereferences without a check, so the collider's object must carry a Probe, as those made
  // through Place do.
  static Probe& ProbeOf(const Collider2D& c) { return *c.GetObject().GetComponent<Probe>(); }
  static void MoveTo(Collider2D& c, Vec2 at) { c.GetObject().SetPosition(Vec3{at}); }

  // Collects names in a set, so order is lost and objects sharing a name count once. Tests that
  // check the size need distinct names, and at most 32 colliders can be seen.
  std::set<std::string> Overlapping(Vec2 center, float radius) {
    std::array<Collider2D*, 32> buffer{};
    const int n = physics().OverlapCircle(center, radius, buffer);
    std::set<std::string> names;
    for (int i = 0; i < n; ++i)
      names.insert(buffer[static_cast<std::size_t>(i)]->GetObject().Name());
    return names;
  }
};

struct KindCase {
  const char* name;
  bool triggerA, triggerB;
  bool moveA, moveB;  // which of the two is teleported into the other
  const char* hook;
};

// Each case starts with the shapes 10 apart, brings them together, holds them there and parts
// them, twice over. The second round shows that a touch after a separation counts as a new begin.
TEST_F(Physics2DTest, BeginIsDeliveredOncePerTouchToBothSidesThroughTheRightHook) {
  const KindCase cases[] = {
      {"trigger-trigger", true, true, true, false, "trigger"},
      {"trigger-solid", true, false, true, false, "trigger"},
      {"solid-trigger", false, true, true, false, "trigger"},
      {"solid-solid", false, false, true, false, "collision"},
      {"moving-moving", false, false, true, true, "collision"},
      {"static one moved onto", true, false, false, true, "trigger"},
  };
  for (const KindCase& k : cases) {
    SCOPED_TRACE(k.name);
    auto& a = Spawn<CircleCollider2D>("a", {-5, 0}, 1.0f);
    auto& b = Spawn<BoxCollider2D>("b", {5, 0}, Vec2{2, 2});
    a.SetTrigger(k.triggerA);
    b.SetTrigger(k.triggerB);
    // The centres end half a unit apart, or one unit when both move, well within the 2 units that
    // the circle's radius and the box's half width reach together. If a alone moves it goes to 4.5
    // beside b at 5; if both move they meet at -0.5 and 0.5.
    const Vec2 meetA = k.moveB ? Vec2{-0.5f, 0} : Vec2{4.5f, 0};
    const Vec2 meetB = k.moveA ? Vec2{0.5f, 0} : Vec2{-4.5f, 0};
    // A std::string is needed here so that the expected text can be joined with + below.
    const std::string hook = k.hook;
    Step();
    EXPECT_EQ(ProbeOf(a).Take(), Seen{});

    for (int round = 0; round < 2; ++round) {
      if (k.moveA) MoveTo(a, meetA);
      if (k.moveB) MoveTo(b, meetB);
      Step();
      EXPECT_EQ(ProbeOf(a).Take(), Seen{hook + ":b"}) << "round " << round;
      // This record is not emptied again after the holding and parting steps, so anything b
      // wrongly heard in round 0 would show up in round 1's exact comparison.
      EXPECT_EQ(ProbeOf(b).Take(), Seen{hook + ":a"}) << "round " << round;
      Step(3);
      EXPECT_EQ(ProbeOf(a).Take(), Seen{}) << "still touching: no new begin";
      // Both are put back whichever one moved, so the next round starts from the same gap.
      MoveTo(a, {-5, 0});
      MoveTo(b, {5, 0});
      Step();
      EXPECT_EQ(ProbeOf(a).Take(), Seen{}) << "separating reports nothing";
    }
    // The cases share one world. Without this removal and the step after it, the old pair would
    // stand where the next pair is placed.
    a.GetObject().Destroy();
    b.GetObject().Destroy();
    Step();
  }
}

// Shape a sits at the origin and b at the given point; each maker adds the collider, and a turn or
// scale if the case needs one, to an object already placed.
struct ShapeCase {
  const char* name;
  std::function<void(Object&)> makeA;
  std::function<void(Object&)> makeB;
  Vec2 b;
  bool touching;
};

TEST_F(Physics2DTest, ShapesTouchOnlyWhereTheirOutlinesOverlap) {
  // The returned function captures by copy, because the radius and offset parameters are gone by
  // the time a case runs it.
  auto circle = [](float r, Vec2 offset = {}) {
    return [=](Object& o) { o.AddComponent<CircleCollider2D>(r, offset); };
  };
  auto box = [](Vec2 size) { return [=](Object& o) { o.AddComponent<BoxCollider2D>(size); }; };
  // Turned by 45 degrees, the 2 by 2 box reaches about 1.414 along each axis. A small box at x =
  // 1.3 starts at 1.2 and touches it. One at (1.2, 1.2) has its nearest corner at (1.1, 1.1),
  // inside the bounds but beyond the slanted side, where x + y is about 1.414.
  auto diamond = [](Object& o) {
    o.SetRotation(Quat::Euler(0, 0, 45));
    o.AddComponent<BoxCollider2D>(Vec2{2, 2});
  };
  // The outline is concave: the square from (1, 1) to (2, 2) is left out. A circle at (1.6, 1.6)
  // is 0.6 from the nearest sides and must not touch, which filling the outline to its convex hull
  // would get wrong.
  auto ell = [](Object& o) {
    o.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  };
  // Two open segments, one along y = 0 and one up x = 2. A circle of radius 0.5 at (1, 1.5) is 1
  // from the nearer one, so it touches nothing although it lies within the chain's bounds.
  auto wall = [](Object& o) { o.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-2, 0}, {2, 0}, {2, 3}}); };
  // The radius follows the larger axis scale in every direction: 0.5 times 3 gives 1.5. With the
  // other circle's 0.5 the reach along y is 2, between the 1.9 that touches and the 2.1 that does
  // not.
  auto wide = [](Object& o) {
    o.SetLocalScale({3, 1, 1});
    o.AddComponent<CircleCollider2D>(0.5f);
  };
  // Near misses and near hits are paired around the exact limit. The box corner is at (1, 1), so a
  // unit circle at (1.8, 1.8) is about 1.13 away and misses, while one at (1.6, 1.6) is about 0.85
  // away and hits. The offset circle is centred on (3, 0), so a circle at 3.8 is within their
  // joint reach of 1 and one at 0.5 is not.
  const ShapeCase cases[] = {
      // The circle's bounds overlap the box's corner but the circle itself falls short of it.
      {"circle off a box corner", box({2, 2}), circle(1), {1.8f, 1.8f}, false},
      {"circle on a box corner", box({2, 2}), circle(1), {1.6f, 1.6f}, true},
      {"turned box reaches further along x", diamond, box({0.2f, 0.2f}), {1.3f, 0}, true},
      {"turned box leaves its corners' bounds empty", diamond, box({0.2f, 0.2f}), {1.2f, 1.2f}, false},
      {"circle in the notch of an L", ell, circle(0.2f), {1.6f, 1.6f}, false},
      {"circle in an arm of the L", ell, circle(0.2f), {0.5f, 1.6f}, true},
      {"circle crossing a chain", wall, circle(0.5f), {0, 0.4f}, true},
      {"circle near a chain", wall, circle(0.5f), {0, 0.6f}, false},
      {"circle on the chain's second segment", wall, circle(0.5f), {2.3f, 2}, true},
      {"circle inside the chain's corner", wall, circle(0.5f), {1, 1.5f}, false},
      {"box across a chain", wall, box({1, 1}), {-1, 0}, true},
      {"offset circle", circle(0.5f, {3, 0}), circle(0.5f), {3.8f, 0}, true},
      {"circle left behind by its offset", circle(0.5f, {3, 0}), circle(0.5f), {0.5f, 0}, false},
      {"scaled circle covers its longer axis", wide, circle(0.5f), {0, 1.9f}, true},
      {"scaled circle's reach", wide, circle(0.5f), {0, 2.1f}, false},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Object& a = Place("a", {0, 0});
    c.makeA(a);
    Object& b = Place("b", c.b);
    c.makeB(b);
    Step();
    // None of the shapes is made a trigger, so a touch is expected through the collision hook.
    EXPECT_EQ(a.GetComponent<Probe>()->Take(), c.touching ? Seen{"collision:b"} : Seen{});
    a.Destroy();
    b.Destroy();
    Step();
  }
}

// Changing a radius or a scale must not make an existing touch look new, yet a real separation in
// between must still lead to a new begin.
TEST_F(Physics2DTest, ReshapingWhileTouchingBeginsNothingNew) {
  auto& grower = Spawn<CircleCollider2D>("grower", {0, 0}, 1.0f);
  auto& food = Spawn<CircleCollider2D>("food", {1.5f, 0}, 1.0f);
  Step();
  ASSERT_EQ(ProbeOf(grower).Take(), Seen{"collision:food"});
  ASSERT_EQ(ProbeOf(food).Take(), Seen{"collision:grower"});
  for (int i = 1; i <= 5; ++i) {
    grower.SetRadius(1.0f + 0.1f * static_cast<float>(i));
    // Just the x scale grows, and the circle grows with its longer axis, so the two overlap more
    // at each step.
    food.GetObject().SetLocalScale({1.0f + 0.05f * static_cast<float>(i), 1, 1});
    Step();
  }
  EXPECT_EQ(ProbeOf(grower).Take(), Seen{});
  EXPECT_EQ(ProbeOf(food).Take(), Seen{});
  // Shrunk apart, then grown back: a new touch.
  grower.SetRadius(0.1f);
  // Both are now far too small to bridge the 1.5 between their centres, so the next step ends the
  // touch.
  food.GetObject().SetLocalScale({0.1f, 0.1f, 1});
  Step();
  // A radius of 1.5 reaches the food's centre, so the two overlap again.
  grower.SetRadius(1.5f);
  Step();
  EXPECT_EQ(ProbeOf(grower).Take(), Seen{"collision:food"});
}

// On its first contact, takes its own object (or collider) out of play in the way given. The count lives
// with the test, since the remover may be gone by the time it is read.
class SelfRemover : public Component {
 public:
  // Keeps a pointer to the caller's counter, which must outlive the component.
  SelfRemover(int& heard, std::function<void(Collider2D&)> remove)
      : heard_(&heard), remove_(std::move(remove)) {}
  void OnCollisionContact(Collider2D&) override {
    // Counted before the removal, so no member is used once remove_ has returned.
    ++*heard_;
    remove_(*GetObject().GetComponent<Collider2D>());
  }

 private:
  int* heard_;
  std::function<void(Collider2D&)> remove_;
};

// The bomb overlaps two neighbours, so one step finds two contacts for it. After the first takes
// it out of play, the second must reach neither side.
TEST_F(Physics2DTest, AnObjectTakenOutOfPlayByAContactHearsNoMoreThatFrame) {
  const std::pair<const char*, std::function<void(Collider2D&)>> cases[] = {
      {"object destroyed", [](Collider2D& c) { c.GetObject().Destroy(); }},
      {"object deactivated", [](Collider2D& c) { c.GetObject().SetActive(false); }},
      {"collider disabled", [](Collider2D& c) { c.SetEnabled(false); }},
      {"collider destroyed", [](Collider2D& c) { c.GetEngine().Destroy(c); }},
  };
  for (const auto& [name, remove] : cases) {
    SCOPED_TRACE(name);
    Object& bomb = engine().CreateObject("bomb");
    int heard = 0;
    bomb.AddComponent<SelfRemover>(heard, remove);
    bomb.AddComponent<CircleCollider2D>(1.0f);
    // Some cases destroy the bomb and others only switch it off, so the cleanup asks this
    // reference whether the object still exists.
    host::Ref<Object> bombRef(bomb);
    // The centres at -1.5 and 1.5 are each within the joint reach of 2 from the bomb, but 3 apart
    // from one another, so left and right never touch.
    auto& left = Spawn<CircleCollider2D>("left", {-1.5f, 0}, 1.0f);
    auto& right = Spawn<CircleCollider2D>("right", {1.5f, 0}, 1.0f);
    Step();
    EXPECT_EQ(heard, 1);
    // Whichever pair came first, its other side still hears of it; the second pair is dropped.
    const Seen l = ProbeOf(left).Take(), r = ProbeOf(right).Take();
    // The sum is checked instead of one side, since the order of the two pairs is left open.
    EXPECT_EQ(l.size() + r.size(), 1u) << "left " << l.size() << ", right " << r.size();
    Step(2);
    EXPECT_EQ(ProbeOf(left).Take(), Seen{});
    EXPECT_EQ(ProbeOf(right).Take(), Seen{});
    // The two neighbours remain; the bomb's collider no longer counts, even where it is merely
    // disabled.
    EXPECT_EQ(physics().ColliderCount(), 2);
    if (Object* b = bombRef.Get()) b->Destroy();
    left.GetObject().Destroy();
    right.GetObject().Destroy();
    Step();
    EXPECT_EQ(physics().ColliderCount(), 0);
  }
}

// The filter is set after the colliders exist and before their first step; contact tells whether
// head and body should then meet.
struct FilterCase {
  const char* name;
  std::function<void(host::Physics2D&, Collider2D&, Collider2D&)> set;
  bool contact;
};

TEST_F(Physics2DTest, PairFiltersKeepChosenPairsApart) {
  // Group filters are given in both argument orders because the pair has no direction: setting (3,
  // 4) apart is undone by naming (4, 3). Sharing a nonzero group keeps two colliders apart without
  // a further call, and group 0 behaves as no group, so naming it in IgnoreGroups changes nothing.
  const FilterCase cases[] = {
      {"no filter", [](auto&, auto&, auto&) {}, true},
      {"same group",
       [](auto&, Collider2D& a, Collider2D& b) {
         a.SetGroup(3);
         b.SetGroup(3);
       },
       false},
      {"different groups",
       [](auto&, Collider2D& a, Collider2D& b) {
         a.SetGroup(3);
         b.SetGroup(4);
       },
       true},
      {"one grouped", [](auto&, Collider2D& a, Collider2D&) { a.SetGroup(3); }, true},
      {"groups set apart",
       [](host::Physics2D& p, Collider2D& a, Collider2D& b) {
         a.SetGroup(3);
         b.SetGroup(4);
         p.IgnoreGroups(4, 3);
       },
       false},
      {"groups set apart then let meet",
       [](host::Physics2D& p, Collider2D& a, Collider2D& b) {
         a.SetGroup(3);
         b.SetGroup(4);
         p.IgnoreGroups(3, 4);
         p.IgnoreGroups(4, 3, false);
       },
       true},
      {"another pair of groups set apart",
       [](host::Physics2D& p, Collider2D& a, Collider2D& b) {
         a.SetGroup(3);
         b.SetGroup(4);
         p.IgnoreGroups(3, 5);
       },
       true},
      {"group 0 is never set apart",
       [](host::Physics2D& p, Collider2D& a, Collider2D&) {
         a.SetGroup(3);
         p.IgnoreGroups(3, 0);
       },
       true},
      {"ignored pair", [](host::Physics2D& p, Collider2D& a, Collider2D& b) { p.IgnorePair(a, b); }, false},
      {"ignored then restored",
       [](host::Physics2D& p, Collider2D& a, Collider2D& b) {
         p.IgnorePair(b, a);
         p.IgnorePair(a, b, false);
       },
       true},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Head overlaps both others, whose centres lie 1 to either side. The expected list is compared
    // in order, with the body, made before the food, coming first. Body and food are exactly 2
    // apart, the sum of their radii, and their own contact is not checked.
    auto& head = Spawn<CircleCollider2D>("head", {0, 0}, 1.0f);
    auto& body = Spawn<CircleCollider2D>("body", {1, 0}, 1.0f);
    auto& food = Spawn<CircleCollider2D>("food", {-1, 0}, 1.0f);
    c.set(physics(), head, body);
    Step();
    // Filters name pairs, not colliders: the head still meets the food.
    EXPECT_EQ(ProbeOf(head).Take(),
              (c.contact ? Seen{"collision:body", "collision:food"} : Seen{"collision:food"}));
    // The expectation hangs on the case's name: "ignored pair" matches and "ignored then restored"
    // does not. The group cases must give false too, as IsIgnored answers for pair filters alone.
    EXPECT_EQ(physics().IsIgnored(head, body), std::string(c.name).starts_with("ignored pair"));
    head.GetObject().Destroy();
    body.GetObject().Destroy();
    food.GetObject().Destroy();
    // Group filters belong to the world and not to the colliders, so they outlast the destroyed
    // objects and would leak into the next case.
    physics().IgnoreGroups(3, 4, false);
    physics().IgnoreGroups(3, 5, false);
    Step();
  }
}

// The pair overlaps throughout, so each begin after the first comes from a filter being lifted,
// not from movement.
TEST_F(Physics2DTest, FiltersChangedWhileTouchingTakeEffectAtTheNextStep) {
  auto& head = Spawn<CircleCollider2D>("head", {0, 0}, 1.0f);
  auto& body = Spawn<CircleCollider2D>("body", {1, 0}, 1.0f);
  Step();
  ASSERT_EQ(ProbeOf(head).Take(), Seen{"collision:body"});
  physics().IgnorePair(head, body);
  // The filter needs a step of its own to end the touch before it is lifted. The record is not
  // read here, so the next check also shows that ending the touch reported nothing.
  Step();
  physics().IgnorePair(head, body, false);
  Step();
  EXPECT_EQ(ProbeOf(head).Take(), Seen{"collision:body"}) << "let meet again while overlapping: a new begin";
  head.SetGroup(9);
  body.SetGroup(9);
  Step();
  // Back in group 0, the body no longer shares a group with the head, and the next step begins
  // their touch afresh.
  body.SetGroup(0);
  Step();
  EXPECT_EQ(ProbeOf(head).Take(), Seen{"collision:body"});
}

TEST_F(Physics2DTest, CollidersOfOneObjectNeverReportEachOther) {
  Object& snake = Place("snake", {0, 0});
  snake.AddComponent<CircleCollider2D>(1.0f);
  // The box's right side and the rock's left edge both lie at x = 0.5, so this contact depends on
  // shapes that just meet counting as touching.
  snake.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetTrigger(true);
  Spawn<CircleCollider2D>("rock", {1.5f, 0}, 1.0f);
  Step();
  // Each of the snake's colliders meets the rock, and nothing else.
  Seen seen = snake.GetComponent<Probe>()->Take();
  // Which of the two colliders reports first is not under test.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (Seen{"collision:rock", "trigger:rock"}));
}

// The same function takes the collider out with false and puts it back with true.
struct OutOfPlayCase {
  const char* name;
  std::function<void(Collider2D&, bool)> set;
};

TEST_F(Physics2DTest, CollidersOutOfPlayLeaveTheWorldAndRejoinWhenBack) {
  const OutOfPlayCase cases[] = {
      {"collider disabled", [](Collider2D& c, bool in) { c.SetEnabled(in); }},
      {"object deactivated", [](Collider2D& c, bool in) { c.GetObject().SetActive(in); }},
      {"parent deactivated", [](Collider2D& c, bool in) { c.GetObject().Parent()->SetActive(in); }},
  };
  for (const OutOfPlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The item hangs under a parent so that the last case can switch it off from above; the other
    // cases leave the parent alone.
    Object& parent = engine().CreateObject("parent");
    Object& child = parent.CreateChild("item");
    child.AddComponent<Probe>();
    auto& item = child.AddComponent<CircleCollider2D>(1.0f);
    auto& zone = Spawn<BoxCollider2D>("zone", {10, 0}, Vec2{2, 2});
    Step();
    // Leaving takes effect at once: the checks that follow come before any step.
    c.set(item, false);
    EXPECT_FALSE(item.InWorld());
    EXPECT_EQ(physics().ColliderCount(), 1);
    // Moved into the zone while out of play, the item must neither touch it nor be found there,
    // and must rejoin at this new place instead of where it left.
    MoveTo(item, {10, 0});
    Step(2);
    EXPECT_EQ(ProbeOf(zone).Take(), Seen{});
    EXPECT_EQ(Overlapping({10, 0}, 0.1f), (std::set<std::string>{"zone"}));
    c.set(item, true);
    // Count and queries see the return immediately, but the begin is delivered by the next step.
    EXPECT_EQ(physics().ColliderCount(), 2);
    EXPECT_EQ(Overlapping({10, 0}, 0.1f), (std::set<std::string>{"item", "zone"}));
    Step();
    EXPECT_EQ(ProbeOf(zone).Take(), Seen{"collision:item"}) << "back in while overlapping: a begin";
    // The item goes with its parent, which is why the count falls to 0 with only the zone
    // destroyed besides.
    parent.Destroy();
    zone.GetObject().Destroy();
    Step();
    EXPECT_EQ(physics().ColliderCount(), 0);
  }
}

// Twelve shapes overlap the query circle but only ten slots are offered, so the call must stop at
// the span's end and report ten.
TEST_F(Physics2DTest, OverlapCircleFillsNoMoreThanTheBuffer) {
  Collider2D* corner = nullptr;
  engine().Build([&] {
    // Shapes stand every 30 degrees on a ring of radius 2. The circles reach in to a distance of
    // 1, and the boxes, at the quarter turns, to 1.25, so each overlaps the query radius of 1.5.
    // The corner box's nearest point, (1.2, 1.2), is about 1.7 away and stays out.
    for (int i = 0; i < 12; ++i) {
      const float angle = static_cast<float>(i) * 30 * host::kDeg2Rad;
      const Vec2 at{2 * std::cos(angle), 2 * std::sin(angle)};
      std::string name = "c";  // in steps: g++ 12 warns falsely (-Wrestrict) on "c" + temporary
      name += std::to_string(i);
      if (i % 3 == 0)
        Spawn<BoxCollider2D>(name, at, Vec2{1.5f, 1.5f});
      else
        Spawn<CircleCollider2D>(name, at, 1.0f).SetTrigger(i % 2 == 0);
    }
    // Near, but apart: only its bounds reach the query circle.
    corner = &Spawn<BoxCollider2D>("corner", {2.2f, 2.2f}, Vec2{2, 2});
  });
  // The query never returns the corner box, so it marks the slots that must stay untouched.
  std::array<Collider2D*, 12> buffer{};
  buffer[10] = buffer[11] = corner;
  EXPECT_EQ(physics().OverlapCircle({0, 0}, 1.5f, std::span(buffer).first(10)), 10);
  EXPECT_EQ(buffer[10], corner);
  EXPECT_EQ(buffer[11], corner);
  // A set drops repeats, so ten entries mean that no collider was written twice.
  const std::set<Collider2D*> distinct(buffer.begin(), buffer.begin() + 10);
  EXPECT_EQ(distinct.size(), 10u);
  EXPECT_FALSE(distinct.contains(corner));
  EXPECT_EQ(Overlapping({0, 0}, 1.5f).size(), 12u) << "before any step, triggers included, corner left out";
  // An empty buffer is allowed and gives 0, even with twelve colliders in reach.
  EXPECT_EQ(physics().OverlapCircle({0, 0}, 1.5f, {}), 0);
}

TEST_F(Physics2DTest, OverlapCircleSeesWhatWasMadeOrMovedSinceTheLastStep) {
  // A play area surveys its cells from its created hook, in the same build that made them.
  struct Surveyor : Component {
    // Four slots are more than the single cell needs, so a second, wrong find would raise the
    // count.
    std::vector<Collider2D*> found = std::vector<Collider2D*>(4);
    int count = 0;
    void OnCreated() override { count = GetEngine().GetPhysics2D().OverlapCircle({0, 0}, 5, found); }
  };
  Surveyor* surveyor = nullptr;
  engine().Build([&] {
    Spawn<BoxCollider2D>("cell", {1, 1});
    surveyor = &engine().CreateObject("area").AddComponent<Surveyor>();
  });
  // Checked before any step: the created hook has run by the end of Build and already found the
  // cell.
  EXPECT_EQ(surveyor->count, 1);
  Step();
  auto& rock = Spawn<CircleCollider2D>("rock", {20, 0}, 1.0f);
  EXPECT_EQ(Overlapping({20, 0}, 0.5f), (std::set<std::string>{"rock"}));
  // The query must follow the move with no step in between, leaving the old place empty and
  // finding the rock at the new one.
  MoveTo(rock, {-20, 0});
  EXPECT_EQ(Overlapping({20, 0}, 0.5f), (std::set<std::string>{}));
  EXPECT_EQ(Overlapping({-20, 0}, 0.5f), (std::set<std::string>{"rock"}));
}

// Replacing the points must drop the old segments from queries and contacts alike, so the old line
// at y = 0 is probed again after the change.
TEST_F(Physics2DTest, EdgeChainWithNewPointsOverlapsOnlyTheNewSegments) {
  auto& edge = Spawn<EdgeCollider2D>("edge", {0, 0}, std::vector<Vec2>{{0, 0}, {10, 0}});
  auto& ball = Spawn<CircleCollider2D>("ball", {5, 5}, 0.5f);
  EXPECT_EQ(Overlapping({5, 0}, 0.5f), (std::set<std::string>{"edge"}));
  Step();
  // The true argument closes the chain into a loop, yet Points still gives the four points passed
  // in.
  edge.SetPoints({{0, 4}, {10, 4}, {10, 14}, {0, 14}}, true);
  EXPECT_EQ(edge.Points().size(), 4u);
  EXPECT_EQ(Overlapping({5, 0}, 0.5f), (std::set<std::string>{}));
  EXPECT_EQ(Overlapping({5, 14}, 0.5f), (std::set<std::string>{"edge"})) << "the closing segment";
  EXPECT_EQ(Overlapping({5, 9}, 0.5f), (std::set<std::string>{})) << "a loop is a line, not an area";
  Step();
  EXPECT_EQ(ProbeOf(ball).Take(), Seen{}) << "a whole unit above the new bottom segment";
  // The ball's centre is now 0.2 above the bottom segment, less than its radius of 0.5.
  MoveTo(ball, {5, 4.2f});
  Step();
  EXPECT_EQ(ProbeOf(ball).Take(), Seen{"collision:edge"});
  // Points too close to make segments of are dropped rather than refused.
  edge.SetPoints({{0, 0}, {0, 0}, {0.0001f, 0}});
  // No segment is left, so even a query centred on the points finds nothing.
  EXPECT_EQ(Overlapping({0, 0}, 0.5f), (std::set<std::string>{}));
}

}  // namespace

// Still colliders are skipped by a change count on each object along the way up; a write anywhere above,
// or a new parent, must still be seen as a move.
TEST_F(Physics2DTest, AColliderIsSeenMovedWhenAnythingAboveItMovesOrItChangesParent) {
  using Move = std::function<void(Object & grand, Object & parent, Object & ball, Object & elsewhere)>;
  // The target is placed at to, so a contact there proves that physics followed the ball to where
  // the transforms put it.
  struct MoveCase {
    const char* name;
    Move move;
    Vec2 to;  // where the ball ends up
  };
  // The ball starts at 0 - 2.5 - 2.5 = -5. Sliding the grandparent by 15 gives 10, and growing it
  // three times gives -15. Turning the parent by 180 degrees flips the ball's local -2.5 to +2.5,
  // which lands on 0. With its local place kept, the ball ends at 12.5 - 2.5 = 10 under the other
  // parent and at -2.5 at the root.
  const std::vector<MoveCase> cases = {
      {"grandparent slid",
       [](Object& g, Object&, Object&, Object&) {
         g.SetLocalPosition({15, 0, 0});
       },
       {10, 0}},
      {"parent turned",
       [](Object&, Object& p, Object&, Object&) { p.SetLocalRotation(Quat::Euler(0, 0, 180)); },
       {0, 0}},
      {"grandparent grown",
       [](Object& g, Object&, Object&, Object&) {
         g.SetLocalScale({3, 3, 1});
       },
       {-15, 0}},
      {"parent placed in the world",
       [](Object&, Object& p, Object&, Object&) {
         p.SetPosition({5, 0, 0});
       },
       {2.5f, 0}},
      {"ball put under a parent elsewhere, keeping its local place",
       [](Object&, Object&, Object& b, Object& e) { b.SetParent(&e, false); },
       {10, 0}},
      {"ball put at the root, keeping its local place",
       [](Object&, Object&, Object& b, Object&) { b.SetParent(nullptr, false); },
       {-2.5f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing is destroyed at the end of a case, so the cases rely on this for a world without the
    // previous tree.
    Restart();
    // The ball sits at (-5, 0) through its parents, far from where each case takes it.
    Object& grand = engine().CreateObject("grand");
    Object& parent = grand.CreateChild("parent");
    parent.SetLocalPosition({-2.5f, 0, 0});
    Object& ball = parent.CreateChild("ball");
    ball.SetLocalPosition({-2.5f, 0, 0});
    ball.AddComponent<CircleCollider2D>(0.5f);
    Object& elsewhere = engine().CreateObject("elsewhere");
    elsewhere.SetLocalPosition({12.5f, 0, 0});
    auto& target = Spawn<CircleCollider2D>("target", c.to, 1.0f);
    // Several steps without movement let the ball count as still, the state in which a missed
    // change would leave it behind.
    Step(3);
    ASSERT_EQ(ProbeOf(target).Take(), Seen{});
    c.move(grand, parent, ball, elsewhere);
    // Confirms that the transforms alone give the expected place, so a failure of the last check
    // points to the physics side.
    ASSERT_NEAR(ball.Position().x, c.to.x, 1e-4f);
    ASSERT_NEAR(ball.Position().y, c.to.y, 1e-4f);
    Step();
    EXPECT_EQ(ProbeOf(target).Take(), Seen{"collision:ball"});
  }
}

namespace {

// The objects of a little tree, for moves made over several steps.
struct Tree {
  Object* grand;
  Object* parent;
  Object* ball;  // holds the collider under test
  Object* elsewhere;
  Object* sibling;  // a second collider under `parent`
};

// Puts the tree under three empties below `elsewhere`: the ball then hangs five deep.
void HangFiveDeep(Tree& t) {
  // Each round hangs a new link under the last one, and the tree goes under the lowest.
  Object* top = t.elsewhere;
  for (int i = 0; i < 3; ++i)
    top = &top->CreateChild("link");
  // Reparenting without a second argument keeps the world place, so the ball stays at -5 while
  // more objects now stand above it.
  t.grand->SetParent(top);
}

}  // namespace

// The world hears of moves from the objects a collider hangs under, and keeps that up as parents change,
// colliders come and go and chains grow too deep to follow: after each history, one more move must still
// be seen as a move of the ball.
TEST_F(Physics2DTest, MovesAreSeenThroughEveryChangeOfWhatAColliderHangsUnder) {
  using Act = std::function<void(Tree&)>;
  // The acts in before change what the ball hangs under, and the single move afterwards must still
  // reach it.
  struct HistoryCase {
    const char* name;
    std::vector<Act> before;  // each followed by a step
    Act move;
    Vec2 to;  // where the ball ends up
  };
  // Reparenting here keeps world places, so what counts is how far the moved object travels. With
  // the tree under elsewhere, going from 12.5 to 22.5 carries the ball 10 along, from -5 to 5.
  // With the ball itself under elsewhere, going to 15 carries it 2.5, to -2.5.
  const std::vector<HistoryCase> cases = {
      {"ball moved under a new parent, then that parent moved",
       {[](Tree& t) { t.ball->SetParent(t.elsewhere); }},
       [](Tree& t) {
         t.elsewhere->SetLocalPosition({15, 0, 0});
       },
       {-5 + 15 - 12.5f, 0}},
      {"the parent moved under a new grandparent, then that one moved",
       {[](Tree& t) { t.parent->SetParent(t.elsewhere); }},
       [](Tree& t) {
         t.elsewhere->SetLocalPosition({17.5f, 0, 0});
       },
       {0, 0}},
      {"a collider sharing the parent destroyed, then the parent moved",
       {[](Tree& t) { t.sibling->Destroy(); }},
       [](Tree& t) {
         t.parent->SetLocalPosition({7.5f, 0, 0});
       },
       {5, 0}},
      {"the ball's collider removed and a new one added, then the parent moved",
       {[](Tree& t) { t.ball->GetEngine().Destroy(*t.ball->GetComponent<CircleCollider2D>()); },
        [](Tree& t) { t.ball->AddComponent<CircleCollider2D>(0.5f); }},
       [](Tree& t) {
         t.parent->SetLocalPosition({7.5f, 0, 0});
       },
       {5, 0}},
      {"the ball taken out of play and back, then the grandparent moved",
       {[](Tree& t) { t.ball->SetActive(false); }, [](Tree& t) { t.ball->SetActive(true); }},
       [](Tree& t) {
         t.grand->SetLocalPosition({10, 0, 0});
       },
       {5, 0}},
      {"the tree hung five deep, then its top moved",
       {HangFiveDeep},
       [](Tree& t) {
         t.elsewhere->SetLocalPosition({22.5f, 0, 0});
       },
       {5, 0}},
      {"hung five deep and back to three, then the grandparent moved",
       {HangFiveDeep, [](Tree& t) { t.grand->SetParent(nullptr); }},
       [](Tree& t) {
         t.grand->SetLocalPosition({10, 0, 0});
       },
       {5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The ball sits at (-5, 0) through its parents, far from where each case takes it.
    Tree t;
    t.grand = &engine().CreateObject("grand");
    t.parent = &t.grand->CreateChild("parent");
    t.parent->SetLocalPosition({-2.5f, 0, 0});
    t.ball = &t.parent->CreateChild("ball");
    t.ball->SetLocalPosition({-2.5f, 0, 0});
    t.ball->AddComponent<CircleCollider2D>(0.5f);
    // Shares the parent with the ball, so that its removal tests whether the parent's moves are
    // still heard for the collider that remains. It sits 20 below, clear of the target.
    t.sibling = &t.parent->CreateChild("sibling");
    t.sibling->SetLocalPosition({0, -20, 0});
    t.sibling->AddComponent<CircleCollider2D>(0.5f);
    t.elsewhere = &engine().CreateObject("elsewhere");
    t.elsewhere->SetLocalPosition({12.5f, 0, 0});
    auto& target = Spawn<CircleCollider2D>("target", c.to, 1.0f);
    Step(2);
    // Stepping after each act makes the world deal with one change before the next, instead of
    // seeing only their sum.
    for (const Act& act : c.before) {
      act(t);
      Step();
    }
    // The whole history must pass without a contact; otherwise the final begin could not be
    // credited to the move.
    ASSERT_EQ(ProbeOf(target).Take(), Seen{});
    c.move(t);
    ASSERT_NEAR(t.ball->Position().x, c.to.x, 1e-4f);
    ASSERT_NEAR(t.ball->Position().y, c.to.y, 1e-4f);
    Step();
    EXPECT_EQ(ProbeOf(target).Take(), Seen{"collision:ball"});
  }
}

// A collider that moves a little keeps the pairs it was found in and only has them tested again, so
// small steps across the touching distance, and along a shape of several pieces, are where a begin
// could be lost or doubled.
TEST_F(Physics2DTest, SmallStepsBeginOnceEachTimeTheShapesComeTogether) {
  // The expected number of begins covers four walks, from start to end and back, twice.
  struct PathCase {
    const char* name;
    std::function<void(Object&)> shape;  // of the still one, at the origin
    Vec2 from, to;                       // the ball's path, walked there and back twice
    int begins;                          // over the whole walk
  };
  // The ball's radius is 0.3. Against the 0.5 ball the touching distance is 0.8, crossed inward on
  // two of the four walks, hence 2. On the bent line it touches from the start and never leaves,
  // hence 1. Over the notch its centre is 0.21 above the top, so it loses the corners at about
  // 0.21 past either edge and touches again on the far side: 1 at the start and 1 for each of four
  // walks, hence 5.
  const std::vector<PathCase> cases = {
      {"a ball past a ball",
       [](Object& o) { o.AddComponent<CircleCollider2D>(0.5f); },
       {1.207f, 0},
       {0.503f, 0},
       2},
      {"a ball past a box's corner",
       [](Object& o) {
         o.AddComponent<BoxCollider2D>(Vec2{1, 1});
       },
       {1.2f, 1.2f},
       {0.6f, 0.6f},
       2},
      {"a ball along a bent line of many pieces, touching all the way",
       [](Object& o) {
         o.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-3, 0}, {-1, 0.2f}, {0, 0}, {1, 0.2f}, {3, 0}});
       },
       {-2.5f, 0.3f},
       {2.5f, 0.3f},
       1},
      // Touching at the start, then off over the notch and on again at each crossing.
      {"a ball along a concave outline, in and out of its notch",
       [](Object& o) {
         o.AddComponent<PolygonCollider2D>(
             std::vector<Vec2>{{-2, -1}, {2, -1}, {2, 1}, {0.5f, 1}, {0, -0.5f}, {-0.5f, 1}, {-2, 1}});
       },
       {-1.5f, 1.21f},
       {1.5f, 1.21f},
       5},
  };
  constexpr int kSteps = 120;  // about 0.01 to 0.04 a step, well inside any margin worth having
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    c.shape(Place("still", {0, 0}));
    auto& ball = Spawn<CircleCollider2D>("ball", c.from, 0.3f);
    // A ball that touches at the start begins here. That record is left for the first Take in the
    // loop, so the begin is counted.
    Step();
    int begins = 0;
    for (int walk = 0; walk < 4; ++walk) {
      for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // Even walks go from start to end and odd ones come back, so each walk continues where the
        // last one stopped without a jump.
        const float along = walk % 2 == 0 ? t : 1 - t;
        MoveTo(ball, c.from + (c.to - c.from) * along);
        Step();
        const Seen seen = ProbeOf(ball).Take();
        for (const std::string& s : seen)
          EXPECT_EQ(s, "collision:still");
        // Adding every entry, not just one per step, lets a doubled begin show as a total that is
        // too high, while a lost one leaves it too low.
        begins += static_cast<int>(seen.size());
      }
    }
    EXPECT_EQ(begins, c.begins);
  }
}
