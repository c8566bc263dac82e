// MeshRenderer: draws a mesh with a material at its object's transform.
// The material is shared until material() is called, which makes a
// per-object copy (later changes then touch only this object).
#pragma once

#include "platform/graphics/render_registry.hpp"
#include "platform/render/material_data.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/scene/component.hpp"

namespace engine {

class MeshRenderer final : public Component, public RenderRegistered<MeshRenderer> {
  PL_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)), material_(std::move(material)) {}
  MeshRenderer(const MeshRenderer& other);

  /// The mesh drawn (shared with any copy of this object until SetMesh).
  const MeshPtr& mesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
  /// Gives this renderer its own copy of the mesh (for per-object vertex edits) and returns it.
  MeshData* UniqueMesh();
  /// The material shared with other renderers.
  const MaterialPtr& shared_material() const { return material_; }
  void SetSharedMaterial(MaterialPtr material) {
    material_ = std::move(material);
    instanced_ = false;
  }
  /// This renderer's own material, copied from the shared one on first use.
  MaterialData* material();
  /// World-space bounds of the mesh.
  Bounds bounds() const;
  /// The mesh's own bounds, recomputed only when the mesh or its version changed.
  const Bounds& local_bounds() const;

  PL_FIELDS(mesh_, material_)

 private:
  MeshPtr mesh_;
  MaterialPtr material_;
  bool instanced_ = false;
  bool mesh_unique_ = false;
  mutable Bounds local_bounds_;
  mutable std::weak_ptr<const MeshData> bounds_mesh_;  // whose bounds local_bounds_ are
  mutable uint64_t bounds_version_ = 0;
};

}  // namespace engine
