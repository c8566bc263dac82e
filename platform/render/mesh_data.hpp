// CPU-side mesh: the vertex arrays a toy reads and writes every frame, and
// the indices of its triangles. Renderers upload it when its version changes.
#pragma once

#include "platform/math/math_types.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Axis-aligned box given by centre and half extents.
struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
};

/// Triangle mesh. Colours default to white and uvs to zero when left empty.
struct MeshData {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Color> colors;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;  // three per triangle, clockwise seen from the front
  uint64_t version = 0;            // bump after editing so renderers re-upload

  /// Marks the vertex data as changed.
  void Touch() { ++version; }
  /// Recomputes smooth normals from the triangles (area weighted); bumps version.
  void RecalculateNormals();
  /// Box around every position.
  Bounds ComputeBounds() const;
};

using MeshPtr = std::shared_ptr<MeshData>;

}  // namespace engine
