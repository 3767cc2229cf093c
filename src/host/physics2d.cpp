#include "host/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "host/contact_pairs.h"
#include "host/engine.h"
#include "host/object.h"
#include "host/polygon2d.h"

// How the world is used. Box2D only forms contacts when a body is dynamic, so every collider gets a
// dynamic body of its own, never allowed to sleep (SetTransform does not wake a body). Every fixture is a
// sensor, which makes Box2D test exact overlap and never resolve it; solid versus trigger is ours alone and
// only picks the hook. The world is stepped with zero time: contacts are found and updated but the solver
// never runs, so no body ever moves except by the transforms we push in.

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
  b2Body* body = nullptr;
  std::uint32_t id = 0;  // 0: free
  Vec2 position{};
  float angle = 0;
  Vec2 scale{};
  std::uint32_t queryStamp = 0;
};

struct Pose {
  Vec2 position;
  float angle;
  Vec2 scale;
};

Pose PoseOf(const Collider2D& c) {
  const Object& o = c.GetObject();
  const Vec3 right = o.Rotation() * Vec3{1, 0, 0};
  const Vec3 s = o.LossyScale();
  return {o.Position().xy(), std::atan2(right.y, right.x), {s.x, s.y}};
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
  for (Vec2 p : points) {
    const b2Vec2 v = ToB2(Scaled(p + offset, scale));
    if (out.empty() || b2DistanceSquared(out.back(), v) > 4 * b2_linearSlop * b2_linearSlop) out.push_back(v);
  }
  if (loop) {
    while (out.size() > 1 && b2DistanceSquared(out.back(), out.front()) <= 4 * b2_linearSlop * b2_linearSlop)
      out.pop_back();
  }
  return out;
}

}  // namespace

struct Physics2D::World : b2ContactFilter {
  b2World world{b2Vec2(0, 0)};
  std::vector<Slot> slots;
  std::vector<int> freeSlots;
  std::uint32_t nextId = 1;
  std::uint32_t queryStamp = 0;
  int count = 0;
  detail::TouchSet touching;
  std::vector<detail::Touch> now;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> begun;

  World() {
    world.SetAllowSleeping(false);
    world.SetContactFilter(this);
  }

  static int SlotOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }
  Slot& At(int index) { return slots[static_cast<std::size_t>(index)]; }

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const Collider2D& a = *At(SlotOf(fa)).collider;
    const Collider2D& b = *At(SlotOf(fb)).collider;
    if (&a.GetObject() == &b.GetObject()) return false;
    if (a.Group() != 0 && a.Group() == b.Group()) return false;
    return !IsIgnored(a, b);
  }

  void AddPiece(b2Body& body, int slot, b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.density = 0;
    def.userData.pointer = static_cast<std::uintptr_t>(slot);
    body.CreateFixture(&def);
  }

  void BuildShape(int slot, Vec2 scale) {
    Slot& s = At(slot);
    b2Body& body = *s.body;
    while (b2Fixture* f = body.GetFixtureList())
      body.DestroyFixture(f);
    const Collider2D& c = *s.collider;
    const Vec2 offset = c.Offset();
    const Vec2 absScale{std::fabs(scale.x), std::fabs(scale.y)};
    switch (c.GetKind()) {
      case Collider2D::Kind::Circle: {
        const auto& circle = static_cast<const CircleCollider2D&>(c);
        b2CircleShape shape;
        shape.m_radius = circle.Radius() * std::max(absScale.x, absScale.y);
        shape.m_p = ToB2(Scaled(offset, scale));
        if (shape.m_radius > 0) AddPiece(body, slot, shape);
        break;
      }
      case Collider2D::Kind::Box: {
        const Vec2 half = Scaled(static_cast<const BoxCollider2D&>(c).Size(), absScale) * 0.5f;
        if (half.x <= 0 || half.y <= 0) break;
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y, ToB2(Scaled(offset, scale)), 0);
        // No skin: overlap is tested on the exact outline.
        shape.m_radius = 0;
        AddPiece(body, slot, shape);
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
          b2PolygonShape shape;
          shape.Set(v.data(), static_cast<int32>(v.size()));
          shape.m_radius = 0;
          AddPiece(body, slot, shape);
        }
        break;
      }
      case Collider2D::Kind::Chain: {
        const auto& edge = static_cast<const EdgeCollider2D&>(c);
        const bool loop = edge.IsLoop() && edge.Points().size() >= 3;
        const std::vector<b2Vec2> v = ChainPoints(edge.Points(), offset, scale, loop);
        b2ChainShape shape;
        if (loop && v.size() >= 3) {
          shape.CreateLoop(v.data(), static_cast<int32>(v.size()));
        } else if (v.size() >= 2) {
          shape.CreateChain(v.data(), static_cast<int32>(v.size()), v.front(), v.back());
        } else {
          break;
        }
        shape.m_radius = 0;
        AddPiece(body, slot, shape);
        break;
      }
    }
    s.scale = scale;
    s.collider->shapeDirty_ = false;
  }

  // Brings one body in line with its collider. Only moved bodies are set, since every SetTransform makes
  // the broad phase look for new pairs.
  void Push(int slot) {
    Slot& s = At(slot);
    const Pose pose = PoseOf(*s.collider);
    if (s.collider->shapeDirty_ || pose.scale != s.scale) BuildShape(slot, pose.scale);
    if (pose.position != s.position || pose.angle != s.angle) {
      s.body->SetTransform(ToB2(pose.position), pose.angle);
      s.position = pose.position;
      s.angle = pose.angle;
    }
  }

  void Release(int slot) {
    Slot& s = At(slot);
    world.DestroyBody(s.body);
    s = Slot{};
    freeSlots.push_back(slot);
    --count;
  }

  void PushAll() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      Slot& s = slots[i];
      if (s.id == 0) continue;
      // A collider always leaves before it is freed; this only guards against an engine that forgot.
      if (!s.ref) {
        Release(static_cast<int>(i));
        continue;
      }
      Push(static_cast<int>(i));
    }
  }

  void CollectTouching() {
    now.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching()) continue;
      const int a = SlotOf(c->GetFixtureA()), b = SlotOf(c->GetFixtureB());
      now.push_back({detail::PairKey(At(a).id, At(b).id), static_cast<std::uint32_t>(a),
                     static_cast<std::uint32_t>(b)});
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
  w.PushAll();
  w.world.Step(0.0f, 1, 1);
  w.CollectTouching();
  // Hooks may disable colliders or start queries, which touch the world's own lists; the pairs to hand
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

namespace {

struct CircleQuery {
  const b2BroadPhase* broadPhase;
  b2CircleShape probe;
  std::vector<Slot>* slots;
  std::uint32_t stamp;
  std::span<Collider2D*> out;
  int written = 0;

  bool QueryCallback(int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture& f = *proxy->fixture;
    Slot& s = (*slots)[static_cast<std::size_t>(f.GetUserData().pointer)];
    // A chain or a split polygon has several proxies; each collider is written once.
    if (s.queryStamp == stamp) return true;
    b2Transform identity;
    identity.SetIdentity();
    if (!b2TestOverlap(&probe, 0, f.GetShape(), proxy->childIndex, identity, f.GetBody()->GetTransform()))
      return true;
    s.queryStamp = stamp;
    out[static_cast<std::size_t>(written++)] = s.collider;
    return static_cast<std::size_t>(written) < out.size();
  }
};

}  // namespace

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> out) {
  if (out.empty() || !(radius >= 0)) return 0;
  World& w = *world_;
  w.PushAll();
  CircleQuery q{&w.world.GetContactManager().m_broadPhase, {}, &w.slots, ++w.queryStamp, out};
  q.probe.m_radius = radius;
  q.probe.m_p = ToB2(center);
  b2AABB box;
  box.lowerBound = ToB2(center - Vec2{radius, radius});
  box.upperBound = ToB2(center + Vec2{radius, radius});
  q.broadPhase->Query(&q, box);
  return q.written;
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
  Refilter(a);
  Refilter(b);
}

bool Physics2D::IsIgnored(const Collider2D& a, const Collider2D& b) {
  const auto& list = a.ignored_.size() <= b.ignored_.size() ? a.ignored_ : b.ignored_;
  const Collider2D* other = &list == &a.ignored_ ? &b : &a;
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
  const Pose pose = PoseOf(c);
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.allowSleep = false;
  def.awake = true;
  def.fixedRotation = true;
  def.gravityScale = 0;
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  Slot& s = w.At(slot);
  s.ref = Ref<Collider2D>(c);
  s.collider = &c;
  s.body = w.world.CreateBody(&def);
  s.id = w.nextId++;
  s.position = pose.position;
  s.angle = pose.angle;
  c.slot_ = slot;
  ++w.count;
  w.BuildShape(slot, pose.scale);
}

void Physics2D::Leave(Collider2D& c) {
  if (c.slot_ < 0) return;
  world_->Release(c.slot_);
  c.slot_ = -1;
}

void Physics2D::Refilter(Collider2D& c) {
  if (c.slot_ < 0) return;
  b2Body& body = *world_->At(c.slot_).body;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    f->Refilter();
  // Refilter queues the proxies but only a move makes the next step look for new pairs; a pair let meet
  // again while overlapping would otherwise wait for one of them to move.
  body.SetTransform(body.GetPosition(), body.GetAngle());
}

}  // namespace host
