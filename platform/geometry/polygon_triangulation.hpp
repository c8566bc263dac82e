// Triangulation of plane loops: outlines with holes, nested to any depth, in
// any orientation. Holes are bridged into their outline, then ears are
// clipped. Used to close the cut faces of split meshes.
#pragma once

#include "platform/math/math_types.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace engine::geometry {

/// Triangulates `loops` (each a closed polygon, last point joining the first). Loop
/// nesting decides outlines (even depth) and holes (odd depth). Triangles index the
/// points of all loops numbered one loop after another and turn counter-clockwise.
/// Returns false when a loop could not be clipped cleanly (self-crossing input); the
/// triangles made are still valid indices.
bool TriangulateLoops(const std::vector<std::vector<Vec2>>& loops, std::vector<std::array<uint32_t, 3>>& out);

/// Twice the signed area of a polygon (positive: counter-clockwise).
float SignedArea2(const std::vector<Vec2>& points);

}  // namespace engine::geometry
