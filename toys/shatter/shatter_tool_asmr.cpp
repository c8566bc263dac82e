/*
 * Carries a piece through slice-follow mode, from the cut to its removal. BuildPieceObjects marks
 * the first piece and hands it the knife tip, Start then stores its rest vertices, and Update
 * bends the mesh from them while the tip sinks. Once the host reports the end, Update clears the
 * mode and leaves the removal to a routine.
 */
#include "toys/shatter/shatter_tool_asmr.hpp"

#include "platform/geometry/piece_builder.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"
#include "toys/shatter/slice_follow_host.hpp"

namespace shatter {

using engine::Vec3;

void ShatterToolASMR::Start() {
  // The flag must be set before Start runs, or the piece has no mesh and no rest vertices to bend.
  if (_isSlice) {
    if (auto* r = GetComponent<engine::MeshRenderer>()) {
      // Update writes into this mesh, so it must not be shared with other renderers.
      r->UniqueMesh();
      currentMesh = r->mesh();
      vertices = currentMesh->positions;
      displacedVertices = vertices;
    }
    if (_pointSlice) yPointSlice = _pointSlice->position().y;
    thisTrans = transform();
  }
  ShatterDriver::Start();
}

void ShatterToolASMR::Update() {
  if (!_isSlice || !_pointSlice) return;
  const float tip = _pointSlice->position().y;
  // An equal height passes, so a knife resting at its lowest point still reaches the finish check
  // below.
  if (yPointSlice < tip) return;  // the knife went back up
  yPointSlice = tip;
  if (currentMesh && thisTrans && currentMesh->positions.size() == vertices.size()) {
    const engine::Mat4& m = thisTrans->local_to_world();
    for (size_t j = 0; j < vertices.size(); ++j) {
      const float world_y = (m * engine::Vec4(vertices[j], 1)).y;
      // The offset is added to the rest height, not to the last bent one, so it does not pile up
      // over frames: a vertex 2 units above the tip rises by 2 * 0.005 = 0.01.
      if (world_y > yPointSlice) displacedVertices[j].y = vertices[j].y + (world_y - yPointSlice) * 0.005f;
    }
    currentMesh->positions = displacedVertices;
    currentMesh->RecalculateNormals();
  }
  SliceFollowHost* host = FindSliceFollowHost();
  if (host && host->IsSliceFinished()) {
    // Clearing both makes later updates return at the top, so the removal routine is started once.
    _pointSlice = nullptr;
    _isSlice = false;
    if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetKinematic(false);
    StartRoutine(DestroyAfter(2.0f));
  }
}

engine::Routine ShatterToolASMR::DestroyAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  engine::Destroy(game_object());
}

std::vector<engine::GameObject*> ShatterToolASMR::BuildPieceObjects(const std::vector<engine::geometry::Hull>& hulls) {
  SliceFollowHost* host = FindSliceFollowHost();
  engine::Transform* source_parent = transform()->parent();
  engine::geometry::PieceOptions options;
  // The first piece stays at the top of the hierarchy; the others keep the source's parent.
  options.parent = [source_parent](size_t i) { return i == 0 ? nullptr : source_parent; };
  options.configure = [&](size_t i, engine::GameObject* piece) {
    auto* driver = piece->GetComponent<ShatterToolASMR>();
    if (!driver) return;
    driver->hull = std::make_shared<engine::geometry::Hull>(hulls[i]);
    if (i == 0) {
      driver->_isSlice = true;
      driver->_pointSlice = host ? host->SlicePoint() : nullptr;
    }
    driver->CalculateCenter();
  };
  std::vector<engine::GameObject*> pieces = engine::geometry::BuildPieces(game_object(), hulls, options);
  if (pieces.size() <= 1 && host) host->OnSetUpAfterTime();
  return pieces;
}

std::vector<engine::GameObject*> ShatterToolASMR::BuildSlicePieces(std::vector<engine::geometry::Hull> hulls) {
  std::vector<engine::GameObject*> pieces = BuildPieceObjects(hulls);
  // The pieces are built from this object, so it is destroyed only after they exist.
  engine::Destroy(game_object());
  return pieces;
}

}  // namespace shatter
