/*
 * Turns a 2D collider into Box2D terms: a flat pose, and a list of shapes the caller owns. A Box2D
 * transform has no scale, so scale is multiplied into radii, half sizes and vertices, and a shape
 * fits only the scale it was built with. Geometry too small to use yields fewer shapes or none,
 * not an error. No state is kept between calls.
 */
#include "host/detail/physics2d_shapes.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "host/object.h"
#include "host/polygon2d.h"

namespace host::detail {

namespace {

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}

Vec2 Scaled(Vec2 v, Vec2 s) {
  return {v.x * s.x, v.y * s.y};
}

// Box2D asserts on pieces it cannot make a hull of; such slivers are left out of the shape instead.
bool UsablePiece(const std::vector<Vec2>& piece) {
  if (piece.size() < 3 || piece.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    // The modulo brings in the closing edge, from the last point back to the first.
    if ((piece[(i + 1) % piece.size()] - piece[i]).Length() <= b2_linearSlop) return false;
  }
  // Either winding passes; the limit is on twice the area.
  return std::fabs(polygon2d::TwiceSignedArea(piece)) > 1e-5f;
}

// Chains refuse consecutive points closer than the slop.
std::vector<b2Vec2> ChainPoints(const std::vector<Vec2>& points, Vec2 offset, Vec2 scale, bool loop) {
  std::vector<b2Vec2> out;
  // Twice the slop, squared to compare with squared distances.
  const float minSq = 4 * b2_linearSlop * b2_linearSlop;
  for (Vec2 p : points) {
    const b2Vec2 v = ToB2(Scaled(p + offset, scale));
    // Measured from the last point kept, not the last one read: with a slop of 0.005, x = 0,
    // 0.006, 0.012 keeps 0 and 0.012.
    if (out.empty() || b2DistanceSquared(out.back(), v) > minSq) out.push_back(v);
  }
  if (loop) {
    // CreateLoop adds the closing edge itself, so an end point on top of the first must go.
    while (out.size() > 1 && b2DistanceSquared(out.back(), out.front()) <= minSq)
      out.pop_back();
  }
  return out;
}

}  // namespace

Pose PoseOf(const Collider2D& c) {
  const WorldFrame f = c.GetObject().GetWorldFrame();
  // The turn is read off where the x axis lands: a quarter turn about z gives (0, 1, 0), so
  // Atan2(1, 0), or pi/2.
  const Vec3 right = f.rotation * Vec3{1, 0, 0};
  return {f.position.xy(), mathf::Atan2(right.y, right.x), {f.scale.x, f.scale.y}};
}

// The collider's shapes in its body frame (position and turn applied by the transform), with the scale
// baked in. Polygons and chains lose Box2D's skin radius: overlap is tested on the exact outline.
std::vector<std::unique_ptr<b2Shape>> BuildShapes(const Collider2D& c, Vec2 scale) {
  std::vector<std::unique_ptr<b2Shape>> out;
  const Vec2 offset = c.Offset();
  // Sizes take the absolute scale, offsets the signed one: at scale (-2, 1), a unit box offset by
  // (1, 0) is centred at x = -2 with half sizes 1 and 0.5.
  const Vec2 absScale{std::fabs(scale.x), std::fabs(scale.y)};
  switch (c.GetKind()) {
    case Collider2D::Kind::Circle: {
      auto shape = std::make_unique<b2CircleShape>();
      // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, 3)
      // gives 1.5.
      shape->m_radius = static_cast<const CircleCollider2D&>(c).Radius() * std::max(absScale.x, absScale.y);
      shape->m_p = ToB2(Scaled(offset, scale));
      if (shape->m_radius > 0) out.push_back(std::move(shape));
      break;
    }
    case Collider2D::Kind::Box: {
      const Vec2 half = Scaled(static_cast<const BoxCollider2D&>(c).Size(), absScale) * 0.5f;
      if (half.x <= 0 || half.y <= 0) break;
      auto shape = std::make_unique<b2PolygonShape>();
      shape->SetAsBox(half.x, half.y, ToB2(Scaled(offset, scale)), 0);
      shape->m_radius = 0;
      out.push_back(std::move(shape));
      break;
    }
    case Collider2D::Kind::Polygon: {
      std::vector<Vec2> points;
      for (Vec2 p : static_cast<const PolygonCollider2D&>(c).Points())
        points.push_back(Scaled(p + offset, scale));
      std::vector<std::vector<Vec2>> pieces;
      // Convex outlines with too many vertices are triangulated too.
      if (polygon2d::IsConvex(points) && points.size() <= static_cast<std::size_t>(b2_maxPolygonVertices))
        pieces.push_back(points);
      else
        pieces = polygon2d::Triangulate(points);
      for (const auto& piece : pieces) {
        if (!UsablePiece(piece)) continue;
        std::vector<b2Vec2> v;
        for (Vec2 p : piece)
          v.push_back(ToB2(p));
        auto shape = std::make_unique<b2PolygonShape>();
        shape->Set(v.data(), static_cast<int32>(v.size()));
        shape->m_radius = 0;
        out.push_back(std::move(shape));
      }
      break;
    }
    case Collider2D::Kind::Chain: {
      const auto& edge = static_cast<const EdgeCollider2D&>(c);
      const std::vector<b2Vec2> v = ChainPoints(edge.Points(), offset, scale, edge.IsLoop());
      auto shape = std::make_unique<b2ChainShape>();
      // A loop thinned to two points becomes an open chain; below two, no shape is added.
      if (edge.IsLoop() && v.size() >= 3)
        shape->CreateLoop(v.data(), static_cast<int32>(v.size()));
      else if (v.size() >= 2)
        shape->CreateChain(v.data(), static_cast<int32>(v.size()), v.front(), v.back());
      else
        break;
      shape->m_radius = 0;
      out.push_back(std::move(shape));
      break;
    }
  }
  return out;
}

}  // namespace host::detail
