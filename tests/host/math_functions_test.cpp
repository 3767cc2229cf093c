// The engine's own elementary functions: close to the C library's, C's special cases, and the same bits
// on every platform.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/checksum.h"
#include "host/math.h"

namespace {

namespace mf = host::mathf;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Distance in units in the last place, across zero as well.
std::int64_t Ulps(double a, double b) {
  // Turns the bits into integers that sort like the values. A negative double's bits are the
  // minimum integer plus its magnitude, so min - bits gives minus the magnitude. The smallest
  // positive and negative doubles become 1 and -1, two apart. Both zeros become 0, so a caller
  // that cares about a zero's sign must check signbit too.
  auto key = [](double v) {
    const auto bits = std::bit_cast<std::int64_t>(v);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
  };
  const std::int64_t d = key(a) - key(b);
  return d < 0 ? -d : d;
}

struct Sweep {
  const char* name;
  double (*mine)(double);
  double (*libm)(double);
  double lo, hi;
  std::int64_t maxUlps;
};

TEST(MathFunctions, StayWithinUlpsOfTheCLibrary) {
  // The ranges stay where results are finite: Tan stops at 1.5, short of its pole near 1.5708, Exp
  // at 700, below the overflow near 709.78, and Log begins above 0.
  const Sweep sweeps[] = {
      {"Sin", mf::Sin, [](double x) { return std::sin(x); }, -40, 40, 2},
      {"Cos", mf::Cos, [](double x) { return std::cos(x); }, -40, 40, 2},
      {"Tan", mf::Tan, [](double x) { return std::tan(x); }, -1.5, 1.5, 4},
      {"Atan", mf::Atan, [](double x) { return std::atan(x); }, -30, 30, 2},
      {"Asin", mf::Asin, [](double x) { return std::asin(x); }, -1, 1, 4},
      {"Acos", mf::Acos, [](double x) { return std::acos(x); }, -1, 1, 4},
      {"Exp", mf::Exp, [](double x) { return std::exp(x); }, -700, 700, 2},
      {"Log", mf::Log, [](double x) { return std::log(x); }, 1e-6, 1e6, 2},
  };
  constexpr int kSteps = 20011;  // prime, so the points do not line up with any period
  for (const Sweep& s : sweeps) {
    std::int64_t worst = 0;
    double worstAt = 0;
    // Both ends are included, which matters for Asin and Acos at -1 and 1.
    for (int i = 0; i <= kSteps; ++i) {
      const double x = s.lo + (s.hi - s.lo) * i / kSteps;
      const std::int64_t u = Ulps(s.mine(x), s.libm(x));
      if (u > worst) worst = u, worstAt = x;
    }
    EXPECT_LE(worst, s.maxUlps) << s.name << " at " << worstAt;
  }
}

TEST(MathFunctions, NearTheEdgesOfTheirRanges) {
  // Small angles, where sin x ~ x; near pi/2 multiples, where the reduction cancels; near 1 for acos.
  const double angles[] = {1e-300,           1e-9,  0.785398, 1.5707963267948966, 3.141592653589793,
                           4.71238898038469, 100.0, 1e5};
  for (double x : angles) {
    // The tolerance grows with the angle, as the error of reducing it does: 4e-16 for angles up to
    // 1, 4e-14 at 100 and 4e-11 at 1e5.
    for (double v : {x, -x}) {
      // Absolute error where the result passes through zero: relative error is meaningless there.
      EXPECT_NEAR(mf::Sin(v), std::sin(v), 4e-16 * std::max(1.0, std::fabs(v))) << v;
      EXPECT_NEAR(mf::Cos(v), std::cos(v), 4e-16 * std::max(1.0, std::fabs(v))) << v;
    }
  }
  for (double x : {1.0, 0.9999999999, 0.5, 1e-12, -0.9999999999, -1.0}) {
    EXPECT_LE(Ulps(mf::Acos(x), std::acos(x)), 4) << x;
    EXPECT_LE(Ulps(mf::Asin(x), std::asin(x)), 4) << x;
  }
  EXPECT_EQ(mf::Acos(1.0), 0.0);
  EXPECT_EQ(mf::Acos(-1.0), std::acos(-1.0));
  // Just inside the limits: exp overflows above about 709.78 and drops below the smallest normal
  // double under about -708.4.
  EXPECT_LE(Ulps(mf::Exp(709.7), std::exp(709.7)), 2);
  EXPECT_LE(Ulps(mf::Exp(-708.0), std::exp(-708.0)), 2);
  EXPECT_LE(Ulps(mf::Log(std::numeric_limits<double>::min()), std::log(std::numeric_limits<double>::min())),
            2);
  EXPECT_LE(Ulps(mf::Log(std::numeric_limits<double>::max()), std::log(std::numeric_limits<double>::max())),
            2);
}

TEST(MathFunctions, Atan2CoversEveryQuadrantAndAxis) {
  // All 100 pairs are tried. With 1e-310 among them a quotient can leave the normal range: 3.5 /
  // 1e-310 overflows to infinity, and 1e-310 / 3.5 is subnormal.
  const double values[] = {-kInf, -3.5, -1, -1e-310, -0.0, 0.0, 1e-310, 1, 3.5, kInf};
  for (double y : values) {
    for (double x : values) {
      const double got = mf::Atan2(y, x), want = std::atan2(y, x);
      EXPECT_LE(Ulps(got, want), 2) << "atan2(" << y << ", " << x << ")";
      // Ulps sees no distance between the zeros, so only this tells atan2(-0.0, 1), which is -0.0,
      // from 0.0.
      EXPECT_EQ(std::signbit(got), std::signbit(want)) << "atan2(" << y << ", " << x << ")";
    }
  }
  // Vectors far from the axes on a circle, against the library.
  for (int i = 0; i < 3600; ++i) {
    // Steps of about 0.1 degree from -3.14 to 3.141, nearly the whole circle.
    const double a = i * 0.001745329 - 3.14;
    const double y = 2.5 * std::sin(a), x = 2.5 * std::cos(a);
    EXPECT_LE(Ulps(mf::Atan2(y, x), std::atan2(y, x)), 2) << a;
  }
  EXPECT_TRUE(std::isnan(mf::Atan2(kNaN, 1.0)));
  EXPECT_TRUE(std::isnan(mf::Atan2(1.0, kNaN)));
}

TEST(MathFunctions, FollowCsSpecialCases) {
  EXPECT_TRUE(std::isnan(mf::Sin(kInf)));
  EXPECT_TRUE(std::isnan(mf::Cos(-kInf)));
  EXPECT_TRUE(std::isnan(mf::Tan(kNaN)));
  EXPECT_TRUE(std::signbit(mf::Sin(-0.0)));
  EXPECT_TRUE(std::isnan(mf::Asin(1.0000001)));
  EXPECT_TRUE(std::isnan(mf::Acos(-2.0)));
  EXPECT_TRUE(std::isnan(mf::Log(-1.0)));
  EXPECT_EQ(mf::Log(0.0), -kInf);
  EXPECT_EQ(mf::Log(kInf), kInf);
  EXPECT_EQ(mf::Log(1.0), 0.0);
  EXPECT_EQ(mf::Exp(0.0), 1.0);
  EXPECT_EQ(mf::Exp(1000.0), kInf);
  EXPECT_EQ(mf::Exp(-1000.0), 0.0);
  EXPECT_EQ(mf::Exp(-kInf), 0.0);
  EXPECT_TRUE(std::isnan(mf::Exp(kNaN)));

  struct PowCase {
    double x, y, want;
  };
  // A negative zero or infinity passes its sign on only for an odd whole exponent: -0.0 to the
  // power 3 is -0.0, but -infinity squared is +infinity. An exponent of 0 or a base of 1 gives 1
  // even beside a NaN.
  const PowCase pows[] = {
      {2, 10, 1024},
      {-2, 3, -8},
      {-2, 2, 4},
      {0, 3, 0},
      {-0.0, 3, -0.0},
      {0, -1, kInf},
      {-0.0, -1, -kInf},
      {0, -2, kInf},
      {kNaN, 0, 1},
      {1, kNaN, 1},
      {-1, kInf, 1},
      {0.5, kInf, 0},
      {2, kInf, kInf},
      {2, -kInf, 0},
      {kInf, -1, 0},
      {-kInf, 3, -kInf},
      {-kInf, 2, kInf},
      {4, 0.5, 2},
      {0.9, 0.25, std::pow(0.9, 0.25)},
  };
  for (const PowCase& c : pows) {
    const double got = mf::Pow(c.x, c.y);
    EXPECT_LE(Ulps(got, c.want), 2) << "pow(" << c.x << ", " << c.y << ") = " << got;
    EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << "pow(" << c.x << ", " << c.y << ")";
  }
  // Kept out of the table because a NaN has many bit patterns, so a distance to one means nothing.
  EXPECT_TRUE(std::isnan(mf::Pow(-2.0, 0.5)));
  EXPECT_TRUE(std::isnan(mf::Pow(kNaN, 1.0)));
}

TEST(MathFunctions, FloatOverloadsRoundTheDoubleResultOnce) {
  for (float x : {0.1f, 1.0f, 2.5f, -3.0f, 100.0f}) {
    EXPECT_EQ(mf::Sin(x), static_cast<float>(mf::Sin(double(x))));
    EXPECT_EQ(mf::Atan2(x, 0.7f), static_cast<float>(mf::Atan2(double(x), 0.7)));
    // The base goes through fabs because -3 to a fractional power is NaN, which EXPECT_EQ never
    // finds equal.
    EXPECT_EQ(mf::Pow(std::fabs(x), 0.3f), static_cast<float>(mf::Pow(double(std::fabs(x)), double(0.3f))));
  }
}

// A digest of the results over many arguments. The value is the one the native build computes; every
// other build (the WebAssembly one above all) must give the same bits, or replays and bot runs part ways.
TEST(MathFunctions, GiveTheSameBitsOnEveryPlatform) {
  std::string bits;
  auto add = [&bits](double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    // Lowest byte first, by shifting, so the string does not depend on the machine's byte order.
    for (int i = 0; i < 8; ++i)
      bits += static_cast<char>((u >> (8 * i)) & 0xff);
  };
  for (int i = -5000; i <= 5000; ++i) {
    const double x = i * 0.0123456789;
    add(mf::Sin(x));
    add(mf::Cos(x));
    add(mf::Tan(x));
    add(mf::Atan(x));
    add(mf::Atan2(x, 1.5 - x));
    // x reaches about 61.73, so x / 62 stays within 0.996 and asin and acos give no NaN, whose
    // bits may differ between platforms.
    add(mf::Asin(x / 62));
    add(mf::Acos(x / 62));
    add(mf::Exp(x));
    // The 1e-3 keeps log away from 0 when x is 0, and the 0.5 in the next line keeps the base
    // positive for fractional exponents.
    add(mf::Log(std::fabs(x) + 1e-3));
    add(mf::Pow(std::fabs(x) + 0.5, 0.37 * x));
  }
  // The digest covers ten results for each of 10,001 arguments, in this order. Changing the range,
  // the order or a call changes it; a failure prints the computed value in hex.
  EXPECT_EQ(host::Crc32(bits), 0x439460b2u) << std::hex << host::Crc32(bits);
}

}  // namespace
