#pragma once

#include <algorithm>
#include <cmath>

// Vector and angle arithmetic shared by the engine and the game. Headings in the game are measured
// clockwise from +y, but these helpers stay neutral: angles are counter-clockwise about the axis given,
// as in the right-handed x–y plane seen from +z.
namespace host {

inline constexpr float kPi = 3.14159265358979323846f;
// Worked out in double and rounded once: through the float kPi the second would come out a step low.
inline constexpr float kDeg2Rad = static_cast<float>(3.14159265358979323846 / 180.0);
inline constexpr float kRad2Deg = static_cast<float>(180.0 / 3.14159265358979323846);
// Below this length a vector counts as zero, so normalising it yields zero instead of noise.
inline constexpr float kNormalizeEpsilon = 1e-5f;

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    return l > kNormalizeEpsilon ? *this / l : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Unsigned angle in degrees, 0 when either vector is zero.
  static float Angle(Vec2 from, Vec2 to);
  // Signed angle in degrees from `from` to `to`, counter-clockwise positive, in (-180, 180].
  static float SignedAngle(Vec2 from, Vec2 to);
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
  static Vec2 ClampLength(Vec2 v, float maxLength);
};
constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float l = Length();
    return l > kNormalizeEpsilon ? *this / l : Vec3{};
  }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static float Angle(Vec3 from, Vec3 to);
  // Signed angle in degrees from `from` to `to` about `axis` (right-hand rule), in (-180, 180].
  static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
  static Vec3 ClampLength(Vec3 v, float maxLength);
};
constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}

// Unit quaternion for rotations. Identity by default.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static Quat AngleAxis(float degrees, Vec3 axis);
  // Rotates about z, then x, then y, each counter-clockwise in degrees. Euler(0, 0, deg) is the turn in
  // the x–y plane that most of the 2D game needs.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat FromToRotation(Vec3 from, Vec3 to);
  static Quat Slerp(Quat a, Quat b, float t);
  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(Quat a, Quat b);

  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Inline: the transforms of every object go through it, often many times a frame.
  Vec3 operator*(Vec3 v) const {
    const Vec3 q{x, y, z};
    const Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
  }
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  // Euler angles in degrees, each in [0, 360), applied z, then x, then y.
  Vec3 EulerAngles() const;
  bool operator==(const Quat&) const = default;
};

namespace mathf {

inline float Clamp(float v, float lo, float hi) {
  return std::max(lo, std::min(hi, v));
}
inline int Clamp(int v, int lo, int hi) {
  return std::max(lo, std::min(hi, v));
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
// Where `v` lies between a and b as a fraction in [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference target − current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
int RoundToInt(float v);
float Round(float v);
inline float Sign(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}
// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);
float PingPong(float t, float length);

// The elementary functions for anything that decides the game's course: the same bits on every
// compiler and C library (the platform's libm rounds its last bit its own way). Within a couple of ulps
// of the true value for arguments of the size a game meets; angles are in radians. Everything outside
// the painter uses these instead of the <cmath> ones, and tools/check-layers.sh keeps it so.
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Log(double x);
double Pow(double x, double y);
float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Exp(float x);
float Log(float x);
float Pow(float x, float y);

}  // namespace mathf
}  // namespace host
