// The geometry under the 2D colliders: outline splitting and the broad-phase grid.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/detail/pair_grid.h"
#include "host/polygon2d.h"

namespace {

using host::Vec2;

TEST(Polygon2D, TriangulationCoversTheOutlineExactly) {
  const std::pair<const char*, std::vector<Vec2>> cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
      {"L clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}},
      {"collinear and repeated points", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}},
      {"comb",
       {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
  };
  for (const auto& [name, outline] : cases) {
    SCOPED_TRACE(name);
    const auto triangles = host::polygon2d::Triangulate(outline);
    float area = 0;
    for (const auto& t : triangles) {
      ASSERT_EQ(t.size(), 3u);
      const float twice = host::polygon2d::TwiceSignedArea(t);
      EXPECT_GT(twice, 0) << "counter-clockwise";
      area += twice;
    }
    EXPECT_NEAR(area, std::fabs(host::polygon2d::TwiceSignedArea(outline)), 1e-4f);
  }
  EXPECT_TRUE(host::polygon2d::Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
}

// The grid must find exactly the overlapping pairs, each once, whatever mix of sizes and places: compared
// with testing every pair, on layouts that take its compact path, its sparse path and its big-box list.
// Given groups, it leaves out the pairs of one non-zero group and still finds every other, the largest
// group (looked up in the cells rather than entered) against boxes of every kind, big ones included; given
// fresh boxes too, only the pairs with a fresh side.
TEST(PairGrid, FindsEveryOverlappingPairOnce) {
  using host::detail::Bounds;
  struct Layout {
    const char* name;
    float spread;    // side of the square the boxes sit in
    float far;       // one box this far away (0: none)
    float bigShare;  // share of boxes much larger than the rest
  };
  const Layout layouts[] = {
      {"compact", 30, 0, 0},
      {"with an outlier far away", 30, 1e6f, 0},
      {"with big boxes", 30, 0, 0.05f},
      {"negative and mixed", 60, -5e4f, 0.02f},
  };
  host::detail::PairGrid grid;
  std::mt19937 rng(3);
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    std::uniform_real_distribution<float> at(-l.spread / 2, l.spread / 2), size(0.1f, 2.5f), big(10, 40);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Bounds> boxes;
    for (int i = 0; i < 400; ++i) {
      const Vec2 lo{at(rng), at(rng)};
      const bool isBig = unit(rng) < l.bigShare;
      boxes.push_back({lo, lo + (isBig ? Vec2{big(rng), big(rng)} : Vec2{size(rng), size(rng)})});
    }
    if (l.far != 0) boxes.push_back({{l.far, l.far}, {l.far + 1, l.far + 1}});
    // Boxes that share only an edge count as overlapping.
    boxes.push_back({{0, 0}, {1, 1}});
    boxes.push_back({{1, 0}, {2, 1}});

    // Most boxes in group 1, some in 2, the rest in none; a third of them fresh.
    std::vector<int> groups;
    std::vector<std::uint8_t> fresh;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const float u = unit(rng);
      groups.push_back(u < 0.6f ? 1 : u < 0.8f ? 2 : 0);
      fresh.push_back(unit(rng) < 0.33f);
    }

    enum class Ask { Plain, Grouped, GroupedFresh };
    for (const Ask ask : {Ask::Plain, Ask::Grouped, Ask::GroupedFresh}) {
      SCOPED_TRACE(ask == Ask::Plain ? "no groups" : ask == Ask::Grouped ? "grouped" : "grouped, some fresh");
      const bool grouped = ask != Ask::Plain;
      std::vector<std::pair<int, int>> found;
      if (grouped)
        grid.FindPairs(boxes, groups, ask == Ask::GroupedFresh ? fresh : std::vector<std::uint8_t>{}, found);
      else
        grid.FindPairs(boxes, found);
      std::vector<std::pair<int, int>> expected;
      std::size_t acrossGroups = 0;
      for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        for (int j = i + 1; j < static_cast<int>(boxes.size()); ++j) {
          const int gi = groups[static_cast<std::size_t>(i)], gj = groups[static_cast<std::size_t>(j)];
          if (grouped && gi != 0 && gi == gj) continue;
          if (ask == Ask::GroupedFresh && !fresh[static_cast<std::size_t>(i)] &&
              !fresh[static_cast<std::size_t>(j)])
            continue;
          if (!boxes[static_cast<std::size_t>(i)].Overlaps(boxes[static_cast<std::size_t>(j)])) continue;
          expected.emplace_back(i, j);
          acrossGroups += gi == 1 || gj == 1;
        }
      }
      std::sort(found.begin(), found.end());
      EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "a pair reported twice";
      EXPECT_EQ(found, expected);
      EXPECT_GT(expected.size(), ask == Ask::Plain ? 100u : 30u) << "the layout should hold plenty of pairs";
      EXPECT_GT(acrossGroups, 20u) << "and plenty of the largest group against the others";
    }
  }
}

}  // namespace
