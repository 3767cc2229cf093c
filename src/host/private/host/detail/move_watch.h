#pragma once

// Internal to the 2D physics service.

#include <array>
#include <vector>

#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"

namespace host::detail {

// One object's own transform. A world pose is made from these alone, up the parents, so while every one
// along the way reads the same, bit for bit, so does the pose.
struct Local {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

enum class ChainChange {
  Same,
  Slid,  // only positions changed along the way
  Changed,
};

// What a collider's pose was last read from: the local transforms of its object and of each parent up
// to the root, while there are few enough to keep.
struct PoseChain {
  static constexpr int kDepth = 4;  // deeper objects have their pose worked out at every step

  int length = -1;        // -1: not read yet, or too deep to keep
  bool relinked = false;  // the last read found other objects along the chain than the one before
  // Each object along the way with its transform as read, side by side: the read of a collider that
  // slid takes a line for the first.
  struct Link {
    Local local;
    const Object* object = nullptr;
  };
  std::array<Link, kDepth> links{};
  // The watches of the objects along the chain, while it is short enough to keep.
  std::array<int, kDepth> watches{};
  int watchCount = 0;

  // Reads the chain from `object` up and tells how it differs from the last read.
  ChainChange Read(const Object* object);
};

// The objects whose transforms colliders' poses are made from, each with the colliders (by slot) that
// hang under it. An object being watched reports every write to its transform, so the world reads the
// slots under what was written instead of every slot.
class MoveWatches {
 public:
  // Has every object along the chain read last report to `slot`, in place of what it watched before.
  void Watch(int slot, Object& object, PoseChain& chain);
  void Unwatch(int slot, PoseChain& chain);
  // Calls `fn(slot)` for each slot under an object written since the last call (a slot may come twice).
  template <class Fn>
  void TakeMoved(Fn&& fn) {
    for (int index : moved_) {
      for (int slot : entries_[static_cast<std::size_t>(index)].slots)
        fn(slot);
    }
    moved_.clear();
  }

 private:
  struct Entry {
    Ref<Object> object;
    std::vector<int> slots;
  };
  std::vector<Entry> entries_;
  std::vector<int> free_;
  std::vector<int> moved_;  // as the objects report to it; may repeat, or name an entry since freed
};

}  // namespace host::detail
