#pragma once

#include <span>
#include <vector>

#include "host/math.h"

namespace host::polygon2d {

// Twice the signed area: positive for a counter-clockwise outline.
float TwiceSignedArea(std::span<const Vec2> points);
// Strictly convex (no reflex corner), in either winding.
bool IsConvex(std::span<const Vec2> points);
// Splits a simple outline (either winding, concave allowed) into counter-clockwise triangles by ear
// clipping. Repeated and collinear points are dropped first. A self-crossing outline yields the
// triangles found before clipping got stuck.
std::vector<std::vector<Vec2>> Triangulate(std::span<const Vec2> points);

}  // namespace host::polygon2d
