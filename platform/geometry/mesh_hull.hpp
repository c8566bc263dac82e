// Hull: a triangle mesh prepared for plane cuts. Building one validates the
// mesh (finite positions, indices in range), drops degenerate triangles and
// counts open edges, so every later cut works on clean data. Hulls are plain
// values: they may be copied to and split on a worker thread.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/mesh_data.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::geometry {

/// A plane as normal and distance: points x with dot(normal, x) + distance = 0.
struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;
  /// The plane through `point` with unit `normal`.
  static Plane FromPoint(Vec3 normal, Vec3 point) { return {normal, -glm::dot(normal, point)}; }
  /// The plane's point nearest the origin.
  Vec3 Point() const { return normal * -distance; }
  float SignedDistance(Vec3 p) const { return glm::dot(normal, p) + distance; }
};

/// How pieces built from a hull get their normals.
enum class HullKind {
  kSmooth = 0,   // the source normals, interpolated on cuts
  kFaceted = 1,  // one flat normal per triangle (shards of glass and ceramic)
};

struct HullVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  Color color{1, 1, 1, 1};
};

/// What building or cutting a hull found wrong in its input.
struct HullReport {
  bool invalid = false;        // NaN or infinite positions, or indices out of range: the hull is empty
  int degenerate_dropped = 0;  // zero-area triangles left out
  int open_edges = 0;          // edges without a matching opposite edge (the mesh is not closed)
};

class Hull {
 public:
  Hull() = default;
  /// Hull of `mesh` (missing normals are computed, missing uvs and colours take defaults).
  static Hull FromMesh(const MeshData& mesh, HullKind kind = HullKind::kSmooth);

  /// No triangles left.
  bool IsEmpty() const { return indices.empty(); }
  int triangle_count() const { return static_cast<int>(indices.size() / 3); }
  /// Box around the vertices used by triangles.
  Bounds ComputeBounds() const;
  /// Enclosed volume (exact for closed hulls; absolute value of the signed sum otherwise).
  float Volume() const;
  /// Mesh of this hull; faceted hulls get one vertex per triangle corner.
  MeshPtr ToMesh(std::string name = "hull") const;

  HullKind kind = HullKind::kSmooth;
  std::vector<HullVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle, clockwise seen from outside
  HullReport report;
};

/// Weld id of every position: equal ids for bit-identical positions (+0 and -0 alike).
std::vector<uint32_t> WeldByPosition(const std::vector<Vec3>& positions);
/// Directed edges (welded by exact position) left without their opposite edge; 0 for a closed mesh.
int CountOpenEdges(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices);

}  // namespace engine::geometry
