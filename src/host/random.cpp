#include "host/random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// The stream of the reference pcg32 demo, so its published output checks this generator too.
constexpr std::uint64_t kStream = 54;
constexpr std::int64_t kGridHalf = std::int64_t{1} << 23;
constexpr std::int64_t kGridRadiusSqr = kGridHalf * kGridHalf;

}  // namespace

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (kStream << 1) | 1;
  NextUInt();
  state_ += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  std::uint64_t old = state_;
  state_ = old * kMultiplier + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  auto rot = static_cast<std::uint32_t>(old >> 59);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

// Lemire's multiply-and-reject: the low word of the product tells which draws would be over-represented.
std::uint32_t Random::UniformBelow(std::uint32_t bound) {
  if (bound == 0) return 0;
  std::uint64_t m = std::uint64_t{NextUInt()} * bound;
  auto low = static_cast<std::uint32_t>(m);
  if (low < bound) {
    std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    while (low < threshold) {
      m = std::uint64_t{NextUInt()} * bound;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

float Random::Value() {
  // 2^24 + 1 equally likely steps, so 1 is as reachable as 0; k / 2^24 is exact in a float.
  return static_cast<float>(UniformBelow((1u << 24) + 1)) * (1.0f / 16777216.0f);
}

float Random::Range(float a, float b) {
  if (a > b) std::swap(a, b);
  // In double the product is exact for any ordinary range, so the result cannot change with how the
  // compiler fuses the multiply and add; the clamp covers ranges spanning extreme magnitudes.
  double r = double(a) + (double(b) - double(a)) * double(Value());
  return std::clamp(static_cast<float>(r), a, b);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // The span of [INT_MIN, INT_MAX) needs all 32 bits, so it is computed in 64.
  auto span = static_cast<std::uint32_t>(std::int64_t{b} - std::int64_t{a});
  return static_cast<int>(std::int64_t{a} + UniformBelow(span));
}

void Random::GridPointInDisc(std::int64_t& kx, std::int64_t& ky, std::int64_t minSqr) {
  constexpr auto kSide = static_cast<std::uint32_t>(2 * kGridHalf + 1);
  for (;;) {
    kx = std::int64_t{UniformBelow(kSide)} - kGridHalf;
    ky = std::int64_t{UniformBelow(kSide)} - kGridHalf;
    std::int64_t sqr = kx * kx + ky * ky;
    if (sqr <= kGridRadiusSqr && sqr >= minSqr) return;
  }
}

// Rejection from the square on an integer grid: the in-disc test is exact, so no float rounding can let
// a point past the rim or make the result depend on the build.
Vec2 Random::InsideUnitCircle() {
  std::int64_t kx = 0, ky = 0;
  GridPointInDisc(kx, ky, 0);
  constexpr float kScale = 1.0f / static_cast<float>(kGridHalf);
  return {static_cast<float>(kx) * kScale, static_cast<float>(ky) * kScale};
}

// A disc point scaled to the rim; sqrt and division are exactly rounded everywhere, unlike sin and cos.
// Points near the centre are skipped because their direction is coarse on the grid.
Vec2 Random::OnUnitCircle() {
  std::int64_t kx = 0, ky = 0;
  GridPointInDisc(kx, ky, kGridRadiusSqr / 16);
  double len = std::sqrt(static_cast<double>(kx * kx + ky * ky));
  return {static_cast<float>(static_cast<double>(kx) / len),
          static_cast<float>(static_cast<double>(ky) / len)};
}

}  // namespace host
