#include "host/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "host/contact_pairs.h"
#include "host/object.h"
#include "host/pair_grid.h"
#include "host/polygon2d.h"

// How Box2D is used. The game never wants a physical response, only to know which shapes began touching,
// so there is no b2World: its contact manager re-inserts every moved proxy into a tree and queries it,
// about 2 µs per teleported collider, four times the frame budget for the arena. Each collider keeps its
// Box2D shapes; every step rebuilds the candidate pairs from their bounds on a grid (pair_grid.h) and
// Box2D's exact overlap test (b2TestOverlap, GJK) decides which touch. Nothing is ever simulated, so
// nothing is ever pushed, and solid versus trigger only picks the hook.

namespace host {

namespace {

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}

Vec2 Scaled(Vec2 v, Vec2 s) {
  return {v.x * s.x, v.y * s.y};
}

struct Slot {
  Ref<Collider2D> ref;
  Collider2D* collider = nullptr;
  std::uint32_t id = 0;  // 0: free
  std::vector<std::unique_ptr<b2Shape>> shapes;
  Vec2 scale{};
  bool shaped = false;
  b2Transform xf;
  std::uint32_t queryStamp = 0;
};

// One child of one shape of one collider at its place this step; a chain has a child per segment.
struct Proxy {
  int slot;
  int shape;
  int child;
};

struct Pose {
  Vec2 position;
  float angle;
  Vec2 scale;
};

Pose PoseOf(const Collider2D& c) {
  const WorldFrame f = c.GetObject().GetWorldFrame();
  const Vec3 right = f.rotation * Vec3{1, 0, 0};
  return {f.position.xy(), std::atan2(right.y, right.x), {f.scale.x, f.scale.y}};
}

// Box2D asserts on pieces it cannot make a hull of; such slivers are left out of the shape instead.
bool UsablePiece(const std::vector<Vec2>& piece) {
  if (piece.size() < 3 || piece.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if ((piece[(i + 1) % piece.size()] - piece[i]).Length() <= b2_linearSlop) return false;
  }
  return std::fabs(polygon2d::TwiceSignedArea(piece)) > 1e-5f;
}

// Chains refuse consecutive points closer than the slop.
std::vector<b2Vec2> ChainPoints(const std::vector<Vec2>& points, Vec2 offset, Vec2 scale, bool loop) {
  std::vector<b2Vec2> out;
  const float minSq = 4 * b2_linearSlop * b2_linearSlop;
  for (Vec2 p : points) {
    const b2Vec2 v = ToB2(Scaled(p + offset, scale));
    if (out.empty() || b2DistanceSquared(out.back(), v) > minSq) out.push_back(v);
  }
  if (loop) {
    while (out.size() > 1 && b2DistanceSquared(out.back(), out.front()) <= minSq)
      out.pop_back();
  }
  return out;
}

// The collider's shapes in its body frame (position and turn applied by the transform), with the scale
// baked in. Polygons and chains lose Box2D's skin radius: overlap is tested on the exact outline.
std::vector<std::unique_ptr<b2Shape>> BuildShapes(const Collider2D& c, Vec2 scale) {
  std::vector<std::unique_ptr<b2Shape>> out;
  const Vec2 offset = c.Offset();
  const Vec2 absScale{std::fabs(scale.x), std::fabs(scale.y)};
  switch (c.GetKind()) {
    case Collider2D::Kind::Circle: {
      auto shape = std::make_unique<b2CircleShape>();
      shape->m_radius = static_cast<const CircleCollider2D&>(c).Radius() * std::max(absScale.x, absScale.y);
      shape->m_p = ToB2(Scaled(offset, scale));
      if (shape->m_radius > 0) out.push_back(std::move(shape));
      break;
    }
    case Collider2D::Kind::Box: {
      const Vec2 half = Scaled(static_cast<const BoxCollider2D&>(c).Size(), absScale) * 0.5f;
      if (half.x <= 0 || half.y <= 0) break;
      auto shape = std::make_unique<b2PolygonShape>();
      shape->SetAsBox(half.x, half.y, ToB2(Scaled(offset, scale)), 0);
      shape->m_radius = 0;
      out.push_back(std::move(shape));
      break;
    }
    case Collider2D::Kind::Polygon: {
      std::vector<Vec2> points;
      for (Vec2 p : static_cast<const PolygonCollider2D&>(c).Points())
        points.push_back(Scaled(p + offset, scale));
      std::vector<std::vector<Vec2>> pieces;
      if (polygon2d::IsConvex(points) && points.size() <= static_cast<std::size_t>(b2_maxPolygonVertices))
        pieces.push_back(points);
      else
        pieces = polygon2d::Triangulate(points);
      for (const auto& piece : pieces) {
        if (!UsablePiece(piece)) continue;
        std::vector<b2Vec2> v;
        for (Vec2 p : piece)
          v.push_back(ToB2(p));
        auto shape = std::make_unique<b2PolygonShape>();
        shape->Set(v.data(), static_cast<int32>(v.size()));
        shape->m_radius = 0;
        out.push_back(std::move(shape));
      }
      break;
    }
    case Collider2D::Kind::Chain: {
      const auto& edge = static_cast<const EdgeCollider2D&>(c);
      const std::vector<b2Vec2> v = ChainPoints(edge.Points(), offset, scale, edge.IsLoop());
      auto shape = std::make_unique<b2ChainShape>();
      if (edge.IsLoop() && v.size() >= 3)
        shape->CreateLoop(v.data(), static_cast<int32>(v.size()));
      else if (v.size() >= 2)
        shape->CreateChain(v.data(), static_cast<int32>(v.size()), v.front(), v.back());
      else
        break;
      shape->m_radius = 0;
      out.push_back(std::move(shape));
      break;
    }
  }
  return out;
}

bool Allowed(const Collider2D& a, const Collider2D& b) {
  if (&a.GetObject() == &b.GetObject()) return false;
  if (a.Group() != 0 && a.Group() == b.Group()) return false;
  return !Physics2D::IsIgnored(a, b);
}

}  // namespace

struct Physics2D::World {
  std::vector<Slot> slots;
  std::vector<int> freeSlots;
  std::uint32_t nextId = 1;
  std::uint32_t queryStamp = 0;
  int count = 0;
  // Rebuilt by Refresh: every proxy and its world bounds, index for index.
  std::vector<Proxy> proxies;
  std::vector<detail::Bounds> bounds;
  detail::PairGrid grid;
  std::vector<std::pair<int, int>> candidates;
  detail::TouchSet touching;
  std::vector<detail::Touch> now;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> begun;
  // Query batches: while open, the proxies of the last refresh stay valid until a collider joins or
  // leaves, and `index` holds them.
  int batchDepth = 0;
  bool indexed = false;
  detail::BoxIndex index;
  std::vector<int> hits;

  Slot& At(int index) { return slots[static_cast<std::size_t>(index)]; }

  void Release(int slot) {
    At(slot) = Slot{};
    freeSlots.push_back(slot);
    --count;
  }

  // Reads every collider's transform (and reshapes those whose numbers or scale changed), then lays out
  // the proxies.
  void Refresh() {
    indexed = false;
    proxies.clear();
    bounds.clear();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      Slot& s = slots[i];
      if (s.id == 0) continue;
      // A collider always leaves before it is freed; this only guards against an engine that forgot.
      if (!s.ref) {
        Release(static_cast<int>(i));
        continue;
      }
      const Pose pose = PoseOf(*s.collider);
      if (!s.shaped || s.collider->shapeDirty_ || pose.scale != s.scale) {
        s.shapes = BuildShapes(*s.collider, pose.scale);
        s.scale = pose.scale;
        s.shaped = true;
        s.collider->shapeDirty_ = false;
      }
      s.xf.Set(ToB2(pose.position), pose.angle);
      for (std::size_t k = 0; k < s.shapes.size(); ++k) {
        const b2Shape& shape = *s.shapes[k];
        for (int32 child = 0; child < shape.GetChildCount(); ++child) {
          b2AABB box;
          shape.ComputeAABB(&box, s.xf, child);
          proxies.push_back({static_cast<int>(i), static_cast<int>(k), child});
          bounds.push_back({{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}});
        }
      }
    }
  }

  bool Touching(const Proxy& a, const Proxy& b) {
    const Slot& sa = At(a.slot);
    const Slot& sb = At(b.slot);
    return b2TestOverlap(sa.shapes[static_cast<std::size_t>(a.shape)].get(), a.child,
                         sb.shapes[static_cast<std::size_t>(b.shape)].get(), b.child, sa.xf, sb.xf);
  }

  void FindBegun() {
    grid.FindPairs(bounds, candidates);
    now.clear();
    for (const auto& [i, j] : candidates) {
      const Proxy& a = proxies[static_cast<std::size_t>(i)];
      const Proxy& b = proxies[static_cast<std::size_t>(j)];
      if (a.slot == b.slot) continue;
      const Slot& sa = At(a.slot);
      const Slot& sb = At(b.slot);
      if (!Allowed(*sa.collider, *sb.collider) || !Touching(a, b)) continue;
      now.push_back({detail::PairKey(sa.id, sb.id), static_cast<std::uint32_t>(a.slot),
                     static_cast<std::uint32_t>(b.slot)});
    }
    begun.clear();
    touching.Update(now, [&](const detail::Touch& t) {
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
      w.index.Build(w.bounds);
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
  auto consider = [&](std::size_t i) {
    const Proxy& p = w.proxies[i];
    Slot& s = w.At(p.slot);
    // A chain or a split polygon has several proxies; each collider is written once.
    if (s.queryStamp == stamp) return true;
    if (!b2TestOverlap(&probe, 0, s.shapes[static_cast<std::size_t>(p.shape)].get(), p.child, identity, s.xf))
      return true;
    s.queryStamp = stamp;
    out[static_cast<std::size_t>(written++)] = s.collider;
    return static_cast<std::size_t>(written) < out.size();
  };
  if (w.indexed) {
    w.index.Query(w.bounds, area, w.hits);
    for (int i : w.hits) {
      if (!consider(static_cast<std::size_t>(i))) break;
    }
    return written;
  }
  // One query rarely pays for a grid; the bounds rule out nearly everything at a compare each.
  for (std::size_t i = 0; i < w.proxies.size(); ++i) {
    if (w.bounds[i].Overlaps(area) && !consider(i)) break;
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

bool Physics2D::IsIgnored(const Collider2D& a, const Collider2D& b) {
  const bool aShorter = a.ignored_.size() <= b.ignored_.size();
  const auto& list = aShorter ? a.ignored_ : b.ignored_;
  const Collider2D* other = aShorter ? &b : &a;
  return std::any_of(list.begin(), list.end(), [&](const Ref<Collider2D>& r) { return r.Get() == other; });
}

int Physics2D::ColliderCount() const {
  return world_->count;
}

void Physics2D::Join(Collider2D& c) {
  if (c.slot_ >= 0) return;
  World& w = *world_;
  int slot;
  if (!w.freeSlots.empty()) {
    slot = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    slot = static_cast<int>(w.slots.size());
    w.slots.emplace_back();
  }
  Slot& s = w.At(slot);
  s.ref = Ref<Collider2D>(c);
  s.collider = &c;
  s.id = w.nextId++;
  c.slot_ = slot;
  ++w.count;
  w.indexed = false;
}

void Physics2D::Leave(Collider2D& c) {
  if (c.slot_ < 0) return;
  // The index names proxies of this slot, which are about to go.
  world_->indexed = false;
  world_->Release(c.slot_);
  c.slot_ = -1;
}

}  // namespace host
