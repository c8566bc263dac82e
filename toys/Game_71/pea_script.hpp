// PeaScript: one pea pod. Its shape follows the press value its controller
// gives every frame (OnEnter): the mesh morphs from the pod at rest towards
// the squeezed pod and the pea slides from its rest pose towards its pushed-
// out pose; the first time a press reaches 0.9 the pea pops (sound and buzz
// as the settings allow). OnReset springs the pod back in 0.15 s and gives
// the pea a new look from textureChange.
#pragma once

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/material_data.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/tween/tween.hpp"
#include "toys/pop_effect/shape_writer.hpp"

#include <vector>

namespace Game_71 {

class PeaScript : public engine::Component {
  PL_COMPONENT(PeaScript)

 public:
  /// The squeezed pod: same vertex count and order as the pod's own mesh.
  engine::MeshPtr _targetMesh;
  /// The pea that slides out of the pod.
  engine::Ref<engine::Transform> _currentPea;
  /// Local position of the pea at rest.
  engine::Vec3 _defaultPos{0};
  /// Local position of the pea when the pod is fully squeezed.
  engine::Vec3 _targetPos{0};
  /// The pea's material; its main texture changes after each release.
  engine::MaterialPtr maTarget;
  /// Pea looks to choose from.
  std::vector<engine::TexturePtr> textureChange;

  /// Takes the renderer and its own mesh copy, reads the rest shape and the squeezed one.
  void Awake() override;
  /// Writes the shown shape into the mesh while the pod is driven.
  void LateUpdate() override;

  /// One press step at `value` (0 untouched .. 1 fully squeezed; more acts as 1).
  void OnEnter(float value);
  /// Shapes pod and pea for `value`.
  void EffectMesh(float value);
  /// Starts the 0.15 s spring-back.
  void OnReset();
  /// Sets the colour of the pod's own material.
  void OnChange(engine::Color color);

  bool is_change() const { return isChange; }
  /// The pea popped during the current press.
  bool is_done() const { return isDone; }
  engine::MeshData* mesh_data() const { return mesh.get(); }
  const std::vector<engine::Vec3>& original_vertices() const { return originalVertices; }
  const std::vector<engine::Vec3>& displaced_vertices() const { return displacedVertices; }
  const std::vector<engine::Vec3>& target_vertices() const { return targetVertices; }

 private:
  void WriteShape();

  engine::MeshPtr mesh;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  bool IsInteractive = false;
  engine::Ref<engine::MeshRenderer> meshFilter;  // the renderer carries the mesh in this engine
  bool isChange = false;
  bool isDone = false;
  std::vector<engine::Vec3> originalVertices;
  std::vector<engine::Vec3> displacedVertices;
  std::vector<engine::Vec3> targetVertices;
  pop_effect::ShapeWriter writer_;
  engine::TweenHandle release_;

  PL_FIELDS(_targetMesh, mesh, _meshRenderer, IsInteractive, meshFilter, isChange, isDone, _currentPea, _defaultPos,
            _targetPos, maTarget, textureChange, originalVertices, displacedVertices, targetVertices)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_71
