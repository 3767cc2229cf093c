#pragma once

// Internal to the 2D physics service.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/detail/contact_pairs.h"

namespace host::detail {

// The collider pairs touching after the last step, as keys in order, brought up to date from what a
// step changed alone. A pair with no side that moved keeps its state, so only pairs found or tested
// again can begin and only pairs dropped or tested again can end: a step costs what moved, not what
// touches (a dead snake's links lying under the trash it dropped touch for the rest of a level).
class TouchKeys {
 public:
  // `gained`: the touches among the pairs found or tested again this step, in any order, a pair maybe
  // more than once. `lost`: the keys of pairs that touched and were dropped or tested again. `afresh`:
  // every pair was found again, so the gained are all that touch. Calls `began(pair)` for each gained
  // pair that did not touch before, in key order. Both lists are reordered.
  template <class Fn>
  void Update(std::vector<TouchingPair>& gained, std::vector<std::uint64_t>& lost, bool afresh, Fn&& began) {
    std::sort(gained.begin(), gained.end(),
              [](const TouchingPair& a, const TouchingPair& b) { return a.key < b.key; });
    gained.erase(std::unique(gained.begin(), gained.end(),
                             [](const TouchingPair& a, const TouchingPair& b) { return a.key == b.key; }),
                 gained.end());
    begun_.clear();
    for (const TouchingPair& t : gained) {
      if (std::binary_search(keys_.begin(), keys_.end(), t.key)) continue;
      begun_.push_back(t.key);
      began(t);
    }
    std::sort(lost.begin(), lost.end());
    if (!afresh) {
      // Most steps test again pairs that go on touching (each lost and gained again) and change a few
      // keys at most: those few are taken out and put in where they go, without a pass over all keys.
      ended_.clear();
      std::size_t g = 0;
      for (std::size_t l = 0; l < lost.size(); ++l) {
        if (l > 0 && lost[l] == lost[l - 1]) continue;
        while (g < gained.size() && gained[g].key < lost[l])
          ++g;
        if (g == gained.size() || gained[g].key != lost[l]) ended_.push_back(lost[l]);
      }
      if (16 * (ended_.size() + begun_.size()) <= keys_.size()) {
        for (std::uint64_t key : ended_) {
          const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
          if (at != keys_.end() && *at == key) keys_.erase(at);
        }
        for (std::uint64_t key : begun_)
          keys_.insert(std::lower_bound(keys_.begin(), keys_.end(), key), key);
        return;
      }
    }
    // What touched and was not lost, and what was gained (the two never share a key: a pair found or
    // tested again was lost first if it touched), merged in order.
    next_.clear();
    std::size_t l = 0, g = 0;
    if (!afresh) {
      for (std::uint64_t key : keys_) {
        while (l < lost.size() && lost[l] < key)
          ++l;
        if (l < lost.size() && lost[l] == key) continue;
        while (g < gained.size() && gained[g].key < key)
          next_.push_back(gained[g++].key);
        next_.push_back(key);
      }
    }
    while (g < gained.size())
      next_.push_back(gained[g++].key);
    keys_.swap(next_);
  }

 private:
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint64_t> next_;
  std::vector<std::uint64_t> begun_, ended_;  // of this step, for the few-changes path
};

}  // namespace host::detail
