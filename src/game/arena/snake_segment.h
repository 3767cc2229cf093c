#pragma once

#include <memory>
#include <vector>

#include "host/component.h"
#include "host/ref.h"
#include "host/scene.h"

namespace Tidewell::Snake {

// One link of a snake's chain. Links are siblings of the head under the same parent, not its children,
// so the body trails behind on its own instead of turning with the head; they move only by Follow.
class SnakeSegment : public host::Component {
 public:
  SnakeSegment() = default;
  ~SnakeSegment() override;
  SnakeSegment(const SnakeSegment&) = delete;
  SnakeSegment& operator=(const SnakeSegment&) = delete;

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
  void SetNextSegment(SnakeSegment* segment);

 private:
  // Whether a list of links made by Follow still holds. Every link on a list shares its mark and spoils
  // it when the link goes or gets another link behind it; a link taken onto another list spoils the mark
  // of the one it was on.
  struct ChainMark {
    bool stale = false;
  };
  const std::vector<host::Object*>& Chain();

  host::Ref<SnakeSegment> nextSegment;
  // The objects of this link and of every one behind it, in order, made when Follow first runs here and
  // again whenever the chain changed. Walking it reaches each link's object straight from the list
  // instead of through the link before (its reference, its liveness, its object): the loads no longer
  // wait on each other, only the pull rule does.
  std::vector<host::Object*> chain_;
  std::shared_ptr<ChainMark> chainMark_;  // of `chain_`
  std::shared_ptr<ChainMark> listedOn_;   // of the list this link is on, its own or a link's before it
};

}  // namespace Tidewell::Snake
