#include "platform/render/mesh_data.hpp"

#include <limits>

namespace engine {

void MeshData::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Clockwise triangles face the viewer; with +z forward, cross(b-a, c-a)
    // then points out of the front face.
    Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
  }
  Touch();
}

Bounds MeshData::ComputeBounds() const {
  if (positions.empty()) return {};
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const auto& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
