// ShapeWriter: writes a pop component's shown vertex positions into its mesh
// and recomputes smooth normals. Procedural meshes repeat vertices along uv
// seams and at poles; plain per-vertex normals would then show a crease along
// the seam and a star at the apex. The writer welds vertices that share a rest
// position and face the same way (rest normals less than 90 degrees apart), so
// every copy of a point gets the same normal, while the two skins of a
// double-sided dome (same positions, opposite normals) stay apart. The welds
// are found once, from the rest mesh; a write costs one pass over the triangles.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/mesh_data.hpp"

#include <cstdint>
#include <vector>

namespace pop_effect {

class ShapeWriter {
 public:
  ShapeWriter() = default;
  /// Finds the welds of `rest` (positions and normals at rest; normals recomputed first when missing).
  explicit ShapeWriter(const engine::MeshData& rest);

  /// Copies `shown` into mesh.positions (sizes must match, else nothing is written), recomputes the
  /// welded normals and bumps the mesh version so renderers upload it.
  void Write(engine::MeshData& mesh, const std::vector<engine::Vec3>& shown) const;

  /// Number of distinct welded points (tests).
  size_t group_count() const { return groups_; }

 private:
  std::vector<uint32_t> canon_;  // per vertex: the first vertex of its weld group
  size_t groups_ = 0;
};

}  // namespace pop_effect
