// The live grid: every overlapping pair with a moved side reported once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "host/detail/pair_grid.h"

namespace {

using host::Vec2;
using host::detail::Bounds;
using host::detail::LiveGrid;
using Pairs = std::vector<std::pair<int, int>>;

struct Scenario {
  const char* name;
  float spread;       // side of the square the boxes sit in
  float step;         // how far a moved box goes (0: anywhere in the square)
  float growth;       // each round every moved box's size is multiplied by this
  float bigShare;     // share of boxes far larger than the cells
  float brokenShare;  // share of boxes with an infinite or NaN side
  float movedShare;
  float churn;  // share of boxes removed each round, and as many ids entered
};

// After each round of moves the grid must report exactly the overlapping pairs with a moved side, each
// once: compared with testing every pair, through crowds, teleports, boxes that outgrow the cells (the
// grid lays itself out again), boxes too big for cells, broken boxes, and ids that leave and come back.
// Each scenario runs again with the boxes in groups, whose pairs within one non-zero group stay unlisted,
// and once more with groups 1 and 2 also set apart from each other.
TEST(LiveGrid, ReportsEveryOverlappingPairWithAMovedSideOnce) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Scenario scenarios[] = {
      {"a crowd shuffling", 12, 0.3f, 1, 0, 0, 0.2f, 0},
      {"teleports across a wide field", 80, 0, 1, 0, 0, 0.3f, 0},
      {"sizes growing tenfold", 30, 1, 1.12f, 0, 0, 0.5f, 0},
      {"big and broken boxes", 30, 2, 1, 0.04f, 0.03f, 0.3f, 0},
      {"ids leaving and coming back", 20, 1, 1, 0.02f, 0, 0.1f, 0.1f},
  };
  for (const Scenario& s : scenarios)
    for (const int mode : {0, 1, 2}) {
      const bool grouped = mode > 0, apart = mode == 2;
      SCOPED_TRACE(s.name);
      SCOPED_TRACE(apart ? "groups set apart" : grouped ? "grouped" : "no groups");
      // Half the ids in group 1, a few in 2, the rest in none.
      auto groupOf = [grouped](int id) { return !grouped ? 0 : id % 4 < 2 ? 1 : id % 4 == 2 ? 2 : 0; };
      std::mt19937 rng(5);
      std::uniform_real_distribution<float> unit(0, 1);
      std::uniform_real_distribution<float> at(-s.spread / 2, s.spread / 2), size(0.2f, 1.5f), big(40, 90);
      std::map<int, Bounds> boxes;
      std::map<int, Vec2> sizes;
      auto makeBox = [&](int id, Vec2 lo) {
        Bounds b{lo, lo + sizes[id]};
        const float r = unit(rng);
        if (r < s.brokenShare / 2)
          b.hi.x = inf;
        else if (r < s.brokenShare)
          b.lo.y = nan;
        return b;
      };
      auto fresh = [&](int id) {
        sizes[id] = unit(rng) < s.bigShare ? Vec2{big(rng), big(rng)} : Vec2{size(rng), size(rng)};
        return makeBox(id, {at(rng), at(rng)});
      };
      LiveGrid grid;
      const std::vector<std::pair<int, int>> apartGroups{{1, 2}};
      if (apart) grid.SetApartGroups(apartGroups);
      std::vector<int> moved;
      int nextId = 0;
      for (; nextId < 300; ++nextId) {
        boxes[nextId] = fresh(nextId);
        grid.Set(nextId, boxes[nextId], groupOf(nextId));
        moved.push_back(nextId);
      }
      // Two boxes that share only an edge count as overlapping.
      boxes[nextId] = {{0, 0}, {1, 1}};
      sizes[nextId] = {1, 1};
      boxes[nextId + 1] = {{1, 0}, {2, 1}};
      sizes[nextId + 1] = {1, 1};
      for (int id : {nextId, nextId + 1}) {
        grid.Set(id, boxes[id], groupOf(id));
        moved.push_back(id);
      }
      nextId += 2;

      std::size_t seenPairs = 0;
      for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
          moved.clear();
          std::vector<int> gone;
          for (auto& [id, box] : boxes) {
            if (unit(rng) < s.churn) {
              gone.push_back(id);
              continue;
            }
            if (unit(rng) >= s.movedShare) continue;
            sizes[id] = sizes[id] * s.growth;
            Vec2 lo = s.step == 0 ? Vec2{at(rng), at(rng)}
                                  : Vec2{std::isfinite(box.lo.x) ? box.lo.x : 0,
                                         std::isfinite(box.lo.y) ? box.lo.y : 0} +
                                        Vec2{at(rng), at(rng)} * (s.step / s.spread);
            box = makeBox(id, lo);
            grid.Set(id, box, groupOf(id));
            moved.push_back(id);
          }
          for (int id : gone) {
            boxes.erase(id);
            grid.Remove(id);
            // The id is entered again at once half the time, elsewhere.
            if (unit(rng) < 0.5f) {
              boxes[id] = fresh(id);
              grid.Set(id, boxes[id], groupOf(id));
              moved.push_back(id);
            }
          }
          for (std::size_t k = 0; k < gone.size() / 2; ++k, ++nextId) {
            boxes[nextId] = fresh(nextId);
            grid.Set(nextId, boxes[nextId], groupOf(nextId));
            moved.push_back(nextId);
          }
        }
        Pairs found;
        grid.FindPairs(moved, found);
        for (auto& [a, b] : found) {
          if (a > b) std::swap(a, b);
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "a pair reported twice";
        const std::set<int> isMoved(moved.begin(), moved.end());
        Pairs expected;
        for (auto i = boxes.begin(); i != boxes.end(); ++i) {
          for (auto j = std::next(i); j != boxes.end(); ++j) {
            const int g = groupOf(i->first), h = groupOf(j->first);
            if (g != 0 && g == h) continue;
            if (apart && g * h == 2) continue;
            if ((isMoved.count(i->first) || isMoved.count(j->first)) && i->second.Overlaps(j->second))
              expected.emplace_back(i->first, j->first);
          }
        }
        ASSERT_EQ(found, expected);
        seenPairs += expected.size();
      }
      EXPECT_GT(seenPairs, apart ? 50u : grouped ? 100u : 200u) << "the scenario should make plenty of pairs";
    }
}

}  // namespace
