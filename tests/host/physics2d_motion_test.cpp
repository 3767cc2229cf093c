// 2D contacts through random motion, checked against touches worked out from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/collider2d.h"
#include "host/physics2d.h"
#include "support/world.h"

namespace {

using host::CircleCollider2D;
using host::Collider2D;
using host::Component;
using host::Object;
using host::Quat;
using host::Vec3;
using NamePair = std::pair<std::string, std::string>;

// Counts each contact as the unordered pair of the two objects.
class PairLog : public Component {
 public:
  explicit PairLog(std::map<NamePair, int>& log) : log_(&log) {}
  void OnTriggerContact(Collider2D& other) override { Note(other); }
  void OnCollisionContact(Collider2D& other) override { Note(other); }

 private:
  void Note(Collider2D& other) {
    std::string a = GetObject().Name(), b = other.GetObject().Name();
    if (b < a) std::swap(a, b);
    ++(*log_)[{a, b}];
  }
  std::map<NamePair, int>* log_;
};

// Circles on a lattice of pitch 0.75 with radii 0.3 and 0.5: lattice neighbours touch unless both are
// small, anything farther apart does not, each by a wide margin, so the expected contacts follow from
// whole numbers alone.
constexpr float kPitch = 0.75f;
constexpr int kSpan = 9;

struct Cell {
  int x = 0, y = 0;
};

// Quarter turns keep lattice points on the lattice.
Cell Turned(Cell c, int turns) {
  for (int i = 0; i < (turns & 3); ++i)
    c = {-c.y, c.x};
  return c;
}

class Physics2DMotionTest : public testing_support::World {};

// What a step should deliver: one contact for each side of every pair touching now that did not before.
std::map<NamePair, int> BeginsOf(const std::set<NamePair>& now, const std::set<NamePair>& before) {
  std::map<NamePair, int> begins;
  for (const NamePair& p : now) {
    if (!before.count(p)) begins[p] = 2;
  }
  return begins;
}

struct Holder {
  Object* object;  // what gets moved and turned
  Object* attach;  // what the bodies hang under: the holder itself, or the end of a chain of empties
  Cell at;
  int turns = 0;
};

struct Body {
  Object* object;
  CircleCollider2D* circle;
  int holder;  // -1: a root
  Cell at;     // local to the holder, or world for a root
  bool big = true;
  int group = 0;
  bool active = true;
};

// A long random run of moves, turns of parents, reshapes, filter changes (groups set apart from each other
// among them) and colliders leaving and coming
// back, some steps moving a few things and some nearly everything, checked step by step against the
// contacts worked out from the lattice: every pair that starts touching (and is let meet) begins once,
// nothing else does.
TEST_F(Physics2DMotionTest, BeginsMatchTheTouchesWorkedOutFromScratchThroughARandomRun) {
  std::map<NamePair, int> log;
  std::mt19937 rng(21);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto anyCell = [&] { return Cell{pick(kSpan), pick(kSpan)}; };
  std::vector<Holder> holders;
  std::vector<Body> bodies;
  engine().Build([&] {
    for (int h = 0; h < 4; ++h) {
      // Names built in steps: g++ 12 warns falsely (-Wrestrict) on a literal plus a temporary at -O2.
      std::string name = "holder";
      name += std::to_string(h);
      Object& o = engine().CreateObject(name);
      Object* attach = &o;
      // The last holder's bodies sit deeper than a pose is worth remembering for.
      if (h == 3) {
        for (int d = 0; d < 5; ++d)
          attach = &attach->CreateChild("empty");
      }
      holders.push_back({&o, attach, anyCell()});
    }
    for (int i = 0; i < 70; ++i) {
      const int holder = i < 40 ? -1 : pick(4);
      std::string name = "b";
      name += std::to_string(i);
      Object& o = holder < 0 ? engine().CreateObject(name)
                             : holders[static_cast<std::size_t>(holder)].attach->CreateChild(name);
      o.AddComponent<PairLog>(log);
      Cell at = holder < 0 ? anyCell() : Cell{pick(5) - 2, pick(5) - 2};
      auto& circle = o.AddComponent<CircleCollider2D>(0.5f);
      circle.SetTrigger(i % 3 == 0);
      bodies.push_back({&o, &circle, holder, at});
    }
  });
  std::set<NamePair> ignored;
  bool groupsApart = false;   // groups 1 and 2 set apart from each other
  std::set<NamePair> before;  // touching after the last step
  auto place = [&] {
    for (Holder& h : holders) {
      h.object->SetLocalPosition({h.at.x * kPitch, h.at.y * kPitch, 0});
      h.object->SetLocalRotation(Quat::Euler(0, 0, 90.0f * static_cast<float>(h.turns)));
    }
    for (Body& b : bodies)
      b.object->SetLocalPosition({b.at.x * kPitch, b.at.y * kPitch, 0});
  };
  auto worldCell = [&](const Body& b) {
    if (b.holder < 0) return b.at;
    const Holder& h = holders[static_cast<std::size_t>(b.holder)];
    const Cell t = Turned(b.at, h.turns);
    return Cell{h.at.x + t.x, h.at.y + t.y};
  };
  auto touching = [&] {
    std::set<NamePair> out;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      for (std::size_t j = i + 1; j < bodies.size(); ++j) {
        const Body& a = bodies[i];
        const Body& b = bodies[j];
        if (!a.active || !b.active || (a.group != 0 && a.group == b.group)) continue;
        if (groupsApart && a.group * b.group == 2) continue;
        const Cell p = worldCell(a), q = worldCell(b);
        const int d2 = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
        if (d2 > 1 || (d2 == 1 && !a.big && !b.big)) continue;
        NamePair names{a.object->Name(), b.object->Name()};
        if (names.second < names.first) std::swap(names.first, names.second);
        if (!ignored.count(names)) out.insert(names);
      }
    }
    return out;
  };

  place();
  int begins = 0;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    // Most steps move a few bodies; every tenth moves nearly all of them; a few move nothing at all.
    const int moves = step % 10 == 9 ? 60 : step % 7 == 3 ? 0 : 4;
    for (int m = 0; m < moves; ++m) {
      Body& b = bodies[static_cast<std::size_t>(pick(70))];
      b.at = b.holder < 0 ? anyCell() : Cell{pick(5) - 2, pick(5) - 2};
    }
    if (moves > 0 && pick(3) == 0) {
      Holder& h = holders[static_cast<std::size_t>(pick(4))];
      if (pick(2) == 0)
        h.at = anyCell();
      else
        ++h.turns;
    }
    if (pick(4) == 0) {
      Body& b = bodies[static_cast<std::size_t>(pick(70))];
      b.big = !b.big;
      b.circle->SetRadius(b.big ? 0.5f : 0.3f);
    }
    // Filters change mostly on pairs that touch, where they matter: a pair set apart ends, one let meet
    // again begins anew.
    auto somePair = [&]() -> std::pair<Body*, Body*> {
      if (!before.empty() && pick(4) != 0) {
        auto it = std::next(before.begin(), pick(static_cast<int>(before.size())));
        return {&bodies[static_cast<std::size_t>(std::stoi(it->first.substr(1)))],
                &bodies[static_cast<std::size_t>(std::stoi(it->second.substr(1)))]};
      }
      return {&bodies[static_cast<std::size_t>(pick(70))], &bodies[static_cast<std::size_t>(pick(70))]};
    };
    // Groups change seldom and pairs are set apart and let meet again often, so a pair set apart while
    // touching is often let meet again before anything else about the filters changes.
    if (pick(8) == 0) {
      auto [a, b] = somePair();
      a->group = pick(3);
      a->circle->SetGroup(a->group);
      if (pick(2) == 0) {
        b->group = a->group;
        b->circle->SetGroup(b->group);
      }
    }
    if (pick(2) == 0) {
      auto [a, b] = somePair();
      if (!ignored.empty() && pick(2) == 0) {
        auto it = std::next(ignored.begin(), pick(static_cast<int>(ignored.size())));
        a = &bodies[static_cast<std::size_t>(std::stoi(it->first.substr(1)))];
        b = &bodies[static_cast<std::size_t>(std::stoi(it->second.substr(1)))];
      }
      NamePair names{a->object->Name(), b->object->Name()};
      if (names.second < names.first) std::swap(names.first, names.second);
      if (a != b) {
        const bool ignore = !ignored.count(names);
        engine().GetPhysics2D().IgnorePair(*a->circle, *b->circle, ignore);
        if (ignore)
          ignored.insert(names);
        else
          ignored.erase(names);
      }
    }
    if (pick(16) == 0) {
      groupsApart = !groupsApart;
      engine().GetPhysics2D().IgnoreGroups(2, 1, groupsApart);
    }
    if (pick(5) == 0) {
      Body& b = bodies[static_cast<std::size_t>(pick(70))];
      b.active = !b.active;
      b.object->SetActive(b.active);
    }
    place();
    log.clear();
    Step();
    const std::set<NamePair> now = touching();
    const std::map<NamePair, int> expected = BeginsOf(now, before);
    ASSERT_EQ(log, expected);
    begins += static_cast<int>(expected.size());
    before = now;
  }
  EXPECT_GT(begins, 300) << "the run should make plenty of contacts";
}

// Drifts a little smaller than a frame's worth, where a collider keeps its pairs and has them tested
// again, with now and then a jump or a new radius, which looks it up afresh. Every fourth step most of the
// bodies drift, as a long snake's links all do, which the world handles in one pass over every box. What
// touches is asked of the world's circle query, which tests every shape against a probe of the same
// circle and keeps none of the pair machinery.
TEST_F(Physics2DMotionTest, BeginsMatchACircleQueryOfEveryBodyThroughSmallDrifts) {
  std::map<NamePair, int> log;
  std::mt19937 rng(5);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  constexpr int kBodies = 60;
  constexpr float kField = 6;
  struct Drifter {
    Object* object;
    CircleCollider2D* circle;
    float radius;
  };
  std::vector<Drifter> bodies;
  engine().Build([&] {
    for (int i = 0; i < kBodies; ++i) {
      std::string name = "d";
      name += std::to_string(i);
      Object& o = engine().CreateObject(name);
      o.AddComponent<PairLog>(log);
      o.SetPosition({uniform(0, kField), uniform(0, kField), 0});
      const float radius = uniform(0.15f, 0.5f);
      bodies.push_back({&o, &o.AddComponent<CircleCollider2D>(radius), radius});
    }
  });
  auto touching = [&] {
    std::set<NamePair> out;
    std::array<Collider2D*, kBodies> found{};
    for (const Drifter& d : bodies) {
      const int n = engine().GetPhysics2D().OverlapCircle(d.object->Position().xy(), d.radius, found);
      for (int k = 0; k < n; ++k) {
        const std::string other = found[static_cast<std::size_t>(k)]->GetObject().Name();
        if (other == d.object->Name()) continue;
        out.insert(std::minmax(d.object->Name(), other));
      }
    }
    return out;
  };
  std::set<NamePair> before;
  int begins = 0;
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE(step);
    const int drifts = step % 4 == 2 ? 2 * kBodies : 25;
    for (int m = 0; m < drifts; ++m) {
      Object& o = *bodies[static_cast<std::size_t>(rng() % kBodies)].object;
      o.SetPosition(o.Position() + Vec3{uniform(-0.06f, 0.06f), uniform(-0.06f, 0.06f), 0});
    }
    if (step % 3 == 0) {
      Object& o = *bodies[static_cast<std::size_t>(rng() % kBodies)].object;
      o.SetPosition({uniform(0, kField), uniform(0, kField), 0});
    }
    if (step % 11 == 5) {
      Drifter& d = bodies[static_cast<std::size_t>(rng() % kBodies)];
      d.radius = uniform(0.15f, 0.5f);
      d.circle->SetRadius(d.radius);
    }
    const std::set<NamePair> now = touching();
    log.clear();
    Step();
    const std::map<NamePair, int> expected = BeginsOf(now, before);
    ASSERT_EQ(log, expected);
    begins += static_cast<int>(expected.size());
    before = now;
  }
  EXPECT_GT(begins, 200) << "the run should make plenty of contacts";
}

}  // namespace
