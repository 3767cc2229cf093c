#pragma once

#include <cstdint>

#include "host/math.h"

namespace host {

// Seedable random source. The same seed gives the same sequence on every machine and build, so a
// replay or a test can depend on it: everything is derived from a PCG32 generator with integer
// arithmetic, never from the standard distributions, whose output differs between libraries.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // Uniform float in [a, b]: both ends reachable. If a > b the bounds are swapped.
  float Range(float a, float b);
  // Uniform integer in [a, b): b excluded. Returns a when b <= a.
  int Range(int a, int b);
  // Uniform in [0, 1], both ends reachable.
  float Value();
  // Uniform point inside (or on) the unit circle.
  Vec2 InsideUnitCircle();
  // Uniform point on the unit circle (length 1), for directions.
  Vec2 OnUnitCircle();

  // The raw generator output, exposed so it can be checked against the published PCG32 reference.
  std::uint32_t NextUInt();
  // Uniform integer in [0, bound), without modulo bias. Returns 0 when bound is 0.
  std::uint32_t UniformBelow(std::uint32_t bound);

 private:
  // A point of the grid k / 2^23 inside the unit disc, as integer coordinates in [-2^23, 2^23].
  void GridPointInDisc(std::int64_t& kx, std::int64_t& ky, std::int64_t minSqr);

  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 1;
};

}  // namespace host
