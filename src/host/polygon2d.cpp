#include "host/polygon2d.h"

#include <algorithm>
#include <cmath>

namespace host::polygon2d {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return Vec2::Cross(a - o, b - o);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Inclusive, so a vertex lying on the candidate ear's edge blocks it: clipping there would leave a
  // sliver that crosses the outline.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Drops repeats and points on the line between their neighbours; ear clipping stalls on both.
std::vector<Vec2> Cleaned(std::span<const Vec2> points) {
  std::vector<Vec2> out(points.begin(), points.end());
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      const Vec2 prev = out[(i + out.size() - 1) % out.size()];
      const Vec2 next = out[(i + 1) % out.size()];
      const float scale = std::max((out[i] - prev).SqrLength(), (next - out[i]).SqrLength());
      if ((out[i] - prev).SqrLength() <= 1e-12f || std::fabs(Cross(prev, out[i], next)) <= 1e-7f * scale) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        --i;
      }
    }
  }
  return out;
}

}  // namespace

float TwiceSignedArea(std::span<const Vec2> points) {
  float sum = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    sum += Vec2::Cross(points[i], points[(i + 1) % points.size()]);
  }
  return sum;
}

bool IsConvex(std::span<const Vec2> points) {
  const std::size_t n = points.size();
  if (n < 3) return false;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
    const int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
    if (s == 0) return false;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  // Same turn at every corner also holds for a star that winds twice; the total area rules it out.
  return std::fabs(TwiceSignedArea(points)) > 0;
}

std::vector<std::vector<Vec2>> Triangulate(std::span<const Vec2> points) {
  std::vector<Vec2> ring = Cleaned(points);
  std::vector<std::vector<Vec2>> out;
  if (ring.size() < 3) return out;
  if (TwiceSignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  std::size_t stuck = 0;
  std::size_t i = 0;
  while (ring.size() > 3 && stuck < ring.size()) {
    const std::size_t n = ring.size();
    const Vec2 a = ring[(i + n - 1) % n], b = ring[i % n], c = ring[(i + 1) % n];
    bool ear = Cross(a, b, c) > 0;
    for (std::size_t k = 0; ear && k < n; ++k) {
      const Vec2 p = ring[k];
      if (p == a || p == b || p == c) continue;
      ear = !InTriangle(p, a, b, c);
    }
    if (ear) {
      out.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
      stuck = 0;
    } else {
      ++i;
      ++stuck;
    }
    i %= ring.size();
  }
  if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0) out.push_back(ring);
  return out;
}

}  // namespace host::polygon2d
