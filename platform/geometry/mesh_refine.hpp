// Refining a mesh so that it can bend: every edge longer than a length is
// split at its middle, pass after pass. The decision is made per edge (by its
// two positions), so the triangles on both sides of an edge, and copies of an
// edge along a uv seam, split it alike and no cracks open.
#pragma once

#include "platform/render/mesh_data.hpp"

namespace engine::geometry {

/// Splits edges longer than `max_edge` until none is or `max_passes` passes ran; bumps version.
/// Returns the number of passes that split something.
int SplitLongEdges(MeshData& mesh, float max_edge, int max_passes = 6);

}  // namespace engine::geometry
