// ShatterToolASMR: the shatter driver with slice-follow mode. The first piece
// of a cut leaves its parent and bends its vertices above the moving knife
// tip (read from the scene's SliceFollowHost) until the host reports the cut
// finished; then it falls and is destroyed 2 seconds later. A cut that leaves
// at most one piece asks the host to set up a new object.
//
// It also builds the pieces of slices made off the frame thread
// (AsyncSliceable on the same object), with the same rules.
#pragma once

#include "platform/geometry/async_sliceable.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "toys/shatter/shatter_driver.hpp"

namespace shatter {

class ShatterToolASMR final : public ShatterDriver, public engine::geometry::SlicePieceBuilder {
  PL_COMPONENT(ShatterToolASMR)

 public:
  /// Slice-follow mode is active for this piece.
  bool _isSlice = false;
  /// The knife tip slice-follow mode tracks.
  engine::Ref<engine::Transform> _pointSlice;
  /// Slice-follow mode: vertex positions at start, and their bent copies.
  std::vector<engine::Vec3> vertices;
  std::vector<engine::Vec3> displacedVertices;
  /// Slice-follow mode: the piece's own mesh.
  engine::MeshPtr currentMesh;
  /// Slice-follow mode: lowest knife-tip height (world y) seen so far.
  float yPointSlice = 0;
  engine::Ref<engine::Transform> thisTrans;

  /// Builds the hull (unless handed over) and, in slice-follow mode, takes the mesh to bend.
  void Start() override;
  /// Slice-follow mode: bends the vertices above the knife tip; drops the piece when the cut ends.
  void Update() override;

  std::vector<engine::GameObject*> BuildSlicePieces(std::vector<engine::geometry::Hull> hulls) override;

 protected:
  std::vector<engine::GameObject*> BuildPieceObjects(const std::vector<engine::geometry::Hull>& hulls) override;

 private:
  engine::Routine DestroyAfter(float seconds);

  PL_FIELDS(generation, generationLimit, cuts, fillCut, sendPreSplitMessage, sendPostSplitMessage, internalHullType,
            hull, center, _isSlice, _pointSlice, vertices, displacedVertices, currentMesh, yPointSlice, thisTrans)
};

}  // namespace shatter
