#include "toys/Game_66/slice_curl.hpp"

#include "platform/content/mesh_library.hpp"
#include "platform/geometry/mesh_refine.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/game_object.hpp"

namespace Game_66 {

void SliceByKnifePlane(engine::GameObject* target, int id,
                       std::function<void(const engine::geometry::SliceResult&)> on_done) {
  if (!target) return;
  auto* sliceable = target->GetComponent<engine::geometry::AsyncSliceable>();
  if (!sliceable) return;
  sliceable->Slice(engine::geometry::Plane{{1, 0, 0}, 0}, id, std::move(on_done));
}

void BeginCurl(engine::GameObject* slice, int axis, std::vector<engine::MaterialPtr>& materials) {
  materials.clear();
  if (!slice) return;
  for (auto* r : slice->GetComponents<engine::MeshRenderer>()) {
    r->material();  // its own copy, so the curl bends this slice only
    materials.push_back(r->shared_material());
    if (!r->mesh()) continue;
    // The curl bends in the vertex shader: give the flat faces and the cut face the vertices
    // to bend with (a tenth of the slice's height apart). The collider keeps the plain mesh.
    const engine::Bounds bounds = r->mesh()->ComputeBounds();
    engine::MeshPtr refined = engine::content::CopyMesh(*r->mesh());
    engine::geometry::SplitLongEdges(*refined, bounds.size().y * 0.1f);
    r->SetMesh(refined);
    const float centre = bounds.center[axis];
    materials.back()->SetFloat("_PointX", centre);
  }
}

void SetCurl(const std::vector<engine::MaterialPtr>& materials, const char* name, float value) {
  for (const auto& m : materials)
    if (m) m->SetFloat(name, value);
}

}  // namespace Game_66
