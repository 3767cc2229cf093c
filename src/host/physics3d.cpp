/*
 * Finds pairs of overlapping 3D volumes with a trigger on at least one side and reports those that
 * have just begun to touch. Joining and leaving maintain a slot table whose freed places are
 * reused. A step turns each live slot into a world-space volume, tests the pairs, and passes the
 * touching ones to the contact bookkeeping, which picks out the new ones. Delivery comes last,
 * once the slot table is no longer being read.
 */
#include "host/physics3d.h"

#include <algorithm>
#include <cmath>

#include "host/detail/contact_pairs.h"
#include "host/object.h"

namespace host {

struct Physics3D::Contacts {
  detail::TouchSet touching;
  std::vector<detail::TouchingPair> now;
};

Physics3D::Physics3D(Engine& engine) : engine_(&engine), contacts_(std::make_unique<Contacts>()) {}
Physics3D::~Physics3D() = default;

namespace {

// A shape in world space: a sphere (radius) or an axis-aligned box (half extents).
struct Volume {
  Collider3D::Kind kind;
  Vec3 center;
  float radius;
  Vec3 half;
};

// Rotation can move a box's centre but never turns its sides. Scale is taken as absolute because a
// negative half extent would give std::clamp a lower bound above its upper one: size 2 at scale -3
// gives half extent 3.
Volume VolumeOf(const Collider3D& c) {
  const Object& o = c.GetObject();
  const Vec3 s = o.LossyScale();
  const Vec3 absScale{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  Volume v{c.GetKind(), o.TransformPoint(c.Center()), 0, {}};
  if (c.GetKind() == Collider3D::Kind::Sphere) {
    v.radius = static_cast<const SphereCollider3D&>(c).WorldRadius();
  } else {
    v.half = Vec3::Scale(static_cast<const BoxCollider3D&>(c).Size(), absScale) * 0.5f;
  }
  return v;
}

// Works relative to the box's centre; a sphere centred inside is its own nearest point, so the
// distance is zero. With half extents 1, a sphere of radius 2 at x = 3 just touches: 4 <= 4.
bool SphereBox(const Volume& sphere, const Volume& box) {
  // Distance from the sphere's centre to the nearest point of the box.
  const Vec3 d = sphere.center - box.center;
  const Vec3 nearest{std::clamp(d.x, -box.half.x, box.half.x), std::clamp(d.y, -box.half.y, box.half.y),
                     std::clamp(d.z, -box.half.z, box.half.z)};
  return (d - nearest).SqrLength() <= sphere.radius * sphere.radius;
}

bool Overlap(const Volume& a, const Volume& b) {
  using K = Collider3D::Kind;
  if (a.kind == K::Sphere && b.kind == K::Sphere) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).SqrLength() <= r * r;
  }
  if (a.kind == K::Sphere) return SphereBox(a, b);
  if (b.kind == K::Sphere) return SphereBox(b, a);
  const Vec3 d = a.center - b.center;
  return std::fabs(d.x) <= a.half.x + b.half.x && std::fabs(d.y) <= a.half.y + b.half.y &&
         std::fabs(d.z) <= a.half.z + b.half.z;
}

}  // namespace

bool Physics3D::Overlaps(const Collider3D& a, const Collider3D& b) {
  return Overlap(VolumeOf(a), VolumeOf(b));
}

void Physics3D::Join(Collider3D& c) {
  if (c.slot_ >= 0) return;
  const int slot = detail::TakeFree(freeSlots_, slots_.size(), [&] { slots_.emplace_back(); });
  // A fresh id keeps a reused slot from passing for its former occupant in pair keys. Ids start at
  // 1, as 0 marks a free slot.
  slots_[static_cast<std::size_t>(slot)] = Slot{Ref<Collider3D>(c), &c, nextId_++};
  c.slot_ = slot;
  ++count_;
}

void Physics3D::Leave(Collider3D& c) {
  if (c.slot_ < 0) return;
  slots_[static_cast<std::size_t>(c.slot_)] = Slot{};
  freeSlots_.push_back(c.slot_);
  c.slot_ = -1;
  --count_;
}

void Physics3D::Step() {
  std::vector<Volume> volumes(slots_.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.id == 0) continue;
    // A collider always leaves before it is freed; this only guards against an engine that forgot.
    if (!s.ref) {
      s = Slot{};
      freeSlots_.push_back(static_cast<int>(i));
      --count_;
      continue;
    }
    volumes[i] = VolumeOf(*s.collider);
  }
  std::vector<detail::TouchingPair>& now = contacts_->now;
  now.clear();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& a = slots_[i];
    if (a.id == 0) continue;
    // Starting past i visits each pair once and never pairs a collider with itself.
    for (std::size_t j = i + 1; j < slots_.size(); ++j) {
      const Slot& b = slots_[j];
      if (b.id == 0 || (!a.collider->IsTrigger() && !b.collider->IsTrigger())) continue;
      if (&a.collider->GetObject() == &b.collider->GetObject()) continue;
      if (!Overlap(volumes[i], volumes[j])) continue;
      now.push_back(
          {detail::PairKey(a.id, b.id), static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)});
    }
  }
  // References are copied out first, so handlers that make colliders join or leave cannot disturb
  // the slots this loop depends on.
  std::vector<std::pair<Ref<Collider3D>, Ref<Collider3D>>> begun;
  contacts_->touching.Update(now, [&](const detail::TouchingPair& t) {
    begun.emplace_back(slots_[t.slotA].ref, slots_[t.slotB].ref);
  });
  for (const auto& [a, b] : begun) {
    detail::DeliverPair(a, b,
                        [](Component& receiver, Collider3D& other) { receiver.OnTriggerContact3D(other); });
  }
}

}  // namespace host
