// ShapeWriter: welds are found by sorting vertices on their quantised rest
// position, so building is O(n log n) and a write is O(triangles + vertices).
#include "toys/pop_effect/shape_writer.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace pop_effect {

using engine::Vec3;

ShapeWriter::ShapeWriter(const engine::MeshData& rest) {
  const size_t n = rest.positions.size();
  canon_.resize(n);
  std::iota(canon_.begin(), canon_.end(), 0u);
  std::vector<Vec3> normals = rest.normals;
  if (normals.size() != n) {
    engine::MeshData copy = rest;
    copy.RecalculateNormals();
    normals = copy.normals;
  }
  // Quantise to a grid far finer than any vertex spacing the toys use.
  engine::Bounds b = rest.ComputeBounds();
  float extent = std::max({b.extents.x, b.extents.y, b.extents.z, 1e-6f});
  float cell = extent * 1e-5f;
  auto key = [&](uint32_t i) {
    const Vec3& p = rest.positions[i];
    return std::make_tuple(std::llround(p.x / cell), std::llround(p.y / cell), std::llround(p.z / cell));
  };
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t c) { return std::make_pair(key(a), a) < std::make_pair(key(c), c); });
  for (size_t s = 0; s < n;) {
    size_t e = s + 1;
    while (e < n && key(order[e]) == key(order[s])) ++e;
    // Within one position, join each vertex to the first earlier one facing the same way.
    for (size_t i = s; i < e; ++i) {
      uint32_t v = order[i];
      for (size_t j = s; j < i; ++j) {
        uint32_t u = order[j];
        if (canon_[u] == u && glm::dot(normals[u], normals[v]) > 0.0f) {
          canon_[v] = u;
          break;
        }
      }
    }
    s = e;
  }
  groups_ = 0;
  for (uint32_t i = 0; i < n; ++i) groups_ += canon_[i] == i;
}

void ShapeWriter::Write(engine::MeshData& mesh, const std::vector<Vec3>& shown) const {
  const size_t n = mesh.positions.size();
  if (shown.size() != n || canon_.size() != n) return;
  std::copy(shown.begin(), shown.end(), mesh.positions.begin());
  mesh.normals.assign(n, Vec3(0));
  const auto& idx = mesh.indices;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
    Vec3 face = glm::cross(shown[b] - shown[a], shown[c] - shown[a]);  // area weighted
    mesh.normals[canon_[a]] += face;
    mesh.normals[canon_[b]] += face;
    mesh.normals[canon_[c]] += face;
  }
  for (size_t i = 0; i < n; ++i) {
    if (canon_[i] != i) continue;
    Vec3& v = mesh.normals[i];
    float len = glm::length(v);
    v = len > 1e-12f ? v / len : Vec3(0, 0, 1);
  }
  for (size_t i = 0; i < n; ++i)
    if (canon_[i] != i) mesh.normals[i] = mesh.normals[canon_[i]];
  mesh.Touch();
}

}  // namespace pop_effect
