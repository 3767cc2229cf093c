#include "host/math.h"

#include <climits>

namespace host {
namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// atan2 can land on -180 for vectors pointing exactly apart (a -0 cross product); the half-open range
// keeps one name for "opposite", so callers comparing headings never see both ±180.
float WrapHalfOpen180(double degrees) {
  float d = static_cast<float>(degrees);
  return d <= -180.0f ? 180.0f : d;
}

// Computed in double: the products of near-parallel unit vectors lose most of their digits in float.
double AngleBetween(double cross, double dot) {
  return mathf::Atan2(std::fabs(cross), dot) * kRad2DegD;
}

double Length3(double x, double y, double z) {
  return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

float Vec2::Angle(Vec2 from, Vec2 to) {
  if (from.SqrLength() == 0 || to.SqrLength() == 0) return 0;
  double cross = double(from.x) * to.y - double(from.y) * to.x;
  double dot = double(from.x) * to.x + double(from.y) * to.y;
  return static_cast<float>(AngleBetween(cross, dot));
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
  if (from.SqrLength() == 0 || to.SqrLength() == 0) return 0;
  double cross = double(from.x) * to.y - double(from.y) * to.x;
  double dot = double(from.x) * to.x + double(from.y) * to.y;
  return WrapHalfOpen180(mathf::Atan2(cross, dot) * kRad2DegD);
}

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 diff = target - current;
  float dist = diff.Length();
  if (dist == 0 || dist <= maxDelta) return target;
  return current + diff * (maxDelta / dist);
}

// A negative limit is treated as zero rather than flipping the vector.
Vec2 Vec2::ClampLength(Vec2 v, float maxLength) {
  if (maxLength <= 0) return {};
  float sq = v.SqrLength();
  if (sq <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sq));
}

float Vec3::Angle(Vec3 from, Vec3 to) {
  if (from.SqrLength() == 0 || to.SqrLength() == 0) return 0;
  double cx = double(from.y) * to.z - double(from.z) * to.y;
  double cy = double(from.z) * to.x - double(from.x) * to.z;
  double cz = double(from.x) * to.y - double(from.y) * to.x;
  double dot = double(from.x) * to.x + double(from.y) * to.y + double(from.z) * to.z;
  return static_cast<float>(AngleBetween(Length3(cx, cy, cz), dot));
}

// The unsigned angle between the vectors, negative when they turn clockwise about `axis`. The vectors
// are not projected onto the plane of `axis`: for vectors in that plane this is the plain signed angle.
float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float angle = Angle(from, to);
  if (angle >= 180.0f) return 180.0f;
  return Vec3::Dot(axis, Vec3::Cross(from, to)) < 0 ? -angle : angle;
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 diff = target - current;
  float dist = diff.Length();
  if (dist == 0 || dist <= maxDelta) return target;
  return current + diff * (maxDelta / dist);
}

Vec3 Vec3::ClampLength(Vec3 v, float maxLength) {
  if (maxLength <= 0) return {};
  float sq = v.SqrLength();
  if (sq <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sq));
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n.SqrLength() == 0) return {};
  double half = degrees * kDeg2RadD * 0.5;
  float s = static_cast<float>(mathf::Sin(half));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(mathf::Cos(half))};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrLength() == 0 || b.SqrLength() == 0) return {};
  float dot = Vec3::Dot(a, b);
  if (dot < -0.999999f) {
    // Opposite vectors: any axis perpendicular to `from` gives a half turn.
    Vec3 axis = Vec3::Cross({1, 0, 0}, a);
    if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross({0, 1, 0}, a);
    axis = axis.Normalized();
    return {axis.x, axis.y, axis.z, 0};
  }
  Vec3 c = Vec3::Cross(a, b);
  return Quat{c.x, c.y, c.z, 1 + dot}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = mathf::Clamp01(t);
  float dot = Dot(a, b);
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1 - t, wb = t;
  // Nearly equal rotations: the sine below would divide by almost zero, and a linear blend is exact enough.
  if (dot < 0.9995f) {
    double theta = mathf::Acos(double(dot));
    double s = mathf::Sin(theta);
    wa = static_cast<float>(mathf::Sin((1 - t) * theta) / s);
    wb = static_cast<float>(mathf::Sin(t * theta) / s);
  }
  return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
      .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  Quat r = a.Inverse() * b;
  double v = Length3(r.x, r.y, r.z);
  return static_cast<float>(2.0 * mathf::Atan2(v, std::fabs(double(r.w))) * kRad2DegD);
}

Quat Quat::Normalized() const {
  double l = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (l < kNormalizeEpsilon) return {};
  return {static_cast<float>(x / l), static_cast<float>(y / l), static_cast<float>(z / l),
          static_cast<float>(w / l)};
}

// Reads the angles off the rotation matrix R = Ry * Rx * Rz.
Vec3 Quat::EulerAngles() const {
  double qx = x, qy = y, qz = z, qw = w;
  double m02 = 2 * (qx * qz + qw * qy), m12 = 2 * (qy * qz - qw * qx), m22 = 1 - 2 * (qx * qx + qy * qy);
  double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
  double cosX = std::sqrt(m10 * m10 + m11 * m11);
  double ex = mathf::Atan2(-m12, cosX), ey, ez;
  if (cosX > 1e-6) {
    ey = mathf::Atan2(m02, m22);
    ez = mathf::Atan2(m10, m11);
  } else {
    // Looking straight up or down, y and z turn about the same axis; all of it goes to y.
    double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
    ey = mathf::Atan2(-m20, m00);
    ez = 0;
  }
  return {mathf::Repeat360(static_cast<float>(ex * kRad2DegD)),
          mathf::Repeat360(static_cast<float>(ey * kRad2DegD)),
          mathf::Repeat360(static_cast<float>(ez * kRad2DegD))};
}

namespace mathf {

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float current, float target) {
  float d = Repeat360(static_cast<float>(double(target) - double(current)));
  // Both operands lie within a factor of two, so this subtraction is exact and cannot reach -180.
  return d > 180.0f ? d - 360.0f : d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// Written with floor rather than std::nearbyint so the result does not depend on the thread's rounding
// mode, which a platform library may have changed.
float Round(float v) {
  if (!(std::fabs(v) < 8388608.0f)) return v;  // 2^23 and above (and NaN) hold no fraction
  float lo = std::floor(v);
  float frac = v - lo;  // exact whenever it is close to one half, the only case that needs care
  if (frac < 0.5f) return lo;
  if (frac > 0.5f) return lo + 1;
  return std::fmod(lo, 2.0f) == 0 ? lo : lo + 1;
}

// Saturates at the int range; NaN gives 0. Converting an out-of-range float would be undefined.
int RoundToInt(float v) {
  float r = Round(v);
  if (std::isnan(r)) return 0;
  if (r >= 2147483648.0f) return INT_MAX;
  if (r < -2147483648.0f) return INT_MIN;
  return static_cast<int>(r);
}

float Repeat360(float degrees) {
  double r = std::fmod(double(degrees), 360.0);
  if (r < 0) r += 360.0;
  float f = static_cast<float>(r);
  // A tiny negative input rounds up to 360 after the shift.
  return f >= 360.0f ? 0.0f : f;
}

float PingPong(float t, float length) {
  if (!(length > 0)) return 0;
  double period = 2.0 * length;
  double r = std::fmod(double(t), period);
  if (r < 0) r += period;
  return static_cast<float>(length - std::fabs(r - length));
}

}  // namespace mathf
}  // namespace host
