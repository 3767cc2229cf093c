#include "game/arena/snake_segment.h"

#include "host/engine.h"
#include "host/object.h"

namespace Tidewell::Snake {
namespace {

// Pulls `follower` onto the line toward its old place at exactly `distance` from `leader`; the body is
// never pushed, so a link closer than that stays where it is.
void PullToward(const host::Object& leader, host::Object& follower, float distance) {
  const host::Vec3 l = leader.Position();
  const host::Vec3 p = follower.Position();
  const host::Vec3 leaderPoint{l.x, l.y, 0};
  const host::Vec3 ownPoint{p.x, p.y, 0};
  const host::Vec3 away = ownPoint - leaderPoint;
  if (away.Length() > distance) follower.SetPosition(leaderPoint + away.Normalized() * distance);
}

}  // namespace

void SnakeSegment::Grow(SnakeSegment* /*prevSegment*/, const host::TemplateOf<SnakeSegment>& tailTemplate) {
  SnakeSegment* last = this;
  while (SnakeSegment* next = last->NextSegment())
    last = next;
  SnakeSegment* segment = GetEngine().Instantiate(tailTemplate, last->GetObject().Parent());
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
// stack out; the order of moves is the same, head to tail.
void SnakeSegment::Follow(const host::Ref<SnakeSegment>& leader, float distance) {
  if (const SnakeSegment* l = leader.Get()) PullToward(l->GetObject(), GetObject(), distance);
  for (SnakeSegment* s = this; SnakeSegment* next = s->NextSegment(); s = next)
    PullToward(s->GetObject(), next->GetObject(), distance);
}

}  // namespace Tidewell::Snake
