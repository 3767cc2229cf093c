// Point comparisons for tests, reporting which axis is off.
#pragma once

#include <gtest/gtest.h>

#include "host/math.h"

namespace testing_support {

// Component-wise comparison of points, reporting which axis is off.
inline void ExpectNear(host::Vec3 actual, host::Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
