// The random generator: the published PCG32 output, seeding, ranges without bias, the unit circle.
#include "host/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace host {
namespace {

// Pearson's statistic for counts that should all equal total / counts.size().
double ChiSquare(const std::vector<int>& counts, int total) {
  double expected = static_cast<double>(total) / static_cast<double>(counts.size());
  double chi = 0;
  for (int c : counts)
    chi += (c - expected) * (c - expected) / expected;
  return chi;
}

TEST(RandomTest, MatchesThePublishedPcg32Output) {
  // The reference pcg32 demo seeds state 42 on stream 54 and prints these six words.
  Random r(42);
  const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t e : expected)
    EXPECT_EQ(r.NextUInt(), e);
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  Random a(12345), b(12345);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(a.Value(), b.Value());
    ASSERT_EQ(a.Range(-7, 19), b.Range(-7, 19));
    ASSERT_EQ(a.Range(-2.5f, 4.0f), b.Range(-2.5f, 4.0f));
    ASSERT_EQ(a.InsideUnitCircle(), b.InsideUnitCircle());
    ASSERT_EQ(a.OnUnitCircle(), b.OnUnitCircle());
  }
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
  Random r(99);
  std::array<std::uint32_t, 8> first{};
  for (auto& v : first)
    v = r.NextUInt();
  r.Seed(99);
  for (std::uint32_t v : first)
    EXPECT_EQ(r.NextUInt(), v);
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
  const std::uint64_t seeds[] = {0, 1, 2, 1ULL << 32, ~0ULL};
  std::vector<std::array<std::uint32_t, 4>> heads;
  for (std::uint64_t s : seeds) {
    Random r(s);
    std::array<std::uint32_t, 4> head{};
    for (auto& v : head)
      v = r.NextUInt();
    for (const auto& other : heads)
      EXPECT_NE(head, other) << "seed " << s;
    heads.push_back(head);
  }
}

TEST(RandomTest, ValueReachesBothEndsExactly) {
  // Seeds found by searching for a first draw at each end: with only 2^24 steps below 1 the top value
  // would never come up, which is the mistake this catches.
  Random zero(7926344);
  EXPECT_EQ(zero.Value(), 0.0f);
  Random one(72881006);
  EXPECT_EQ(one.Value(), 1.0f);
}

TEST(RandomTest, FloatRangeStaysInBoundsAndSwapsReversedBounds) {
  Random r(5), reversed(5);
  for (int i = 0; i < 10000; ++i) {
    float v = r.Range(-3.0f, 8.0f);
    ASSERT_GE(v, -3.0f);
    ASSERT_LE(v, 8.0f);
    ASSERT_EQ(reversed.Range(8.0f, -3.0f), v);
    reversed.Value();
    float u = r.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
  Random r(11);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 1000; ++i) {
    int v = r.Range(3, 5);
    ASSERT_TRUE(v == 3 || v == 4) << v;
    sawLow |= v == 3;
    sawHigh |= v == 4;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);
}

TEST(RandomTest, IntRangeReturnsLowerBoundWhenEmpty) {
  Random r(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(r.Range(-4, -3), -4);
}

TEST(RandomTest, IntRangeIsUniform) {
  Random r(2024);
  constexpr int kDraws = 100000;
  std::vector<int> counts(10);
  for (int i = 0; i < kDraws; ++i)
    ++counts[static_cast<std::size_t>(r.Range(0, 10))];
  // 9 degrees of freedom: 40 is exceeded by chance about once in 200000 runs.
  EXPECT_LT(ChiSquare(counts, kDraws), 40.0);
}

TEST(RandomTest, LargeIntRangeHasNoModuloBias) {
  // A span of 3 * 2^30: reducing a 32-bit draw modulo the span would land in the first third half the time.
  Random r(77);
  constexpr int kDraws = 60000;
  constexpr std::int64_t kThird = std::int64_t{1} << 30;
  const int lo = INT_MIN, hi = static_cast<int>(std::int64_t{INT_MIN} + 3 * kThird);
  std::vector<int> counts(3);
  for (int i = 0; i < kDraws; ++i) {
    std::int64_t v = r.Range(lo, hi);
    ASSERT_GE(v, lo);
    ASSERT_LT(v, hi);
    ++counts[static_cast<std::size_t>((v - lo) / kThird)];
  }
  EXPECT_LT(ChiSquare(counts, kDraws), 25.0);
}

TEST(RandomTest, FullIntRangeCoversBothSigns) {
  Random r(8);
  constexpr int kDraws = 20000;
  int negative = 0;
  for (int i = 0; i < kDraws; ++i) {
    int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_NE(v, INT_MAX);
    negative += v < 0;
  }
  EXPECT_LT(ChiSquare({negative, kDraws - negative}, kDraws), 25.0);
}

TEST(RandomTest, InsideUnitCircleIsUniformOverTheDisc) {
  Random r(31);
  constexpr int kDraws = 40000;
  std::vector<int> quadrants(4);
  int innerHalfRadius = 0;
  for (int i = 0; i < kDraws; ++i) {
    Vec2 p = r.InsideUnitCircle();
    // In double the squares of these grid coordinates are exact, so this is the true length.
    double sqr = double(p.x) * p.x + double(p.y) * p.y;
    ASSERT_LE(sqr, 1.0) << p.x << "," << p.y;
    ++quadrants[(p.x < 0 ? 1u : 0u) + (p.y < 0 ? 2u : 0u)];
    innerHalfRadius += sqr <= 0.25;
  }
  EXPECT_LT(ChiSquare(quadrants, kDraws), 25.0);
  // A quarter of the area lies within half the radius; picking the radius uniformly would put half there.
  EXPECT_NEAR(static_cast<double>(innerHalfRadius) / kDraws, 0.25, 0.015);
}

TEST(RandomTest, OnUnitCircleGivesUnitDirectionsInEverySector) {
  Random r(47);
  constexpr int kDraws = 40000;
  std::vector<int> sectors(8);
  for (int i = 0; i < kDraws; ++i) {
    Vec2 d = r.OnUnitCircle();
    ASSERT_NEAR(d.Length(), 1.0f, 1e-6f);
    float angle = Vec2::SignedAngle({1, 0}, d) + 180.0f;  // (0, 360]
    ++sectors[static_cast<std::size_t>(std::min(7, static_cast<int>(angle / 45.0f)))];
  }
  // 7 degrees of freedom.
  EXPECT_LT(ChiSquare(sectors, kDraws), 35.0);
}

}  // namespace
}  // namespace host
