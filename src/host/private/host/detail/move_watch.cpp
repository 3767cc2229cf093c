/*
 * Tells whether the transforms behind a collider's pose changed since the last read, and which
 * slots hang under an object that reports a write. Read walks from an object to its root and
 * refreshes the stored chain; Watch relies on that chain's length, so it follows a Read of the
 * same object. Slots with a common parent share one entry, freed when its last slot leaves.
 */
#include "host/detail/move_watch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/detail/contact_pairs.h"

namespace host::detail {

namespace {

// Bit for bit, position apart from turn and scale: a pose whose turns and scales all hold keeps its angle
// (and its shapes) even as it slides. Written out word by word, which the compiler keeps in registers.
struct Difference {
  bool position, rest;
};
Difference Compare(const Local& a, const Local& b) {
  // The loads below take bytes 0 to 11 as position and 12 to 39 as the rest; padding or a moved
  // field would break that split.
  static_assert(sizeof(Local) == 40 && offsetof(Local, rotation) == 12);
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
  auto word = [](const unsigned char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  auto half = [](const unsigned char* at) {
    std::uint32_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  const bool position = ((word(pa) ^ word(pb)) | (half(pa + 8) ^ half(pb + 8))) != 0;
  const bool rest = ((word(pa + 12) ^ word(pb + 12)) | (word(pa + 20) ^ word(pb + 20)) |
                     (word(pa + 28) ^ word(pb + 28)) | (half(pa + 36) ^ half(pb + 36))) != 0;
  return {position, rest};
}

}  // namespace

ChainChange PoseChain::Read(const Object* object) {
  bool slid = false, turned = false;
  int n = 0;
  relinked = false;
  for (const Object* o = object; o; o = o->Parent(), ++n) {
    if (n == kDepth) {
      // With -1 the next read takes each link as new, so a deep chain always reads Changed, and
      // Watch leaves it unwatched.
      length = -1;
      return ChainChange::Changed;
    }
    const Local now{o->LocalPosition(), o->LocalRotation(), o->LocalScale()};
    Local& was = links[static_cast<std::size_t>(n)].local;
    const Object*& at = links[static_cast<std::size_t>(n)].object;
    // A different object with an identical transform sets this even when the result is Same.
    if (at != o || n >= length) relinked = true;
    at = o;
    if (n >= length) {
      turned = true;
      was = now;
      continue;
    }
    const Difference d = Compare(now, was);
    if (!d.position && !d.rest) continue;
    slid = slid || d.position;
    turned = turned || d.rest;
    was = now;
  }
  // Catches a chain that got shorter: 3 links before and 2 equal ones now still gives Changed.
  turned = turned || n != length;
  relinked = relinked || n != length;
  length = n;
  return turned ? ChainChange::Changed : slid ? ChainChange::Slid : ChainChange::Same;
}

void MoveWatches::Watch(int slot, Object& object, PoseChain& chain) {
  Unwatch(slot, chain);
  if (chain.length < 0) return;
  for (Object* o = &object; o; o = o->Parent()) {
    if (o->moveWatch_ < 0) {
      const int index = TakeFree(free_, entries_.size(), [&] { entries_.emplace_back(); });
      entries_[static_cast<std::size_t>(index)].object = Ref<Object>(*o);
      o->moveWatch_ = index;
      // The object keeps this address, so the MoveWatches must stay in place while it is watched.
      o->movesTo_ = &moved_;
    }
    entries_[static_cast<std::size_t>(o->moveWatch_)].slots.push_back(slot);
    chain.watches[static_cast<std::size_t>(chain.watchCount++)] = o->moveWatch_;
  }
}

void MoveWatches::Unwatch(int slot, PoseChain& chain) {
  for (int k = 0; k < chain.watchCount; ++k) {
    const int index = chain.watches[static_cast<std::size_t>(k)];
    Entry& e = entries_[static_cast<std::size_t>(index)];
    std::erase(e.slots, slot);
    if (!e.slots.empty()) continue;
    if (Object* o = e.object.Get()) {
      o->moveWatch_ = -1;
      o->movesTo_ = nullptr;
    }
    e.object = {};
    // moved_ may still name this index; if it is reused first, TakeMoved just visits an extra
    // slot.
    free_.push_back(index);
  }
  chain.watchCount = 0;
}

}  // namespace host::detail
