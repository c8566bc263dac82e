// Hull building and the closedness count. Vertices are welded by exact
// position when counting edges: meshes duplicate vertices along uv and
// normal seams, and those copies sit at bit-identical positions.
#include "platform/geometry/mesh_hull.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace engine::geometry {
namespace {

struct PosKey {
  uint32_t x, y, z;
  bool operator==(const PosKey&) const = default;
};
// The products wrap in 32 bits, which is harmless: colliding hashes only cost time, since PosKey
// equality still compares all three words.
struct PosKeyHash {
  size_t operator()(const PosKey& k) const { return (k.x * 73856093u) ^ (k.y * 19349663u) ^ (k.z * 83492791u); }
};

PosKey KeyOf(Vec3 p) {
  // +0 and -0 weld together.
  if (p.x == 0) p.x = 0;
  // The test holds for -0 too, so the assignment clears a sign bit that would otherwise make the
  // copied bits differ.
  if (p.y == 0) p.y = 0;
  if (p.z == 0) p.z = 0;
  PosKey k;
  std::memcpy(&k.x, &p.x, 4);
  std::memcpy(&k.y, &p.y, 4);
  std::memcpy(&k.z, &p.z, 4);
  return k;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Ids are dense and follow first appearance: positions A, B, A, C give 0, 1, 0, 2. For a known key
// emplace returns the stored id and ignores the new one. Ids therefore stay below
// positions.size(), which lets Classify use them as indices.
std::vector<uint32_t> WeldByPosition(const std::vector<Vec3>& positions) {
  std::unordered_map<PosKey, uint32_t, PosKeyHash> ids;
  ids.reserve(positions.size());
  std::vector<uint32_t> weld(positions.size());
  for (size_t i = 0; i < positions.size(); ++i)
    weld[i] = ids.emplace(KeyOf(positions[i]), static_cast<uint32_t>(ids.size())).first->second;
  return weld;
}

// An edge a->b is matched by b->a from a neighbour wound the same way. A lone triangle gives 3,
// and two triangles sharing one edge give 4. Indices must already be in range, as nothing is
// checked here.
int CountOpenEdges(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices) {
  const std::vector<uint32_t> weld = WeldByPosition(positions);
  std::unordered_map<uint64_t, int> edges;  // directed edge -> count
  auto key = [](uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; };
  for (size_t t = 0; t + 2 < indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) ++edges[key(weld[indices[t + e]], weld[indices[t + (e + 1) % 3]])];
  int open = 0;
  for (const auto& [k, n] : edges) {
    auto back = edges.find(key(uint32_t(k & 0xffffffffu), uint32_t(k >> 32)));
    int m = back == edges.end() ? 0 : back->second;
    // Only the surplus counts, so a pair is never counted from both directions: three a->b against
    // one b->a add 2. An edge whose ends weld together is its own opposite and adds nothing.
    if (n > m) open += n - m;
  }
  return open;
}

// Validation runs first because the code below indexes positions without checks. A failed mesh
// returns with its kind and the invalid flag set, but no vertices or triangles.
Hull Hull::FromMesh(const MeshData& mesh, HullKind kind) {
  Hull h;
  h.kind = kind;
  const size_t n = mesh.positions.size();
  bool valid = mesh.indices.size() % 3 == 0;
  for (size_t i = 0; valid && i < n; ++i) valid = Finite(mesh.positions[i]);
  for (size_t i = 0; valid && i < mesh.indices.size(); ++i) valid = mesh.indices[i] < n;
  if (!valid) {
    h.report.invalid = true;
    return h;
  }
  std::vector<Vec3> normals = mesh.normals;
  // A wrong count discards all given normals. They are recomputed on a temporary because the input
  // mesh is const.
  if (normals.size() != n) {
    MeshData tmp;
    tmp.positions = mesh.positions;
    tmp.indices = mesh.indices;
    tmp.RecalculateNormals();
    normals = std::move(tmp.normals);
  }
  h.vertices.resize(n);
  for (size_t i = 0; i < n; ++i) {
    HullVertex& v = h.vertices[i];
    v.position = mesh.positions[i];
    // A bad normal is replaced instead of making the mesh invalid, unlike a bad position.
    v.normal = Finite(normals[i]) ? normals[i] : Vec3(0, 1, 0);
    if (mesh.uvs.size() == n) v.uv = mesh.uvs[i];
    if (mesh.colors.size() == n) v.color = mesh.colors[i];
  }
  // Degenerate: area below a tiny fraction of the mesh's size squared.
  const Bounds b = mesh.ComputeBounds();
  const float scale = glm::length(b.size());
  // dot(cr, cr) is four times the squared area, hence the fourth power and the factor 4. The area
  // limit is scale squared times 1e-12, so a scale of 10 drops areas up to 1e-10. The test uses <=
  // so that zero area is dropped even when the limit is 0.
  const float min_area2 = std::pow(scale * 1e-6f, 4.0f) * 4.0f;
  h.indices.reserve(mesh.indices.size());
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    uint32_t a = mesh.indices[t], c1 = mesh.indices[t + 1], c2 = mesh.indices[t + 2];
    Vec3 cr = glm::cross(mesh.positions[c1] - mesh.positions[a], mesh.positions[c2] - mesh.positions[a]);
    if (a == c1 || c1 == c2 || a == c2 || glm::dot(cr, cr) <= min_area2) {
      ++h.report.degenerate_dropped;
      continue;
    }
    h.indices.insert(h.indices.end(), {a, c1, c2});
  }
  std::vector<Vec3> positions(n);
  for (size_t i = 0; i < n; ++i) positions[i] = h.vertices[i].position;
  // Counted after the drops, so it describes the triangles kept. SplitHull checks its filled
  // pieces for closure only when this is 0.
  h.report.open_edges = CountOpenEdges(positions, h.indices);
  return h;
}

Bounds Hull::ComputeBounds() const {
  if (indices.empty()) return {};
  // lowest() is needed because min() is the smallest positive float, which would be wrong for
  // hulls with only negative coordinates.
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (uint32_t i : indices) {
    lo = glm::min(lo, vertices[i].position);
    hi = glm::max(hi, vertices[i].position);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

float Hull::Volume() const {
  if (indices.empty()) return 0;
  const Vec3 o = ComputeBounds().center;  // keeps the sum well conditioned far from the origin
  double v = 0;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    Vec3 a = vertices[indices[t]].position - o, b = vertices[indices[t + 1]].position - o,
         c = vertices[indices[t + 2]].position - o;
    // Each term is six times the signed volume of the tetrahedron from o to the triangle. A cube
    // of side 2 has 12 terms of size 4, so 48 / 6 = 8. For an open hull the sum depends on the
    // choice of o.
    v += glm::dot(a, glm::cross(b, c));
  }
  return static_cast<float>(std::abs(v) / 6.0);
}

MeshPtr Hull::ToMesh(std::string name) const {
  auto m = std::make_shared<MeshData>();
  m->name = std::move(name);
  if (kind == HullKind::kFaceted) {
    m->positions.reserve(indices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const HullVertex* v[3] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
      Vec3 n = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
      float len = glm::length(n);
      n = len > 0 ? n / len : Vec3(0, 1, 0);
      for (const HullVertex* x : v) {
        m->indices.push_back(static_cast<uint32_t>(m->positions.size()));
        m->positions.push_back(x->position);
        m->normals.push_back(n);
        m->uvs.push_back(x->uv);
        m->colors.push_back(x->color);
      }
    }
  } else {
    // Only the vertices triangles use, renumbered in first-use order.
    std::vector<uint32_t> remap(vertices.size(), UINT32_MAX);
    m->indices.reserve(indices.size());
    for (uint32_t i : indices) {
      // UINT32_MAX marks a vertex not yet copied. Indices 5, 2, 5 become 0, 1, 0, with two
      // vertices written.
      if (remap[i] == UINT32_MAX) {
        remap[i] = static_cast<uint32_t>(m->positions.size());
        m->positions.push_back(vertices[i].position);
        m->normals.push_back(vertices[i].normal);
        m->uvs.push_back(vertices[i].uv);
        m->colors.push_back(vertices[i].color);
      }
      m->indices.push_back(remap[i]);
    }
  }
  m->Touch();
  return m;
}

}  // namespace engine::geometry
