#pragma once

// Shared by the 2D and 3D physics services; game code has no use for it.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/component.h"
#include "host/object.h"

namespace host::detail {

// Registration ids are never reused, so a key names one pairing of two registrations: a collider that
// leaves the world and comes back pairs afresh and gets a new begin.
inline std::uint64_t PairKey(std::uint32_t idA, std::uint32_t idB) {
  if (idA > idB) std::swap(idA, idB);
  return (std::uint64_t{idA} << 32) | idB;
}

// An index into a store kept with a free list: the entry freed last, else a new one at the end, which
// `grow` makes (adding one entry to the store and to every array kept in step with it).
template <class Grow>
int TakeFree(std::vector<int>& freed, std::size_t size, Grow&& grow) {
  if (!freed.empty()) {
    const int index = freed.back();
    freed.pop_back();
    return index;
  }
  grow();
  return static_cast<int>(size);
}

// Two colliders found touching at a step: their pair's key and their slots in the world.
struct TouchingPair {
  std::uint64_t key;
  std::uint32_t slotA, slotB;
};

// Remembers the pairs touching at the last step. Comparing whole sets, rather than trusting begin
// callbacks, keeps one begin per pair even when a collider is made of several pieces or has its pieces
// rebuilt while it stays in contact.
class TouchSet {
 public:
  // Sorts (unless already sorted) and dedups `now` in place, calls `began(pair)` for each pair that was not
  // touching before, in key order, and keeps `now` as the new state.
  template <class Fn>
  void Update(std::vector<TouchingPair>& now, Fn&& began) {
    auto byKey = [](const TouchingPair& a, const TouchingPair& b) { return a.key < b.key; };
    // A world that keeps its pairs in key order hands them over sorted.
    if (!std::is_sorted(now.begin(), now.end(), byKey)) std::sort(now.begin(), now.end(), byKey);
    now.erase(std::unique(now.begin(), now.end(),
                          [](const TouchingPair& a, const TouchingPair& b) { return a.key == b.key; }),
              now.end());
    std::size_t j = 0;
    for (const TouchingPair& t : now) {
      while (j < last_.size() && last_[j] < t.key)
        ++j;
      if (j == last_.size() || last_[j] != t.key) began(t);
    }
    last_.clear();
    for (const TouchingPair& t : now)
      last_.push_back(t.key);
  }
  void Clear() { last_.clear(); }

 private:
  std::vector<std::uint64_t> last_;
};

// A collider takes part in contacts while it is enabled on an active object and not being destroyed.
inline bool Participates(const Component& c) {
  return c.IsActiveAndEnabled() && !c.IsPendingDestroy();
}

// Hands `other` to every enabled component of `self`'s object, stopping as soon as a hook takes that
// object or `self` out of play. Components are walked by index: nothing is freed before the end of the
// frame, and a component added by a hook (the vector may grow) waits for the next contact.
template <class C, class Hook>
void DeliverHalf(C& self, C& other, Hook&& hook) {
  Object& owner = self.GetObject();
  const auto& comps = owner.Components();
  const std::size_t n = comps.size();
  for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
    if (!Participates(self)) return;
    Component& c = *comps[i];
    if (!c.IsEnabled() || c.IsPendingDestroy()) continue;
    hook(c, other);
  }
}

// Delivers one begun pair: skipped when either side already left play (an earlier delivery destroyed,
// disabled or deactivated it), otherwise both halves, A's object first. The second half still runs when
// the first destroyed A: each object learns of the contact, whichever order the pair came in.
template <class C, class Hook>
void DeliverPair(const Ref<C>& refA, const Ref<C>& refB, Hook&& hook) {
  C* a = refA.Get();
  C* b = refB.Get();
  if (!a || !b || !Participates(*a) || !Participates(*b)) return;
  DeliverHalf(*a, *b, hook);
  a = refA.Get();
  b = refB.Get();
  if (a && b && Participates(*b)) DeliverHalf(*b, *a, hook);
}

}  // namespace host::detail
