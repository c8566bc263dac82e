// Cutting a hull by a plane into the part in front of the plane (the side
// its normal points to) and the part behind it, with the cut closed by a cap.
//
// Rules that make every result well formed:
// - vertices within a small distance of the plane count as lying on it, so a
//   plane through a vertex or an edge makes no sliver triangles;
// - a side whose volume is a negligible fraction of the whole (a sliver) is
//   dropped and reported, the other side keeps everything;
// - a plane that misses the hull gives one side the whole hull;
// - open meshes are cut, only the closed loops of the cut are capped, and the
//   open ones are reported.
#pragma once

#include "platform/geometry/mesh_hull.hpp"

namespace engine::geometry {

/// Look of the faces that close a cut: texture coordinates are the cut point
/// projected onto the plane, times `uv_scale`, plus `uv_offset`; every cap
/// vertex takes `color` (the inside of a soap, the white of a ceramic).
struct CapStyle {
  Vec2 uv_scale{1, 1};
  Vec2 uv_offset{0, 0};
  Color color{1, 1, 1, 1};
};

enum class SplitStatus {
  kCut,        // both sides have geometry
  kMissed,     // the plane leaves the hull whole on one side
  kSliver,     // one side was too thin to keep and was dropped
  kEmpty,      // the hull had nothing to cut
};

struct SplitResult {
  Hull front;  // where dot(normal, x) + distance > 0
  Hull back;
  SplitStatus status = SplitStatus::kEmpty;
  int cap_loops = 0;   // closed loops of the cut that were capped
  int open_loops = 0;  // cut chains left open (the hull was not closed); not capped
  bool cap_failed = false;  // a cap could not be made cleanly (a self-touching cut); the gap is in report.open_edges
};

/// Cuts `hull` by the plane through `point` with unit `normal` (both in the hull's space).
/// With `fill_cut` each side's cut is closed by a cap facing away from it.
SplitResult SplitHull(const Hull& hull, Vec3 point, Vec3 normal, bool fill_cut = true, const CapStyle& cap = {});

}  // namespace engine::geometry
