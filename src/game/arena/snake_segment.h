#pragma once

#include "host/component.h"
#include "host/ref.h"
#include "host/scene.h"

namespace Tidewell::Snake {

// One link of a snake's chain. Links are siblings of the head under the same parent, not its children,
// so the body trails behind on its own instead of turning with the head; they move only by Follow.
class SnakeSegment : public host::Component {
 public:
  SnakeSegment* NextSegment() const { return nextSegment.Get(); }

  // Appends one link made from `tailTemplate` at the tail of the chain that starts here, exactly on top
  // of the old tail and a hundredth of a unit further from the camera. `prevSegment` is not used.
  void Grow(SnakeSegment* prevSegment, const host::TemplateOf<SnakeSegment>& tailTemplate);
  // Links from here to `segment`; a segment outside this chain counts as the whole chain behind here.
  int DistanceTo(const SnakeSegment* segment) const;
  // Keeps this link within `distance` of its leader, then does the same down the chain. A leader that
  // is gone is not followed, but the links behind still follow this one.
  void Follow(const host::Ref<SnakeSegment>& leader, float distance);

 protected:
  void SetNextSegment(SnakeSegment* segment) { nextSegment = segment; }

 private:
  host::Ref<SnakeSegment> nextSegment;
};

}  // namespace Tidewell::Snake
