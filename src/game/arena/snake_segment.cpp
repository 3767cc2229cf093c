#include "game/arena/snake_segment.h"

#include <array>
#include <bit>
#include <cstdint>

#include "host/engine.h"
#include "host/object.h"

namespace Tidewell::Snake {
namespace {

// Where a link stands in the plane, given the point its leader stands on: on the line toward its old
// place at exactly `distance`, or where it was when it is not that far. The body is never pushed.
host::Vec2 Pulled(host::Vec2 leader, host::Vec2 own, float distance, bool& moved) {
  const host::Vec2 away = own - leader;
  const float length = away.Length();
  moved = length > distance;
  if (!moved) return own;
  return length > host::kNormalizeEpsilon ? leader + away * (distance / length) : leader;
}

// The world frame of a link's parent, taken again only when the parent changes along the chain. Two
// links in a row under one parent see the same frame: moving the first cannot move its own parent.
// Positions read and written through it are the object's own arithmetic, Position and SetPosition,
// without a walk up the parents for each.
class ParentFrame {
 public:
  const host::WorldFrame& Of(const host::Object& link) {
    const host::Object* parent = link.Parent();
    if (!known_ || parent != parent_) {
      parent_ = parent;
      known_ = true;
      frame_ = parent ? parent->GetWorldFrame() : host::WorldFrame{};
      plain_ = frame_.Plain();
    }
    return frame_;
  }
  // Of the frame Of gave last: the links at the root, and those under a parent at rest at the origin.
  bool Plain() const { return plain_; }
  host::Vec3 PositionOf(const host::Object& o) {
    const host::WorldFrame& frame = Of(o);
    return o.Parent() ? frame.TransformPoint(o.LocalPosition()) : o.LocalPosition();
  }
  void Place(host::Object& o, host::Vec3 world) {
    const host::WorldFrame& frame = Of(o);
    o.SetLocalPosition(o.Parent() ? frame.InverseTransformPoint(world) : world);
  }

 private:
  const host::Object* parent_ = nullptr;
  bool known_ = false;
  bool plain_ = true;
  host::WorldFrame frame_;
};

// Writes a link's new local position unless it holds those very bits already. A taut link whose leader
// stood still is pulled onto the point it stands on, to the last bit: leaving it be spares the 2D world a
// read of a collider that did not move.
[[gnu::always_inline]] inline void MoveTo(host::Object& link, host::Vec3 local) {
  const host::Vec3 was = link.LocalPosition();
  if (std::bit_cast<std::array<std::uint32_t, 3>>(was) != std::bit_cast<std::array<std::uint32_t, 3>>(local))
    link.SetLocalPosition(local);
}

}  // namespace

SnakeSegment::~SnakeSegment() {
  if (listedOn_) listedOn_->stale = true;
}

void SnakeSegment::SetNextSegment(SnakeSegment* segment) {
  nextSegment = segment;
  if (listedOn_) listedOn_->stale = true;
}

const std::vector<host::Object*>& SnakeSegment::Chain() {
  if (chainMark_ && !chainMark_->stale) return chain_;
  auto mark = std::make_shared<ChainMark>();
  chain_.clear();
  for (SnakeSegment* s = this; s; s = s->NextSegment()) {
    if (s->listedOn_) s->listedOn_->stale = true;  // the list it was on, if any, loses it
    s->listedOn_ = mark;
    chain_.push_back(&s->GetObject());
  }
  chainMark_ = std::move(mark);
  return chain_;
}

void SnakeSegment::Grow(SnakeSegment* /*prevSegment*/, const host::TemplateOf<SnakeSegment>& tailTemplate) {
  SnakeSegment* last = this;
  while (SnakeSegment* next = last->NextSegment())
    last = next;
  // A head at the root of a level scene keeps its body in that scene, so unloading the level takes both.
  host::Object& tailObject = last->GetObject();
  SnakeSegment* segment = GetEngine().Instantiate(tailTemplate, tailObject.Parent(), tailObject.GetScene());
  if (!segment) return;
  last->SetNextSegment(segment);
  const host::Vec3 tail = last->GetObject().Position();
  segment->GetObject().SetPosition({tail.x, tail.y, tail.z + 0.01f});
}

int SnakeSegment::DistanceTo(const SnakeSegment* segment) const {
  int links = 0;
  for (const SnakeSegment* s = this; s != segment; s = s->NextSegment()) {
    if (!s->NextSegment()) break;
    ++links;
  }
  return links;
}

// Walked as a loop rather than by recursion so that a snake that has eaten a great deal cannot run the
// stack out; the order of moves is the same, head to tail. Each link follows the point its leader was
// just given rather than reading it back through the parent: the chain is one long dependency, and
// every step saved on it counts in a frame.
void SnakeSegment::Follow(const host::Ref<SnakeSegment>& leader, float distance) {
  const std::vector<host::Object*>& chain = Chain();
  ParentFrame parents;
  host::Object& self = *chain.front();
  host::Vec2 leaderPoint = parents.PositionOf(self).xy();
  if (const SnakeSegment* l = leader.Get()) {
    const host::Vec2 toward = parents.PositionOf(l->GetObject()).xy();
    bool moved = false;
    leaderPoint = Pulled(toward, leaderPoint, distance, moved);
    if (moved) parents.Place(self, {leaderPoint, 0});
  }

  for (std::size_t k = 1; k < chain.size(); ++k) {
    host::Object& link = *chain[k];
    const host::WorldFrame& frame = parents.Of(link);
    bool moved = false;
    if (parents.Plain()) {
      leaderPoint =
          Pulled(leaderPoint, frame.PlainTransformPoint(link.LocalPosition()).xy(), distance, moved);
      if (moved) MoveTo(link, frame.PlainInverseTransformPoint({leaderPoint, 0}));
      continue;
    }
    leaderPoint = Pulled(leaderPoint, frame.TransformPoint(link.LocalPosition()).xy(), distance, moved);
    if (moved) MoveTo(link, frame.InverseTransformPoint({leaderPoint, 0}));
  }
}

}  // namespace Tidewell::Snake
