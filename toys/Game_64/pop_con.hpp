// PopCon: one bubble of the rotating pop fidget. It keeps its mesh's vertex
// positions at rest, popped and shown; a pop attempt (OnEnter) passes the
// side test against the controller's camera, flips the pop state, clicks and
// buzzes as the settings allow, and tweens the shown shape over 0.25 s.
// Every vertex is mirrored about the plane z = numberMin; isDone marks a
// completed change for the controller's turn-over rule.
#pragma once

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "toys/pop_effect/shape_writer.hpp"

#include <functional>
#include <vector>

namespace Game_64 {

class PopCon : public engine::Component {
  PL_COMPONENT(PopCon)

 public:
  /// Mirror plane (local z) of the popped shape.
  float numberMin = -0.9f;

  /// Takes the renderer and its own mesh copy, reads the rest shape and builds the popped one.
  void Awake() override;
  /// Writes the shown shape into the mesh while a pop tween runs (after the tween has advanced).
  void LateUpdate() override;

  /// A pop attempt after the controller's ray hit this bubble; `callBack` (may be empty) runs when
  /// the pop tween ends. Refused silently while tweening or from the side that asks for the current state.
  void OnEnter(std::function<void()> callBack);
  /// Starts the 0.25 s pop tween towards the state in IsInteractive.
  void EffectMesh(std::function<void()> callBack);
  /// Sets the colour of this bubble's own material.
  void OnChange(engine::Color color);
  /// Clears isDone.
  void OnReset() { isDone = false; }

  bool is_interactive() const { return IsInteractive; }
  bool is_change() const { return isChange; }
  /// The bubble changed state since the controller last cleared the flag.
  bool is_done() const { return isDone; }
  engine::MeshData* mesh_data() const { return mesh.get(); }
  engine::MeshRenderer* mesh_renderer() const { return _meshRenderer.get(); }

  const std::vector<engine::Vec3>& original_vertices() const { return originalVertices; }
  void set_original_vertices(std::vector<engine::Vec3> v) { originalVertices = std::move(v); }
  const std::vector<engine::Vec3>& displaced_vertices() const { return displacedVertices; }
  void set_displaced_vertices(std::vector<engine::Vec3> v) { displacedVertices = std::move(v); }
  const std::vector<engine::Vec3>& target_vertices() const { return targetVertices; }
  void set_target_vertices(std::vector<engine::Vec3> v) { targetVertices = std::move(v); }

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

  PL_FIELDS(mesh, _meshRenderer, IsInteractive, meshFilter, isChange, isDone, numberMin, originalVertices,
            displacedVertices, targetVertices)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_64
