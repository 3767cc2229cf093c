#include "host/math.h"

#include <cmath>

// The elementary functions of the game's rules, written with +, -, *, / and operations that IEEE 754
// rounds exactly (sqrt, floor, ldexp, frexp), so every compiler and C library gives the same bits. The
// platform's libm does not: glibc, musl and the others each round their last bit their own way, and a
// single bit is enough for a replay to part ways. The polynomials and splits are the classic fdlibm ones,
// evaluated in double; the float overloads round that result once.
namespace host::mathf {
namespace {

// pi/2 in three parts; the first two hold 33 bits each, so k times either is exact for |k| < 2^20.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Mid = 6.07710050630396597660e-11;
constexpr double kPio2Lo = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kPi = 3.1415926535897931160e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kPiLo = 1.2246467991473531772e-16;    // pi minus the double kPi
constexpr double kLn2Hi = 6.93147180369123816490e-01;  // 32 bits: k * kLn2Hi is exact
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;

// sin and cos on [-pi/4, pi/4].
double KernelSin(double x) {
  const double z = x * x;
  const double r = 8.33333333332248946124e-03 +
                   z * (-1.98412698298579493134e-04 +
                        z * (2.75573137070700676789e-06 +
                             z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)));
  return x + z * x * (-1.66666666666666324348e-01 + z * r);
}

double KernelCos(double x) {
  const double z = x * x;
  const double r = z * (4.16666666666666019037e-02 +
                        z * (-1.38888888888741095749e-03 +
                             z * (2.48015872894767294178e-05 +
                                  z * (-2.75573143513906633035e-07 +
                                       z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
  const double hz = 0.5 * z;
  const double w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + z * r);
}

// x = k * pi/2 + r with |r| <= pi/4 (a hair more from rounding); returns k mod 4. Past 2^20 quarter
// turns the split is no longer exact and the reduction loses digits, the same digits everywhere.
int Reduce(double x, double& r) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  r = ((x - k * kPio2Hi) - k * kPio2Mid) - k * kPio2Lo;
  int q = static_cast<int>(std::fmod(k, 4.0));
  return q < 0 ? q + 4 : q;
}

// atan on [0, inf) by fdlibm's five intervals: atan(x) = atan(c) + atan((x - c) / (1 + c x)).
constexpr double kAtanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                              9.82793723247329054082e-01, 1.57079632679489655800e+00};
constexpr double kAtanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                              1.39033110312309984516e-17, 6.12323399573676603587e-17};

double AtanPositive(double x) {
  if (x >= 7.3786976294838206464e19) return kAtanHi[3] + kAtanLo[3];  // 2^66: atan is pi/2
  int id = -1;
  if (x >= 0.4375) {
    if (x < 0.6875) {
      id = 0;
      x = (2.0 * x - 1.0) / (2.0 + x);
    } else if (x < 1.1875) {
      id = 1;
      x = (x - 1.0) / (x + 1.0);
    } else if (x < 2.4375) {
      id = 2;
      x = (x - 1.5) / (1.0 + 1.5 * x);
    } else {
      id = 3;
      x = -1.0 / x;
    }
  }
  const double z = x * x;
  const double w = z * z;
  const double s1 = z * (3.33333333333329318027e-01 +
                         w * (1.42857142725034663711e-01 +
                              w * (9.09088713343650656196e-02 +
                                   w * (6.66107313738753120669e-02 +
                                        w * (4.97687799461593236017e-02 + w * 1.62858201153657823623e-02)))));
  const double s2 = w * (-1.99999999998764832476e-01 +
                         w * (-1.11111104054623557880e-01 +
                              w * (-7.69187620504482999495e-02 +
                                   w * (-5.83357013379057348645e-02 + w * -3.65315727442169155270e-02))));
  if (id < 0) return x - x * (s1 + s2);
  return kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
}

}  // namespace

// Below 2^-27, sin x and tan x round to x itself; returning it also keeps the sign of -0.
constexpr double kTiny = 7.450580596923828125e-09;

double Sin(double x) {
  if (!std::isfinite(x)) return x - x;
  if (std::fabs(x) < kTiny) return x;
  double r;
  switch (Reduce(x, r)) {
    case 0:
      return KernelSin(r);
    case 1:
      return KernelCos(r);
    case 2:
      return -KernelSin(r);
    default:
      return -KernelCos(r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return x - x;
  double r;
  switch (Reduce(x, r)) {
    case 0:
      return KernelCos(r);
    case 1:
      return -KernelSin(r);
    case 2:
      return -KernelCos(r);
    default:
      return KernelSin(r);
  }
}

double Tan(double x) {
  if (!std::isfinite(x)) return x - x;
  if (std::fabs(x) < kTiny) return x;
  double r;
  const int q = Reduce(x, r);
  const double s = KernelSin(r), c = KernelCos(r);
  return (q & 1) ? -c / s : s / c;
}

double Atan(double x) {
  if (std::isnan(x)) return x;
  return std::signbit(x) ? -AtanPositive(-x) : AtanPositive(x);
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool yNeg = std::signbit(y);
  if (y == 0) {
    if (!std::signbit(x)) return y;  // +x or +0: the zero keeps its sign
    return yNeg ? -kPi : kPi;
  }
  if (x == 0) return yNeg ? -kHalfPi : kHalfPi;
  if (std::isinf(x)) {
    double z;
    if (std::isinf(y)) {
      z = std::signbit(x) ? 3.0 * kPi / 4.0 : kPi / 4.0;
    } else {
      z = std::signbit(x) ? kPi : 0.0;
    }
    return yNeg ? -z : z;
  }
  if (std::isinf(y)) return yNeg ? -kHalfPi : kHalfPi;

  const int k = std::ilogb(y) - std::ilogb(x);
  double z;
  if (k > 60) {
    z = kHalfPi + 0.5 * kPiLo;  // |y/x| beyond 2^60
  } else if (std::signbit(x) && k < -60) {
    z = 0.0;
  } else {
    z = AtanPositive(std::fabs(y / x));
  }
  if (!std::signbit(x)) return yNeg ? -z : z;
  return yNeg ? (z - kPiLo) - kPi : kPi - (z - kPiLo);
}

// Through atan2 with the cosine side from sqrt: one exactly rounded step and no series of its own.
double Asin(double x) {
  return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
  return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.782712893383973096) return HUGE_VAL;
  if (x < -745.13321910194110842) return 0.0;
  const double k = std::floor(x * kInvLn2 + 0.5);
  const double hi = x - k * kLn2Hi;
  const double lo = k * kLn2Lo;
  const double r = hi - lo;
  const double t = r * r;
  const double c = r - t * (1.66666666666666019037e-01 +
                            t * (-2.77777777770155933842e-03 +
                                 t * (6.61375632143793436117e-05 +
                                      t * (-1.65339022054652515390e-06 + t * 4.13813679705723846039e-08))));
  const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
  return std::ldexp(y, static_cast<int>(k));
}

double Log(double x) {
  if (std::isnan(x) || x < 0) return std::nan("");
  if (x == 0) return -HUGE_VAL;
  if (std::isinf(x)) return x;
  int e;
  double m = std::frexp(x, &e);  // x = m 2^e, m in [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2;
    e -= 1;
  }
  const double f = m - 1.0;  // exact: m lies within a factor of two of 1
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double w = z * z;
  const double t1 =
      w * (3.999999999940941908e-01 + w * (2.222219843214978396e-01 + w * 1.531383769920937332e-01));
  const double t2 =
      z * (6.666666666666735130e-01 +
           w * (2.857142874366239149e-01 + w * (1.818357216161805012e-01 + w * 1.479819860511658591e-01)));
  const double hfsq = 0.5 * f * f;
  const double de = e;
  return de * kLn2Hi - ((hfsq - (s * (hfsq + t1 + t2) + de * kLn2Lo)) - f);
}

// exp(y log x): the relative error grows with |y log x| (about 2^-52 times it), ample for the decays and
// curves the game raises to a power. The special cases are C's.
double Pow(double x, double y) {
  if (y == 0 || x == 1) return 1.0;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x == -1 && std::isinf(y)) return 1.0;
  const bool yInteger = std::isfinite(y) && std::floor(y) == y;
  const bool yOdd = yInteger && std::fabs(y) < 9007199254740992.0 && std::fmod(y, 2.0) != 0;
  if (x == 0 || std::isinf(x)) {
    const bool big = std::isinf(x) ? y > 0 : y < 0;
    const double magnitude = big ? HUGE_VAL : 0.0;
    return std::signbit(x) && yOdd ? -magnitude : magnitude;
  }
  if (x < 0) {
    if (!yInteger) return std::nan("");
    const double m = Exp(y * Log(-x));
    return yOdd ? -m : m;
  }
  return Exp(y * Log(x));
}

float Sin(float x) {
  return static_cast<float>(Sin(double(x)));
}
float Cos(float x) {
  return static_cast<float>(Cos(double(x)));
}
float Tan(float x) {
  return static_cast<float>(Tan(double(x)));
}
float Asin(float x) {
  return static_cast<float>(Asin(double(x)));
}
float Acos(float x) {
  return static_cast<float>(Acos(double(x)));
}
float Atan(float x) {
  return static_cast<float>(Atan(double(x)));
}
float Atan2(float y, float x) {
  return static_cast<float>(Atan2(double(y), double(x)));
}
float Exp(float x) {
  return static_cast<float>(Exp(double(x)));
}
float Log(float x) {
  return static_cast<float>(Log(double(x)));
}
float Pow(float x, float y) {
  return static_cast<float>(Pow(double(x), double(y)));
}

}  // namespace host::mathf
