// 3D trigger volumes: overlaps, one begin per entry, and disabled volumes rejoining.
#include "host/physics3d.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/world.h"

namespace {

using host::BoxCollider3D;
using host::Collider3D;
using host::Component;
using host::Object;
using host::Quat;
using host::SphereCollider3D;
using host::Vec3;
using Seen = std::vector<std::string>;

// Checks which pairs of 3D colliders overlap and which trigger contacts reach the components of
// the objects involved. Each contact callback records the name of the other object, so a test can
// move, disable or destroy objects, step the world and compare what both sides heard. Taking the
// record also empties it, which means a check sees only the contacts since the previous one. The
// shape table asks the static overlap test directly, while the other tests depend on stepping
// after every change.
class Probe3D : public Component {
 public:
  void OnTriggerContact3D(Collider3D& other) override { seen.push_back(other.GetObject().Name()); }
  Seen Take() { return std::exchange(seen, {}); }
  Seen seen;
};

class Physics3DTest : public testing_support::World {
 protected:
  host::Physics3D& physics() { return engine().GetPhysics3D(); }
  // The position is set before the collider is added, so the volume does not first appear at the
  // origin. The extra arguments go to the constructor of the collider, which is what the caller
  // gets back.
  template <class C, class... Args>
  C& Spawn(const std::string& name, Vec3 at, Args&&... args) {
    Object& o = engine().CreateObject(name);
    o.SetPosition(at);
    o.AddComponent<Probe3D>();
    return o.AddComponent<C>(std::forward<Args>(args)...);
  }
  // Dereferences the lookup without a check, so it fits only colliders whose object carries a
  // probe, as those made by Spawn do.
  static Probe3D& ProbeOf(const Collider3D& c) { return *c.GetObject().GetComponent<Probe3D>(); }
};

// Holds factories instead of colliders, because each row needs fresh objects of its own. Only the
// second object is placed; the first stays where its factory leaves it.
struct OverlapCase {
  const char* name;
  std::function<Collider3D&(Object&)> makeA;
  std::function<Collider3D&(Object&)> makeB;
  Vec3 b;
  bool overlaps;
};

TEST_F(Physics3DTest, OverlapTestsFollowTheShapesInTheWorld) {
  // The returned lambda captures by value, so it stays valid after the radius and centre passed
  // here are gone.
  auto sphere = [](float r, Vec3 center = {}) {
    return [=](Object& o) -> Collider3D& { return o.AddComponent<SphereCollider3D>(r, center); };
  };
  auto box = [](Vec3 size, Vec3 center = {}) {
    return [=](Object& o) -> Collider3D& { return o.AddComponent<BoxCollider3D>(size, center); };
  };
  // A unit box scaled by 4 in y reaches up to y = 2. A sphere of radius 0.5 at y = 2.4 reaches
  // down to 1.9 and overlaps; at x = 1.1 it reaches only 0.6, short of the side at 0.5.
  auto tallBin = [](Object& o) -> Collider3D& {
    o.SetLocalScale({1, 4, 1});
    return o.AddComponent<BoxCollider3D>(Vec3{1, 1, 1});
  };
  auto turnedWithCenter = [](Object& o) -> Collider3D& {
    // A quarter turn about z carries the centre from +x to +y.
    o.SetRotation(Quat::Euler(0, 0, 90));
    return o.AddComponent<SphereCollider3D>(0.5f, Vec3{3, 0, 0});
  };
  // The corner row tells true distance from bounding boxes: the corner is at (1, 1, 1), the sphere
  // centre is 0.6 away on each axis, and the distance of about 1.04 exceeds the radius 1 although
  // the bounds overlap.
  const OverlapCase cases[] = {
      {"spheres apart", sphere(1), sphere(1), {2.1f, 0, 0}, false},
      {"spheres touching", sphere(1), sphere(1), {1.9f, 0, 0}, true},
      {"spheres apart along z", sphere(1), sphere(1), {0, 0, 2.1f}, false},
      {"sphere off a box corner", box({2, 2, 2}), sphere(1), {1.6f, 1.6f, 1.6f}, false},
      {"sphere on a box face", box({2, 2, 2}), sphere(1), {1.9f, 0.5f, 0}, true},
      {"sphere inside a box", box({10, 10, 10}), sphere(1), {1, 1, 1}, true},
      {"boxes apart on one axis", box({2, 2, 2}), box({2, 2, 2}), {0.5f, 0.5f, 2.1f}, false},
      {"boxes overlapping", box({2, 2, 2}), box({2, 2, 2}), {1.9f, 1.9f, 1.9f}, true},
      {"box centre offset", box({1, 1, 1}, {5, 0, 0}), sphere(0.5f), {5.9f, 0, 0}, true},
      {"scaled box reaches up", tallBin, sphere(0.5f), {0, 2.4f, 0}, true},
      {"scaled box stays narrow", tallBin, sphere(0.5f), {1.1f, 0, 0}, false},
      {"turned object carries the centre", turnedWithCenter, sphere(0.5f), {0, 3.9f, 0}, true},
      {"turned object left its old centre", turnedWithCenter, sphere(0.5f), {3, 0, 0}, false},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Object& a = engine().CreateObject("a");
    Object& b = engine().CreateObject("b");
    b.SetPosition(c.b);
    const Collider3D& ca = c.makeA(a);
    const Collider3D& cb = c.makeB(b);
    EXPECT_EQ(host::Physics3D::Overlaps(ca, cb), c.overlaps);
    // The swapped order must agree, which matters for mixed pairs such as a box and a sphere.
    EXPECT_EQ(host::Physics3D::Overlaps(cb, ca), c.overlaps);
    a.Destroy();
    b.Destroy();
    Step();
  }
}

TEST_F(Physics3DTest, TriggerBeginIsDeliveredOncePerEntryToBoth) {
  auto& bin = Spawn<BoxCollider3D>("bin", {0, 0, 0}, Vec3{2, 2, 2});
  bin.SetTrigger(true);
  auto& item = Spawn<SphereCollider3D>("item", {0, 5, 0}, 0.5f);
  // The centres are 0.5 apart and the radii add up to 1, so these two do overlap; the silence
  // comes from neither being a trigger.
  auto& other = Spawn<SphereCollider3D>("other", {0, 5.5f, 0}, 0.5f);  // solid against solid: never heard
  Step();
  EXPECT_EQ(ProbeOf(item).Take(), Seen{});
  EXPECT_EQ(ProbeOf(other).Take(), Seen{});
  // The second round shows that leaving resets the pair, so coming back counts as a new entry.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The bin's top is at y = 1 and the sphere reaches down to 0.7, so it is inside by 0.3.
    item.GetObject().SetPosition({0, 1.2f, 0});
    Step();
    EXPECT_EQ(ProbeOf(item).Take(), Seen{"bin"});
    EXPECT_EQ(ProbeOf(bin).Take(), Seen{"item"});
    item.GetObject().SetPosition({0.3f, 0, 0});
    Step(3);
    EXPECT_EQ(ProbeOf(item).Take(), Seen{}) << "moving about inside is no new entry";
    item.GetObject().SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(ProbeOf(bin).Take(), Seen{});
  }
  EXPECT_EQ(ProbeOf(other).Take(), Seen{});
}

TEST_F(Physics3DTest, AnItemTakenOutByItsFirstEntryHearsNoSecond) {
  // The count lives with the test: the collector is gone by the time it is read.
  struct Collect : Component {
    int* heard;
    explicit Collect(int& h) : heard(&h) {}
    void OnTriggerContact3D(Collider3D&) override {
      ++*heard;
      GetObject().Destroy();
    }
  };
  // The bins span x from -1 to 0 and from 0 to 1. A sphere of radius 0.3 at the origin reaches
  // into both, so both entries fall due in the same step.
  auto& left = Spawn<BoxCollider3D>("left", {-0.5f, 0, 0}, Vec3{1, 1, 1});
  auto& right = Spawn<BoxCollider3D>("right", {0.5f, 0, 0}, Vec3{1, 1, 1});
  left.SetTrigger(true);
  right.SetTrigger(true);
  Object& item = engine().CreateObject("item");
  int heard = 0;
  item.AddComponent<Collect>(heard);
  item.AddComponent<SphereCollider3D>(0.3f);
  host::Ref<Object> itemRef(item);
  Step();
  EXPECT_EQ(heard, 1);
  // The two bins touch each other too (both triggers), once.
  const Seen l = ProbeOf(left).Take(), r = ProbeOf(right).Take();
  // The sum is checked because either bin may be the one that meets the item first: one record
  // each for the bins' own contact, plus one for the item.
  EXPECT_EQ(l.size() + r.size(), 3u) << "bins meet each other, and one of them hears of the item";
  EXPECT_FALSE(itemRef);
  Step(2);
  EXPECT_EQ(ProbeOf(left).Take(), Seen{});
  EXPECT_EQ(physics().ColliderCount(), 2);
}

TEST_F(Physics3DTest, DisabledVolumeLeavesAndRejoinsWithABegin) {
  auto& bin = Spawn<SphereCollider3D>("bin", {0, 0, 0}, 2.0f);
  bin.SetTrigger(true);
  auto& item = Spawn<BoxCollider3D>("item", {0, 0, 0}, Vec3{1, 1, 1});
  // Deactivated before the first step, so the overlap at the origin must go unheard and only the
  // item's collider is counted.
  bin.GetObject().SetActive(false);
  Step(2);
  EXPECT_EQ(ProbeOf(item).Take(), Seen{});
  EXPECT_EQ(physics().ColliderCount(), 1);
  bin.GetObject().SetActive(true);
  Step();
  EXPECT_EQ(ProbeOf(item).Take(), Seen{"bin"});
  // Same rule through the component's own switch instead of the object's: one step while disabled
  // is enough for the pair to be forgotten.
  bin.SetEnabled(false);
  Step();
  bin.SetEnabled(true);
  Step();
  EXPECT_EQ(ProbeOf(item).Take(), Seen{"bin"});
}

}  // namespace
