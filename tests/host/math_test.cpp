// The math types: vector angles and lengths, quaternions, and the rounding and wrapping helpers.
#include "host/math.h"
#include "support/expect_near.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace host {
namespace {

using testing_support::ExpectNear;

// Checks the vector, quaternion and scalar helpers against values worked out by hand, mostly by
// running a table of cases through one loop that names the failing row with SCOPED_TRACE. The
// tests share no state, so each can run alone and in any order. Limits and special answers, such
// as the identity for a zero axis, are compared exactly, while computed results get a tolerance.
// Rotations are compared by the angle between them rather than by component, and angles are in
// degrees throughout.
constexpr float kTol = 1e-4f;

// Same rotation, whichever sign the quaternion carries.
void ExpectSameRotation(Quat a, Quat b, float tolDeg = 1e-2f) {
  // A component-wise comparison would reject q against -q although both turn every vector alike;
  // the angle between them is 0.
  EXPECT_LT(Quat::Angle(a, b), tolDeg);
}

TEST(Vec2AngleTest, SignedAngleIsCounterClockwisePositiveWithinHalfOpenRange) {
  struct Case {
    Vec2 from, to;
    float expected;
  };
  const Case cases[] = {
      {{1, 0}, {0, 1}, 90},
      {{1, 0}, {0, -1}, -90},
      {{0, 1}, {1, 0}, -90},
      {{1, 0}, {1, 1}, 45},
      {{3, 0}, {0, 5}, 90},
      {{1, 0}, {-1, 0}, 180},
      // Opposite vectors whose cross product is -0: atan2 alone gives -180 here.
      {{-1, 0}, {1, 0}, 180},
      {{0, -1}, {0, 1}, 180},
      {{1, 0}, {-1, 0.001f}, 179.94270f},
      {{1, 0}, {-1, -0.001f}, -179.94270f},
      // Just clockwise of opposite, but nearer 180 than a float can tell apart.
      {{1, 0}, {-1, -1e-8f}, 180},
      // A tiny angle that an acos of the clamped dot product rounds to zero.
      {{1, 0}, {1, 1e-4f}, 0.0057295779f},
      {{0, 0}, {1, 0}, 0},
      {{1, 0}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ") -> (" << c.to.x << ","
                                    << c.to.y << ")");
    float signedAngle = Vec2::SignedAngle(c.from, c.to);
    // The tolerance scales with the expected angle: about 9e-4 at 90 but only 1.6e-7 at 0.0057, so
    // a tiny angle that collapsed to zero would still fail.
    EXPECT_NEAR(signedAngle, c.expected, std::fabs(c.expected) * 1e-5f + 1e-7f);
    // The lower bound is strict and the upper one is not, so opposite vectors have a single
    // answer, 180, whichever sign the zero of their cross product carries.
    EXPECT_GT(signedAngle, -180.0f);
    EXPECT_LE(signedAngle, 180.0f);
    EXPECT_NEAR(Vec2::Angle(c.from, c.to), std::fabs(c.expected), std::fabs(c.expected) * 1e-5f + 1e-7f);
  }
}

TEST(Vec3AngleTest, SignedAngleFollowsTheAxis) {
  EXPECT_NEAR(Vec3::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90, kTol);
  // Flipping the axis flips the sign, because the same turn is then seen from the other side.
  EXPECT_NEAR(Vec3::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90, kTol);
  EXPECT_NEAR(Vec3::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, kTol);
  // For exactly opposite vectors the cross product is zero, so the axis cannot choose a sign; both
  // axes must give 180.
  EXPECT_EQ(Vec3::SignedAngle({-1, 0, 0}, {1, 0, 0}, {0, 0, 1}), 180);
  EXPECT_EQ(Vec3::SignedAngle({-1, 0, 0}, {1, 0, 0}, {0, 0, -1}), 180);
  // The tilt is about 5.7e-7 degrees, far below the float spacing near 180, so the angle rounds to
  // the excluded end, -180, and has to be reported as 180.
  EXPECT_EQ(Vec3::SignedAngle({1, 0, 0}, {-1, -1e-8f, 0}, {0, 0, 1}), 180);
  EXPECT_EQ(Vec3::Angle({0, 0, 0}, {1, 0, 0}), 0);
  // The cosine here is about 1 - 5e-9, which rounds to 1 in a float, so an acos would return 0.
  // The tolerance of 1e-8 catches that.
  EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 0.0057295779f, 1e-8f);
}

TEST(VectorTest, NormalizingZeroOrTinyVectorsGivesZero) {
  EXPECT_EQ(Vec2{}.Normalized(), Vec2{});
  EXPECT_EQ(Vec3{}.Normalized(), Vec3{});
  // The length is about 1.4e-6, not zero, yet it falls under the cutoff. Code that normalizes must
  // therefore expect a zero result even from a non-zero vector.
  EXPECT_EQ((Vec2{1e-6f, -1e-6f}).Normalized(), Vec2{});
  EXPECT_EQ((Vec3{0, 1e-6f, 1e-6f}).Normalized(), Vec3{});
  EXPECT_NEAR((Vec2{3, 4}).Normalized().Length(), 1, 1e-6f);
}

TEST(VectorTest, MoveTowardsStopsAtTheTarget) {
  // The distance is 5, less than the step of 10, so the target itself comes back, compared
  // exactly.
  EXPECT_EQ(Vec2::MoveTowards({0, 0}, {3, 4}, 10), (Vec2{3, 4}));
  // Start and target coincide, so there is no direction to divide out; the result must still be
  // the target and not NaN.
  EXPECT_EQ(Vec2::MoveTowards({1, 1}, {1, 1}, 1), (Vec2{1, 1}));
  // A step of 2 along a distance of 5 covers two fifths of (3, 4), which is (1.2, 1.6).
  Vec2 step = Vec2::MoveTowards({0, 0}, {3, 4}, 2);
  EXPECT_NEAR(step.x, 1.2f, 1e-6f);
  EXPECT_NEAR(step.y, 1.6f, 1e-6f);
  EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {0, 0, 5}, 5), (Vec3{0, 0, 5}));
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {0, 0, 5}, 1), {0, 0, 1});
}

TEST(VectorTest, ClampLengthKeepsDirection) {
  // The length 5 is cut to 2.5, so both components halve.
  Vec2 c = Vec2::ClampLength({3, 4}, 2.5f);
  EXPECT_NEAR(c.x, 1.5f, 1e-6f);
  EXPECT_NEAR(c.y, 2.0f, 1e-6f);
  EXPECT_EQ(Vec2::ClampLength({1, 1}, 5), (Vec2{1, 1}));
  // A negative limit gives the zero vector; scaling by it would turn the vector round instead.
  EXPECT_EQ(Vec2::ClampLength({1, 1}, -1), Vec2{});
  ExpectNear(Vec3::ClampLength({0, 0, -10}, 1), {0, 0, -1});
}

TEST(QuatTest, RotatesVectorsCounterClockwise) {
  struct Case {
    Quat q;
    Vec3 v, expected;
  };
  // The axis {0, 0, 7} must act like {0, 0, 1}, so its length has no say in the angle, and a zero
  // axis must turn nothing. The half turn about z negates x and y and leaves z at 4.
  const Case cases[] = {
      {Quat::AngleAxis(90, {0, 0, 1}), {1, 0, 0}, {0, 1, 0}},
      {Quat::AngleAxis(90, {0, 0, 7}), {1, 0, 0}, {0, 1, 0}},
      {Quat::AngleAxis(-90, {0, 0, 1}), {1, 0, 0}, {0, -1, 0}},
      {Quat::AngleAxis(90, {1, 0, 0}), {0, 1, 0}, {0, 0, 1}},
      {Quat::AngleAxis(90, {0, 1, 0}), {0, 0, 1}, {1, 0, 0}},
      {Quat::AngleAxis(180, {0, 0, 1}), {2, 3, 4}, {-2, -3, 4}},
      {Quat::AngleAxis(45, {0, 0, 0}), {2, 3, 4}, {2, 3, 4}},
      {Quat::Euler(0, 0, 90), {1, 0, 0}, {0, 1, 0}},
      // z applies before x: (1,0,0) turns to +y, then +y tips to +z.
      {Quat::Euler(90, 0, 90), {1, 0, 0}, {0, 0, 1}},
      // x applies before y: +y tips to +z, then +z swings to +x.
      {Quat::Euler(90, 90, 0), {0, 1, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "v=(" << c.v.x << "," << c.v.y << "," << c.v.z << ")");
    ExpectNear(c.q * c.v, c.expected);
  }
}

TEST(QuatTest, ZeroAxisAndZeroQuaternionGiveIdentity) {
  EXPECT_EQ(Quat::AngleAxis(30, {0, 0, 0}), Quat{});
  // Four zeros have no length to divide by, so normalizing falls back to the identity.
  EXPECT_EQ((Quat{0, 0, 0, 0}).Normalized(), Quat{});
}

TEST(QuatTest, InverseUndoesRotation) {
  Quat q = Quat::AngleAxis(73, Vec3{1, 2, 3});
  ExpectNear(q.Inverse() * (q * Vec3{4, -5, 6}), {4, -5, 6});
  ExpectSameRotation(q * q.Inverse(), Quat{});
}

TEST(QuatTest, EulerAnglesRoundTrip) {
  struct Case {
    Vec3 in, expected;
  };
  // Results are expected in 0 to 360: -30 becomes 330, 370 becomes 10 and 720 becomes 0. Apart
  // from the last two rows, x stays within 90 degrees of level, where the same three angles can be
  // read back.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, 200, -45}, {330, 200, 315}},
      {{10, 370, 720}, {10, 10, 0}},
      {{89, 10, 20}, {89, 10, 20}},
      {{0, 0, -90}, {0, 0, 270}},
      // Straight down the y axis the z turn folds into y.
      {{90, 30, 0}, {90, 30, 0}},
      {{270, 30, 0}, {270, 30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler=(" << c.in.x << "," << c.in.y << "," << c.in.z << ")");
    Vec3 e = Quat::Euler(c.in.x, c.in.y, c.in.z).EulerAngles();
    // Comparing through DeltaAngle goes round the wrap, so 359.999 against 0 is an error of 0.001
    // and not of almost 360.
    EXPECT_NEAR(mathf::DeltaAngle(e.x, c.expected.x), 0, 1e-2f);
    EXPECT_NEAR(mathf::DeltaAngle(e.y, c.expected.y), 0, 1e-2f);
    EXPECT_NEAR(mathf::DeltaAngle(e.z, c.expected.z), 0, 1e-2f);
  }
}

TEST(QuatTest, EulerAnglesRebuildTheSameRotationInRange) {
  // Beyond 90 degrees of x, other angles can describe the same rotation: (135, 0, 0) equals (45,
  // 180, 180). So this sweep compares the rebuilt rotation, not the angles. It also passes through
  // x = 90 and -90, where y and z fold together.
  for (float x = -180; x <= 180; x += 45) {
    for (float y = -180; y <= 180; y += 60) {
      for (float z = -180; z <= 180; z += 75) {
        SCOPED_TRACE(testing::Message() << "euler=(" << x << "," << y << "," << z << ")");
        Quat q = Quat::Euler(x, y, z);
        Vec3 e = q.EulerAngles();
        for (float a : {e.x, e.y, e.z}) {
          EXPECT_GE(a, 0);
          EXPECT_LT(a, 360);
        }
        ExpectSameRotation(Quat::Euler(e.x, e.y, e.z), q);
      }
    }
  }
}

TEST(QuatTest, FromToRotationMapsOneDirectionOntoTheOther) {
  struct Case {
    Vec3 from, to;
  };
  // The second row has unequal lengths, which must not matter. In the last three rows the
  // directions are opposite, so the cross product gives no axis and any perpendicular one will do.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {3, 0, 0}},  {{1, 1, 0}, {1, 1, 0}},
      {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 2, 3}, {-1, -2, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to=(" << c.to.x << "," << c.to.y << "," << c.to.z << ")");
    // Only the mapped direction is checked, since several rotations can be right. Both sides are
    // normalized because a rotation keeps length and could not turn {0, 0, 2} into {3, 0, 0}.
    ExpectNear(Quat::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized());
  }
  EXPECT_EQ(Quat::FromToRotation({0, 0, 0}, {1, 0, 0}), Quat{});
}

TEST(QuatTest, SlerpTakesTheShortWayAndClampsT) {
  Quat a{};
  Quat b = Quat::AngleAxis(90, {0, 0, 1});
  Quat negB{-b.x, -b.y, -b.z, -b.w};
  ExpectSameRotation(Quat::Slerp(a, b, 0.5f), Quat::AngleAxis(45, {0, 0, 1}));
  // The dot product of a and negB is about -0.71. Blending without flipping one sign would go the
  // long way, 270 degrees, and be 135 degrees the other way at the middle.
  ExpectSameRotation(Quat::Slerp(a, negB, 0.5f), Quat::AngleAxis(45, {0, 0, 1}));
  ExpectSameRotation(Quat::Slerp(a, b, 0.25f), Quat::AngleAxis(22.5f, {0, 0, 1}));
  // Without the clamp, t = 2 would carry on to 180 degrees.
  ExpectSameRotation(Quat::Slerp(a, b, 2), b);
  ExpectSameRotation(Quat::Slerp(a, b, -1), a);
  // Equal inputs have no angle between them, where the usual sine weights would divide by zero.
  ExpectSameRotation(Quat::Slerp(b, b, 0.3f), b);
}

TEST(QuatTest, AngleBetweenRotations) {
  EXPECT_NEAR(Quat::Angle(Quat{}, Quat::AngleAxis(90, {0, 0, 1})), 90, kTol);
  EXPECT_NEAR(Quat::Angle(Quat::AngleAxis(-30, {1, 0, 0}), Quat::AngleAxis(30, {1, 0, 0})), 60, kTol);
  Quat q = Quat::AngleAxis(40, {0, 1, 0});
  EXPECT_NEAR(Quat::Angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0, kTol);
}

TEST(MathfTest, RoundHalvesToEven) {
  struct Case {
    float in;
    int expected;
  };
  // From 8388608 (2^23) up to twice that, floats are whole numbers. Adding 0.5 to 8388609 is a tie
  // that rounds to 8388610, so such values have to pass through unchanged.
  const Case cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {3.5f, 4},
      {-0.5f, 0},
      {-1.5f, -2},
      {-2.5f, -2},
      {2.4999f, 2},
      {2.5001f, 3},
      {-2.6f, -3},
      {0, 0},
      {7, 7},
      // floor(v + 0.5) rounds this one up: the addition itself rounds to 1.
      {0.49999997f, 0},
      {8388609.0f, 8388609},
      {-8388609.0f, -8388609},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "v=" << c.in);
    EXPECT_EQ(mathf::RoundToInt(c.in), c.expected);
    // A result of -0 for the input -0.5 would pass too, since it compares equal to 0.
    EXPECT_EQ(mathf::Round(c.in), static_cast<float>(c.expected));
  }
}

TEST(MathfTest, RoundToIntSaturatesOutsideIntRange) {
  // Converting a float outside the range of int is undefined in C++, so the limits have to be
  // applied before the cast.
  EXPECT_EQ(mathf::RoundToInt(1e10f), INT_MAX);
  EXPECT_EQ(mathf::RoundToInt(-1e10f), INT_MIN);
  EXPECT_EQ(mathf::RoundToInt(-2147483648.0f), INT_MIN);
  // NaN compares false with both limits, so clamping alone would let it through to the cast.
  EXPECT_EQ(mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfTest, InverseLerpIsClampedAndZeroForAnEmptyRange) {
  EXPECT_EQ(mathf::InverseLerp(2, 2, 2), 0);
  // The width is zero, so a plain division would give infinity here and NaN in the check above.
  EXPECT_EQ(mathf::InverseLerp(2, 2, 5), 0);
  EXPECT_FLOAT_EQ(mathf::InverseLerp(0, 10, 2.5f), 0.25f);
  // A reversed range still works: (2.5 - 10) / (0 - 10) = 0.75.
  EXPECT_FLOAT_EQ(mathf::InverseLerp(10, 0, 2.5f), 0.75f);
  EXPECT_EQ(mathf::InverseLerp(0, 10, 15), 1);
  EXPECT_EQ(mathf::InverseLerp(0, 10, -5), 0);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(mathf::MoveTowards(0, 1, 3), 1);
  EXPECT_EQ(mathf::MoveTowards(5, 0, 2), 3);
  EXPECT_EQ(mathf::MoveTowards(5, 4.5f, 2), 4.5f);
  // The short way from 350 to 10 is +20 through the wrap, so a step of 5 goes up to 355.
  EXPECT_EQ(mathf::MoveTowardsAngle(350, 10, 5), 355);
  // A step of 30 exceeds the 20 that remain, so the result is the target as given, 10 and not 370.
  EXPECT_EQ(mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathfTest, DeltaAngleWrapsIntoHalfOpenRange) {
  struct Case {
    float current, target, expected;
  };
  // From 10 to 350 the raw difference is 340, which wraps to -20. Half turns come out as 180 in
  // both directions, and whole turns drop out, as from 90 to -270.
  const Case cases[] = {
      {0, 90, 90},    {0, 270, -90}, {10, 350, -20}, {350, 10, 20},    {0, 180, 180}, {180, 0, 180},
      {0, -180, 180}, {720, 0, 0},   {0, 540, 180},  {-170, 170, -20}, {90, -270, 0}, {1e-6f, 0, -1e-6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    float d = mathf::DeltaAngle(c.current, c.target);
    EXPECT_NEAR(d, c.expected, 1e-5f);
    EXPECT_GT(d, -180.0f);
    EXPECT_LE(d, 180.0f);
  }
}

TEST(MathfTest, Repeat360WrapsIntoHalfOpenRange) {
  struct Case {
    float in, expected;
  };
  // Negative input wraps upwards, where a bare fmod would keep the sign: -450 plus two turns is
  // 270.
  const Case cases[] = {{0, 0},     {90, 90},  {360, 0},    {720.5f, 0.5f},
                        {-90, 270}, {-360, 0}, {-450, 270}, {359.5f, 359.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "v=" << c.in);
    EXPECT_FLOAT_EQ(mathf::Repeat360(c.in), c.expected);
  }
  // The exact answer, 360 - 1e-6, rounds to 360 in a float; it must still land inside the range.
  float tiny = mathf::Repeat360(-1e-6f);
  EXPECT_GE(tiny, 0);
  EXPECT_LT(tiny, 360);
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
  struct Case {
    float t, length, expected;
  };
  // The pattern repeats every 2 * length. With length 2, t = 5.5 is 1.5 into the second round, and
  // t = -1 matches t = 3, which is 1 on the way back. A zero length has no period and gives 0.
  const Case cases[] = {{0, 2, 0}, {1, 2, 1},       {2, 2, 2},  {3, 2, 1},
                        {4, 2, 0}, {5.5f, 2, 1.5f}, {-1, 2, 1}, {0.5f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
    EXPECT_FLOAT_EQ(mathf::PingPong(c.t, c.length), c.expected);
  }
}

}  // namespace
}  // namespace host
