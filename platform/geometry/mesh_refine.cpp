/*
 * Works in passes over the index list, replacing each triangle by one to four according to how
 * many of its edges are too long. Midpoints are appended to the vertex arrays and shared within a
 * pass through a map, while the new triangles collect in a separate list that replaces the indices
 * at the end. The next pass then measures the shortened edges again.
 */
#include "platform/geometry/mesh_refine.hpp"

#include <unordered_map>

namespace engine::geometry {

int SplitLongEdges(MeshData& mesh, float max_edge, int max_passes) {
  // Written as a negation so that NaN is rejected along with zero and negative lengths; the mesh
  // is then left untouched.
  if (!(max_edge > 0)) return 0;
  const float max2 = max_edge * max_edge;
  const size_t n0 = mesh.positions.size();
  // Taken once, before positions grow. An attribute array that does not match the vertex count is
  // left alone.
  const bool has_n = mesh.normals.size() == n0, has_uv = mesh.uvs.size() == n0, has_c = mesh.colors.size() == n0;
  int passes = 0;
  for (int pass = 0; pass < max_passes; ++pass) {
    std::unordered_map<uint64_t, uint32_t> mids;
    auto mid = [&](uint32_t a, uint32_t b) -> uint32_t {
      // Ordering the ends gives both neighbours the same key although they walk the edge in
      // opposite directions.
      const uint64_t key = a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a);
      auto [it, added] = mids.emplace(key, 0u);
      if (!added) return it->second;
      it->second = static_cast<uint32_t>(mesh.positions.size());
      mesh.positions.push_back((mesh.positions[a] + mesh.positions[b]) * 0.5f);
      if (has_n) {
        Vec3 nn = mesh.normals[a] + mesh.normals[b];
        float len = glm::length(nn);
        // Opposite normals cancel to nearly zero, so one end's normal is used instead of dividing
        // by that length.
        mesh.normals.push_back(len > 1e-12f ? nn / len : mesh.normals[a]);
      }
      if (has_uv) mesh.uvs.push_back((mesh.uvs[a] + mesh.uvs[b]) * 0.5f);
      if (has_c) mesh.colors.push_back(Color::Lerp(mesh.colors[a], mesh.colors[b], 0.5f));
      return it->second;
    };
    auto is_long = [&](uint32_t a, uint32_t b) {
      const Vec3 d = mesh.positions[a] - mesh.positions[b];
      return glm::dot(d, d) > max2;
    };
    std::vector<uint32_t> out;
    out.reserve(mesh.indices.size() * 2);
    bool split_any = false;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const uint32_t v[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
      const bool s[3] = {is_long(v[0], v[1]), is_long(v[1], v[2]), is_long(v[2], v[0])};
      const int count = s[0] + s[1] + s[2];
      if (count == 0) {
        out.insert(out.end(), {v[0], v[1], v[2]});
        continue;
      }
      split_any = true;
      if (count == 3) {
        const uint32_t m01 = mid(v[0], v[1]), m12 = mid(v[1], v[2]), m20 = mid(v[2], v[0]);
        out.insert(out.end(), {v[0], m01, m20, m01, v[1], m12, m20, m12, v[2], m01, m12, m20});
        continue;
      }
      // Rotate so that edge 0 (v0-v1) is split; with two splits, edge 1 (v1-v2) is the other.
      int r = 0;
      if (count == 1) {
        r = s[0] ? 0 : (s[1] ? 1 : 2);
      } else {
        // The unsplit edge must end up as c-a. If only edge 1 is short, r is 2, so a, b, c are v2,
        // v0, v1 and the short edge v1-v2 closes the triangle.
        r = !s[2] ? 0 : (!s[0] ? 1 : 2);
      }
      const uint32_t a = v[r], b = v[(r + 1) % 3], c = v[(r + 2) % 3];
      const uint32_t mab = mid(a, b);
      if (count == 1) {
        out.insert(out.end(), {a, mab, c, mab, b, c});
      } else {
        const uint32_t mbc = mid(b, c);
        out.insert(out.end(), {a, mab, c, mab, b, mbc, mab, mbc, c});
      }
    }
    mesh.indices = std::move(out);
    // The final pass that finds nothing is not counted: an equilateral triangle of side 5 with
    // max_edge 1 goes 2.5, 1.25, 0.625 and returns 3.
    if (!split_any) break;
    ++passes;
  }
  mesh.Touch();
  return passes;
}

}  // namespace engine::geometry
