/*
 * Holds the mesh and material an object is drawn with, copies them when a caller wants its own,
 * and caches the mesh's bounds.
 */
#include "platform/graphics/mesh_renderer.hpp"

#include "platform/scene/game_object.hpp"

#include <limits>

namespace engine {

// Copies of an object share mesh and material, as instantiated templates do.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), RenderRegistered<MeshRenderer>(other), mesh_(other.mesh_), material_(other.material_) {}

MeshData* MeshRenderer::UniqueMesh() {
  if (!mesh_) mesh_ = std::make_shared<MeshData>();
  if (!mesh_unique_) {
    mesh_ = std::make_shared<MeshData>(*mesh_);
    mesh_unique_ = true;
  }
  return mesh_.get();
}

MaterialData* MeshRenderer::material() {
  // SetSharedMaterial clears the flag, so the next call here copies the new material.
  if (!instanced_) {
    material_ = material_ ? std::make_shared<MaterialData>(*material_) : std::make_shared<MaterialData>();
    instanced_ = true;
  }
  return material_.get();
}

// The cache is keyed on the mesh and its version, so vertices edited in place show up here only
// once version changes. The weak pointer does not keep an old mesh alive, and an expired one never
// matches a new mesh at the same address.
const Bounds& MeshRenderer::local_bounds() const {
  if (!mesh_) {
    local_bounds_ = {};
    bounds_mesh_.reset();
  } else if (bounds_mesh_.lock() != mesh_ || bounds_version_ != mesh_->version) {
    local_bounds_ = mesh_->ComputeBounds();
    bounds_mesh_ = mesh_;
    bounds_version_ = mesh_->version;
  }
  return local_bounds_;
}

// Boxes the eight transformed corners, with the bits of i choosing the signs: i = 5 gives +x, -y,
// +z. Under rotation the box may be larger than the mesh: half extents of 0.5 turned 45 degrees
// about y give about 0.707 in x and z.
Bounds MeshRenderer::bounds() const {
  if (!mesh_) return {transform()->position(), Vec3(0)};
  const Bounds& local = local_bounds();
  const Mat4& m = transform()->local_to_world();
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (int i = 0; i < 8; ++i) {
    Vec3 corner = local.center + local.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    Vec3 w = Vec3(m * Vec4(corner, 1));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
