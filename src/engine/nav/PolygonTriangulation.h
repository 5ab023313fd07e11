#pragma once
// Splits the stage's walkable polygons into triangles for rasterisation (ear clipping).
#include <span>
#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace eng::nav {

// Appends index triples into `polygon` to `outTriangles`, each triangle counter-clockwise in the
// plane (x right, y up). The polygon may be either winding, convex or not, and may repeat a point
// consecutively or close on its first point; it must be simple. Returns an empty string on success,
// otherwise why the polygon is unusable ("has fewer than 3 points", "has zero area", ...), and then
// appends nothing.
std::string TriangulatePolygon(std::span<const Vec2> polygon, std::vector<int>& outTriangles);

}  // namespace eng::nav
