#include "host/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "host/detail/contact_pairs.h"
#include "host/detail/move_watch.h"
#include "host/detail/pair_grid.h"
#include "host/detail/physics2d_shapes.h"
#include "host/detail/touch_keys.h"
#include "host/object.h"

// How Box2D is used. The game never wants a physical response, only to know which shapes began touching,
// so there is no b2World: its contact manager re-inserts every moved proxy into a tree and queries it,
// about 2 µs per teleported collider, four times the frame budget for the arena. Each collider keeps its
// Box2D shapes; every step rebuilds the candidate pairs from their bounds on a grid (pair_grid.h) and
// Box2D's exact overlap test (b2TestOverlap, GJK) decides which touch. Nothing is ever simulated, so
// nothing is ever pushed, and solid versus trigger only picks the hook.
//
// Most colliders (walls, obstacles, trash lying about) never move, so little changes from one step to the
// next. Every object a collider's pose is made from (it and its parents) reports each write to its
// transform, so a step reads only the colliders under a written object; one whose transform reads the
// same keeps its bounds, its place on a live grid and the pairs it had, each with its overlap test done
// once; only pairs with a side that moved are tested again. Pairs are looked for on bounds grown by a
// margin, so a collider that moves a little (a snake's link, a frame's worth) keeps the pairs it had and
// only has them tested; one that leaves its grown bounds is looked up again. A step where most things
// moved builds the pairs afresh on a one-pass grid instead. Either way the pairs found touching are
// exactly those a test of every pair would find.

namespace host {

namespace {

using detail::Bounds;

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}

// What of a collider decides which others it may meet, mirrored small for the pairs found at every
// step. Taken when it joins and again whenever a filter changes anywhere.
struct Filter {
  const Object* object = nullptr;
  int group = 0;
  bool ignores = false;  // has pairs set apart
};

// How far, in world units, the bounds pairs are looked for on reach beyond a shape's own. A wider margin
// looks a collider up less often but tests more pairs at every step it moves; in the arena, where most
// of what moves is a snake's links, about half a dozen frames of their travel is cheapest.
constexpr float kMargin = 0.3f;

// What a read of a collider that slid touches comes first, so it takes a line or two of the slot.
struct Slot {
  Object* object = nullptr;  // the collider's, kept here so a step that finds it still reads only it
  bool shaped = false;
  bool reshape = false;  // the collider's numbers changed
  bool deep = false;     // in the world's list of chains too deep to watch, read at every refresh
  b2Transform xf;
  std::vector<int> proxies;  // in the world's store, shape by shape and child by child
  detail::PoseChain pose;
  Ref<Collider2D> ref;
  Collider2D* collider = nullptr;
  std::uint32_t id = 0;  // 0: free
  std::vector<std::unique_ptr<b2Shape>> shapes;
  Vec2 scale{};
  std::uint32_t queryStamp = 0;
};

// One child of one shape of one collider, with its world bounds; a chain has a child per segment.
struct Proxy {
  const b2Shape* shapeOf = nullptr;  // one of the slot's shapes, reached without its list
  int slot = -1;
  int child = 0;
  Bounds box{};
  Bounds grown{};  // holds `box`; what the pair grids know it by
};

bool Holds(const Bounds& outer, const Bounds& inner) {
  return outer.lo.x <= inner.lo.x && outer.lo.y <= inner.lo.y && inner.hi.x <= outer.hi.x &&
         inner.hi.y <= outer.hi.y;
}

// Two proxies of different colliders that may meet and whose grown bounds overlap, A in the lower slot.
// Whether the shapes touch is tested when the pair is found and whenever a side moves.
struct Candidate {
  // Of the collider pair. Registration ids are never reused, so it names the two registrations: a slot
  // freed or taken by another no longer gives it.
  std::uint64_t key;
  int slotA, slotB;
  int proxyA, proxyB;
  bool touching = false;
};

}  // namespace

struct Physics2D::World {
  std::vector<Slot> slots;
  std::vector<int> freeSlots;
  std::uint32_t nextId = 1;
  std::uint32_t queryStamp = 0;
  int count = 0;
  std::vector<Proxy> store;
  std::vector<int> freeProxies;
  int proxyCount = 0;
  // Counts changes to any pair filter (groups, pairs set apart). Pairs that may not meet are left out of
  // the candidates (a snake's links, trash lying side by side), so the candidates hold for the count they
  // were found under; a change finds them all afresh.
  std::uint64_t filters = 1;
  std::uint64_t candidateFilters = 0;
  std::vector<Filter> slotFilters;
  std::vector<std::pair<int, int>> apartGroups;  // each pair once, the lower group first
  std::vector<int> movedSlots;  // may hold a slot twice, or one since freed: `slotMoved` is the truth
  // Of each slot, laid out small so the passes over every candidate pair and over the slots that moved
  // stay in the cache: its id (mirrored), whether it was placed or reshaped since pairs were last looked
  // for, whether it also left the grown bounds its pairs were found on or was given new proxies, and how
  // many proxies it has (mirrored).
  std::vector<std::uint32_t> slotIds;
  std::vector<std::uint8_t> slotMoved;
  std::vector<std::uint8_t> slotRegrid;
  std::vector<std::uint32_t> slotProxies;
  std::vector<std::uint8_t> slotDirty;  // listed in `dirty`; the truth of the list
  detail::MoveWatches watches;
  std::vector<int> dirty;  // slots to read at the next refresh
  std::vector<int> deep;
  // In no order: only what changed is looked at, and the pairs found this step are sorted on their own.
  std::vector<Candidate> candidates;
  // Pairs come from the live grid while it holds every proxy, else from a one-pass grid over all bounds.
  detail::LiveGrid live;
  bool liveFull = false;
  detail::PairGrid grid;
  std::vector<int> movedProxies;
  std::vector<std::pair<int, int>> found;
  detail::TouchKeys touching;
  std::vector<std::uint64_t> lostKeys;       // of touching candidates dropped or tested again this step
  std::vector<detail::TouchingPair> gained;  // candidates found or tested again this step that touch
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> begun;
  // Every proxy with its bounds, laid out for a query batch's index (in slot order) or for the one-pass
  // grid (in the store's order, with groups).
  std::vector<int> flat;
  std::vector<Bounds> flatBounds;
  std::vector<int> flatGroups;          // the slot's group as the candidates' filter knows it
  std::vector<std::uint8_t> flatFresh;  // the slot was looked up again
  // Query batches: while open, the proxies of the last refresh stay valid until a collider joins or
  // leaves, and `index` holds them.
  int batchDepth = 0;
  bool indexed = false;
  detail::BoxIndex index;
  std::vector<int> hits;

  Slot& At(int index) { return slots[static_cast<std::size_t>(index)]; }
  Proxy& ProxyAt(int id) { return store[static_cast<std::size_t>(id)]; }

  int NewProxy() {
    ++proxyCount;
    return detail::TakeFree(freeProxies, store.size(), [&] { store.emplace_back(); });
  }

  void FreeProxy(int id) {
    if (liveFull) live.Remove(id);
    ProxyAt(id) = Proxy{};
    freeProxies.push_back(id);
    --proxyCount;
  }

  void Release(int slot) {
    for (int p : At(slot).proxies)
      FreeProxy(p);
    watches.Unwatch(slot, At(slot).pose);
    if (At(slot).deep) std::erase(deep, slot);
    At(slot) = Slot{};
    slotIds[static_cast<std::size_t>(slot)] = 0;
    slotMoved[static_cast<std::size_t>(slot)] = 0;
    slotRegrid[static_cast<std::size_t>(slot)] = 0;
    slotProxies[static_cast<std::size_t>(slot)] = 0;
    slotDirty[static_cast<std::size_t>(slot)] = 0;
    slotFilters[static_cast<std::size_t>(slot)] = {};
    freeSlots.push_back(slot);
    --count;
  }

  void MarkDirty(int slot) {
    std::uint8_t& listed = slotDirty[static_cast<std::size_t>(slot)];
    if (listed) return;
    listed = 1;
    dirty.push_back(slot);
  }

  // Has every object along the slot's chain report its moves to the slot, after a read found the chain
  // made of other objects; a chain too deep to keep is read at every refresh instead.
  void Rewatch(int slot) {
    Slot& s = At(slot);
    watches.Watch(slot, *s.object, s.pose);
    const bool deepNow = s.pose.length < 0;
    if (deepNow == s.deep) return;
    s.deep = deepNow;
    if (deepNow)
      deep.push_back(slot);
    else
      std::erase(deep, slot);
  }

  // Gives the slot a proxy per child of its shapes (they were rebuilt) and bounds at its new place.
  void Place(int slot, bool reshaped) {
    Slot& s = At(slot);
    if (reshaped) {
      std::size_t n = 0;
      for (const auto& shape : s.shapes)
        n += static_cast<std::size_t>(shape->GetChildCount());
      while (s.proxies.size() > n) {
        FreeProxy(s.proxies.back());
        s.proxies.pop_back();
      }
      while (s.proxies.size() < n)
        s.proxies.push_back(NewProxy());
      slotProxies[static_cast<std::size_t>(slot)] = static_cast<std::uint32_t>(n);
      std::size_t at = 0;
      for (std::size_t k = 0; k < s.shapes.size(); ++k) {
        for (int32 child = 0; child < s.shapes[k]->GetChildCount(); ++child)
          ProxyAt(s.proxies[at++]) = {s.shapes[k].get(), slot, child, {}, {}};
      }
    }
    bool escaped = reshaped;
    for (int id : s.proxies) {
      Proxy& p = ProxyAt(id);
      b2AABB box;
      p.shapeOf->ComputeAABB(&box, s.xf, p.child);
      p.box = {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
      escaped = escaped || !Holds(p.grown, p.box);
    }
    std::uint8_t& regrid = slotRegrid[static_cast<std::size_t>(slot)];
    if (escaped && !regrid) {
      // The whole collider is looked up again, so every pair it is in is found afresh.
      for (int id : s.proxies) {
        Proxy& p = ProxyAt(id);
        p.grown = {p.box.lo - Vec2{kMargin, kMargin}, p.box.hi + Vec2{kMargin, kMargin}};
      }
      regrid = 1;
    }
    std::uint8_t& moved = slotMoved[static_cast<std::size_t>(slot)];
    if (!moved) {
      moved = 1;
      movedSlots.push_back(slot);
    }
  }

  // Reads the transform of every collider that joined, was reshaped or had an object along its chain
  // written, reshaping those whose numbers or scale changed, and places anew the ones that moved.
  void Refresh() {
    indexed = false;
    watches.TakeMoved([&](int slot) { MarkDirty(slot); });
    for (int slot : deep)
      MarkDirty(slot);
    // Reading a slot neither adds nor frees slots, so the list holds still while it is worked through.
    for (int i : dirty) {
      std::uint8_t& listed = slotDirty[static_cast<std::size_t>(i)];
      if (!listed) continue;  // freed since it was listed
      listed = 0;
      Read(i);
    }
    dirty.clear();
  }

  // Where an object that slid stands, from the transforms its chain was just read from when they tell it
  // plainly (at the root: its own place; under a root at rest at the origin: that place plus 0), else
  // from a walk up its parents.
  static Vec3 SlidTo(const Slot& s) {
    const auto& links = s.pose.links;
    if (s.pose.length == 1) return links[0].local.position;
    if (s.pose.length == 2) {
      const WorldFrame parent{links[1].local.position, links[1].local.rotation, links[1].local.scale};
      if (parent.Plain()) return parent.PlainTransformPoint(links[0].local.position);
    }
    return s.object->Position();
  }

  void Read(int i) {
    Slot& s = At(i);
    const bool reshape = !s.shaped || s.reshape;
    const detail::ChainChange chain = s.pose.Read(s.object);
    if (s.pose.relinked || (s.pose.length < 0) != s.deep) Rewatch(i);
    if (chain == detail::ChainChange::Same && !reshape) return;
    if (chain == detail::ChainChange::Slid && !reshape) {
      // The same turn, so the same sine and cosine; the position is the one the whole pose would give.
      b2Transform xf = s.xf;
      xf.p = ToB2(SlidTo(s).xy());
      if (std::memcmp(&xf, &s.xf, sizeof xf) == 0) return;
      s.xf = xf;
      Place(i, false);
      return;
    }
    const detail::Pose pose = detail::PoseOf(*s.collider);
    const bool rebuild = reshape || pose.scale != s.scale;
    if (rebuild) {
      s.shapes = detail::BuildShapes(*s.collider, pose.scale);
      s.scale = pose.scale;
      s.shaped = true;
      s.reshape = false;
    }
    // Not b2Transform::Set: it takes the sine and cosine from the platform's libm.
    b2Transform xf;
    xf.p = ToB2(pose.position);
    xf.q.s = mathf::Sin(pose.angle);
    xf.q.c = mathf::Cos(pose.angle);
    if (!rebuild && std::memcmp(&xf, &s.xf, sizeof xf) == 0) return;
    s.xf = xf;
    Place(i, rebuild);
  }

  // For a query batch's index, in slot order, which is the order its answers come in.
  void LayOutFlat() {
    flat.clear();
    flatBounds.clear();
    for (const Slot& s : slots) {
      for (int id : s.proxies) {
        flat.push_back(id);
        flatBounds.push_back(ProxyAt(id).box);
      }
    }
  }

  // For the one-pass grid, in the store's order: the pairs it finds are tested and sorted on their own,
  // and a walk down one array beats one through every slot's list.
  void LayOutStore() {
    flat.clear();
    flatBounds.clear();
    flatGroups.clear();
    flatFresh.clear();
    for (std::size_t id = 0; id < store.size(); ++id) {
      const Proxy& p = store[id];
      if (p.slot < 0) continue;
      flat.push_back(static_cast<int>(id));
      flatBounds.push_back(p.grown);
      flatGroups.push_back(slotFilters[static_cast<std::size_t>(p.slot)].group);
      flatFresh.push_back(slotRegrid[static_cast<std::size_t>(p.slot)]);
    }
  }

  // Shapes lie inside their bounds, so bounds apart rule the exact test out; it is the same comparison
  // the pair grids make, so a pair touches here exactly when it did when pairs were looked for on them.
  bool Touching(const Candidate& c) {
    const Slot& sa = At(c.slotA);
    const Slot& sb = At(c.slotB);
    const Proxy& a = ProxyAt(c.proxyA);
    const Proxy& b = ProxyAt(c.proxyB);
    if (!a.box.Overlaps(b.box)) return false;
    return b2TestOverlap(a.shapeOf, a.child, b.shapeOf, b.child, sa.xf, sb.xf);
  }

  static Filter FilterOf(const Collider2D& c) { return {&c.GetObject(), c.Group(), !c.ignored_.empty()}; }

  bool Allowed(int slotA, int slotB) const {
    const Filter& a = slotFilters[static_cast<std::size_t>(slotA)];
    const Filter& b = slotFilters[static_cast<std::size_t>(slotB)];
    if (a.object == b.object) return false;
    if (a.group != 0 && a.group == b.group) return false;
    if (!apartGroups.empty() && detail::GroupsApart(apartGroups, a.group, b.group)) return false;
    if (!a.ignores && !b.ignores) return true;
    return !Physics2D::IsIgnored(*slots[static_cast<std::size_t>(slotA)].collider,
                                 *slots[static_cast<std::size_t>(slotB)].collider);
  }

  void AddCandidate(int p, int q) {
    const Proxy* a = &ProxyAt(p);
    const Proxy* b = &ProxyAt(q);
    if (a->slot == b->slot || !Allowed(a->slot, b->slot)) return;
    if (a->slot > b->slot) {
      std::swap(a, b);
      std::swap(p, q);
    }
    candidates.push_back({detail::PairKey(At(a->slot).id, At(b->slot).id), a->slot, b->slot, p, q});
  }

  // A candidate with a side that moved or left: false when it goes, else it was tested again.
  bool Revisit(Candidate& c, bool same) {
    const auto a = static_cast<std::size_t>(c.slotA), b = static_cast<std::size_t>(c.slotB);
    if (!same || slotRegrid[a] || slotRegrid[b]) {
      if (c.touching) lostKeys.push_back(c.key);
      return false;
    }
    const bool was = c.touching;
    c.touching = Touching(c);
    // The only candidate of its collider pair (one proxy a side) that goes on touching, or on not
    // touching, changes nothing the keys hold: a head lying on its own neck is tested at every step and
    // costs the keys nothing. A pair of more pieces is told whole, since another piece may have changed.
    if (was == c.touching && slotProxies[a] == 1 && slotProxies[b] == 1) return true;
    if (was) lostKeys.push_back(c.key);
    if (c.touching)
      gained.push_back({c.key, static_cast<std::uint32_t>(c.slotA), static_cast<std::uint32_t>(c.slotB)});
    return true;
  }

  // Tests the candidates from `from` on, all new, noting those that touch.
  void TestNew(std::size_t from) {
    for (std::size_t k = from; k < candidates.size(); ++k) {
      Candidate& c = candidates[k];
      c.touching = Touching(c);
      if (c.touching)
        gained.push_back({c.key, static_cast<std::uint32_t>(c.slotA), static_cast<std::uint32_t>(c.slotB)});
    }
  }

  void ClearMoved() {
    for (int slot : movedSlots)
      slotMoved[static_cast<std::size_t>(slot)] = slotRegrid[static_cast<std::size_t>(slot)] = 0;
    movedSlots.clear();
  }

  // Adds the candidates the one-pass grid finds on the store's layout: every pair, or only those with a
  // side looked up again (the rest are kept from the steps before). Pairs of one group would only be
  // thrown out by the filter; the grid leaves them out unlisted.
  void FindOnePass(bool freshOnly) {
    grid.FindPairs(flatBounds, flatGroups,
                   freshOnly ? std::span<const std::uint8_t>(flatFresh) : std::span<const std::uint8_t>(),
                   found);
    for (const auto& [i, j] : found)
      AddCandidate(flat[static_cast<std::size_t>(i)], flat[static_cast<std::size_t>(j)]);
  }

  // Brings the candidate pairs up to date with what moved since the last step. Returns true when they
  // were all found afresh, so every touching pair is among those gained.
  bool UpdateCandidates() {
    gained.clear();
    lostKeys.clear();
    std::size_t moved = 0;
    for (int slot : movedSlots) {
      if (slotMoved[static_cast<std::size_t>(slot)]) moved += slotProxies[static_cast<std::size_t>(slot)];
    }
    const bool refilter = candidateFilters != filters;
    if (refilter) {
      candidateFilters = filters;
      for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].id != 0) slotFilters[i] = FilterOf(*slots[i].collider);
      }
    }
    if (refilter) {
      ClearMoved();
      live.Clear();
      live.SetApartGroups(apartGroups);
      liveFull = false;
      candidates.clear();
      LayOutStore();
      FindOnePass(/*freshOnly=*/false);
      TestNew(0);
      return true;
    }
    // Pairs with a side looked up again, or that left (its slot freed or taken by another), go; pairs
    // with a side that moved within its grown bounds are tested again; the rest hold. What a pair is
    // tested again for counts as lost and, if it touches, gained, which the begins sort out by key. A
    // collider pair has all its candidates dropped or tested together: each has both sides of the pair.
    const std::uint32_t* ids = slotIds.data();
    const std::uint8_t* movedNow = slotMoved.data();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      Candidate& c = candidates[k];
      const auto a = static_cast<std::size_t>(c.slotA), b = static_cast<std::size_t>(c.slotB);
      const bool same = detail::PairKey(ids[a], ids[b]) == c.key;
      if (((movedNow[a] | movedNow[b]) != 0 || !same) && !Revisit(c, same)) continue;
      if (kept != k) candidates[kept] = c;
      ++kept;
    }
    candidates.resize(kept);
    const std::size_t first = candidates.size();
    if (2 * moved > static_cast<std::size_t>(proxyCount)) {
      // Most things moved: one pass over every box finds the pairs of those looked up again, cheaper
      // than keeping the live grid up.
      LayOutStore();
      ClearMoved();
      live.Clear();
      liveFull = false;
      FindOnePass(/*freshOnly=*/true);
      TestNew(first);
      return false;
    }
    if (!liveFull) {
      for (std::size_t id = 0; id < store.size(); ++id) {
        const Proxy& p = store[id];
        if (p.slot >= 0)
          live.Set(static_cast<int>(id), p.grown, slotFilters[static_cast<std::size_t>(p.slot)].group);
      }
      liveFull = true;
    }
    movedProxies.clear();
    for (int slot : movedSlots) {
      if (!slotMoved[static_cast<std::size_t>(slot)]) continue;
      const bool regrid = slotRegrid[static_cast<std::size_t>(slot)];
      slotMoved[static_cast<std::size_t>(slot)] = slotRegrid[static_cast<std::size_t>(slot)] = 0;
      if (!regrid) continue;
      for (int id : At(slot).proxies) {
        live.Set(id, ProxyAt(id).grown, slotFilters[static_cast<std::size_t>(slot)].group);
        movedProxies.push_back(id);
      }
    }
    movedSlots.clear();
    live.FindPairs(movedProxies, found);
    for (const auto& [p, q] : found)
      AddCandidate(p, q);
    TestNew(first);
    return false;
  }

  // The pairs touching now that did not at the last step, in key order.
  void FindBegun() {
    const bool afresh = UpdateCandidates();
    begun.clear();
    touching.Update(gained, lostKeys, afresh, [&](const detail::TouchingPair& t) {
      begun.emplace_back(At(static_cast<int>(t.slotA)).ref, At(static_cast<int>(t.slotB)).ref);
    });
  }
};

Physics2D::Physics2D(Engine& engine) : engine_(&engine), world_(std::make_unique<World>()) {}

Physics2D::~Physics2D() = default;

void Physics2D::Step() {
  World& w = *world_;
  w.Refresh();
  w.FindBegun();
  // Hooks may make or remove colliders or run queries, which rework the world's lists; the pairs to hand
  // out are moved aside first.
  auto pairs = std::move(w.begun);
  for (const auto& [a, b] : pairs) {
    if (!a || !b) continue;
    // Judged once per pair, so both objects hear of it through the same hook.
    const bool trigger = a->IsTrigger() || b->IsTrigger();
    detail::DeliverPair(a, b, [trigger](Component& receiver, Collider2D& other) {
      if (trigger)
        receiver.OnTriggerContact(other);
      else
        receiver.OnCollisionContact(other);
    });
  }
  pairs.clear();
  w.begun = std::move(pairs);
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> out) {
  if (out.empty() || !(radius >= 0)) return 0;
  World& w = *world_;
  if (w.batchDepth == 0 || !w.indexed) {
    w.Refresh();
    if (w.batchDepth > 0) {
      w.LayOutFlat();
      w.index.Build(w.flatBounds);
      w.indexed = true;
    }
  }
  b2CircleShape probe;
  probe.m_radius = radius;
  probe.m_p = ToB2(center);
  b2Transform identity;
  identity.SetIdentity();
  const detail::Bounds area{center - Vec2{radius, radius}, center + Vec2{radius, radius}};
  const std::uint32_t stamp = ++w.queryStamp;
  int written = 0;
  // Returns false once the buffer is full.
  auto consider = [&](int id) {
    const Proxy& p = w.ProxyAt(id);
    Slot& s = w.At(p.slot);
    // A chain or a split polygon has several proxies; each collider is written once.
    if (s.queryStamp == stamp) return true;
    if (!b2TestOverlap(&probe, 0, p.shapeOf, p.child, identity, s.xf)) return true;
    s.queryStamp = stamp;
    out[static_cast<std::size_t>(written++)] = s.collider;
    return static_cast<std::size_t>(written) < out.size();
  };
  if (w.indexed) {
    w.index.Query(w.flatBounds, area, w.hits);
    for (int i : w.hits) {
      if (!consider(w.flat[static_cast<std::size_t>(i)])) break;
    }
    return written;
  }
  // One query rarely pays for a grid; the bounds rule out nearly everything at a compare each. Slot by
  // slot, in the order the index answers in.
  for (const Slot& s : w.slots) {
    for (int id : s.proxies) {
      if (w.ProxyAt(id).box.Overlaps(area) && !consider(id)) return written;
    }
  }
  return written;
}

Physics2D::QueryBatch::QueryBatch(Physics2D& physics) : physics_(&physics) {
  ++physics_->world_->batchDepth;
}

Physics2D::QueryBatch::~QueryBatch() {
  World& w = *physics_->world_;
  if (--w.batchDepth == 0) w.indexed = false;
}

void Physics2D::IgnorePair(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b || IsIgnored(a, b) == ignore) return;
  FiltersChanged();
  if (ignore) {
    a.ignored_.emplace_back(b);
    b.ignored_.emplace_back(a);
  } else {
    std::erase_if(a.ignored_, [&](const Ref<Collider2D>& r) { return r.Get() == &b; });
    std::erase_if(b.ignored_, [&](const Ref<Collider2D>& r) { return r.Get() == &a; });
  }
  // Partners long destroyed are dropped here rather than on every filter call.
  std::erase_if(a.ignored_, [](const Ref<Collider2D>& r) { return !r; });
  std::erase_if(b.ignored_, [](const Ref<Collider2D>& r) { return !r; });
}

void Physics2D::IgnoreGroups(int a, int b, bool ignore) {
  if (a == 0 || b == 0 || a == b) return;
  const std::pair<int, int> pair = std::minmax(a, b);
  auto& apart = world_->apartGroups;
  const auto at = std::find(apart.begin(), apart.end(), pair);
  if ((at != apart.end()) == ignore) return;
  FiltersChanged();
  if (ignore)
    apart.push_back(pair);
  else
    apart.erase(at);
}

bool Physics2D::IsIgnored(const Collider2D& a, const Collider2D& b) {
  const bool aShorter = a.ignored_.size() <= b.ignored_.size();
  const auto& list = aShorter ? a.ignored_ : b.ignored_;
  const Collider2D* other = aShorter ? &b : &a;
  return std::any_of(list.begin(), list.end(), [&](const Ref<Collider2D>& r) { return r.Names(other); });
}

int Physics2D::ColliderCount() const {
  return world_->count;
}

void Physics2D::Join(Collider2D& c) {
  if (c.slot_ >= 0) return;
  World& w = *world_;
  const int slot = detail::TakeFree(w.freeSlots, w.slots.size(), [&] {
    w.slots.emplace_back();
    w.slotIds.push_back(0);
    w.slotMoved.push_back(0);
    w.slotRegrid.push_back(0);
    w.slotProxies.push_back(0);
    w.slotDirty.push_back(0);
    w.slotFilters.emplace_back();
  });
  Slot& s = w.At(slot);
  s.ref = Ref<Collider2D>(c);
  s.collider = &c;
  s.object = &c.GetObject();
  s.id = w.nextId++;
  w.slotIds[static_cast<std::size_t>(slot)] = s.id;
  w.slotFilters[static_cast<std::size_t>(slot)] = World::FilterOf(c);
  c.slot_ = slot;
  ++w.count;
  w.indexed = false;
  w.MarkDirty(slot);
}

void Physics2D::Leave(Collider2D& c) {
  if (c.slot_ < 0) return;
  // The index names proxies of this slot, which are about to go.
  world_->indexed = false;
  world_->Release(c.slot_);
  c.slot_ = -1;
}

void Physics2D::FiltersChanged() {
  ++world_->filters;
}

void Physics2D::Reshaped(Collider2D& c) {
  if (c.slot_ < 0) return;
  world_->At(c.slot_).reshape = true;
  world_->MarkDirty(c.slot_);
}

}  // namespace host
