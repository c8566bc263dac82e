// DeformerMesh: makes its object's mesh a soft, springy body. A force at a
// world point pushes every vertex away from that point, strongest near it;
// each vertex then swings back to its rest position as an independent damped
// spring (no coupling between neighbours). The component sits next to the
// object's MeshRenderer, whose own mesh copy it rewrites (positions and
// welded normals; renderers take fresh bounds from every new version), and a
// collider of the rest shape so touch rays keep finding the object while it
// is dented.
//
// Positions are in the mesh's local units; distances entering the springs are
// world-sized: local × uniformScale (the object's x scale).
//
// Once every vertex has settled within a few micrometres of rest the mesh is
// written at its exact rest shape and the frame step sleeps until the next
// force, so a resting object costs next to nothing.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/scene/component.hpp"
#include "toys/pop_effect/shape_writer.hpp"

#include <vector>

namespace engine {
class Transform;
}

namespace Game_20 {

class DeformerMesh : public engine::Component {
  PL_COMPONENT(DeformerMesh)

 public:
  /// Stiffness of the spring pulling each vertex back to rest (1/s²).
  float springForce = 20.0f;
  /// Velocity damping per second: each frame the velocity is multiplied by 1 - damping × Δt (not clamped).
  float damping = 5.0f;
  /// Scale of the distance term in the force falloff.
  float valueChange = 5.0f;

  /// Takes the renderer's own mesh copy and builds the rest, current and velocity arrays.
  void Start() override;
  /// Integrates every vertex and rewrites the mesh (asleep while everything rests).
  void Update() override;
  /// Wakes the frame step so the first frame after enabling writes the current (rest) shape.
  void OnEnable() override;
  /// Back to rest with zero velocities (once started); the mesh keeps its shape until the next frame.
  void OnDisable() override;

  /// Pushes every vertex away from the world `point` for this frame; `force` is an acceleration (world units/s²)
  /// attenuated with distance. Wakes the frame step.
  void AddDeformingForce(engine::Vec3 point, float force);
  /// The same with a sideways push along `direction` (x scaled by 5, y always downwards, z unused).
  void AddDeformingForce(engine::Vec3 point, float force, engine::Vec3 direction);
  /// Per-vertex step of the first overload; `localPoint` is in local coordinates.
  void AddForceToVertex(int i, engine::Vec3 localPoint, float force);
  /// Per-vertex step of the second overload.
  void AddForceToVertex(int i, engine::Vec3 localPoint, float force, engine::Vec3 direction);
  /// Spring step of vertex `i` over this frame (semi-implicit Euler).
  void UpdateVertex(int i);
  /// Recomputes the normals, reflects `trans`'s right axis about the normal of vertex `number` and stores the
  /// reflected vector's components as `trans`'s Euler angles (degrees).
  void Func_Change_Normal(int number, engine::Transform* trans);

  /// Rest positions (local); setting them replaces the rest shape (same length expected).
  const std::vector<engine::Vec3>& original_vertices() const { return originalVertices; }
  void set_original_vertices(std::vector<engine::Vec3> v);
  /// Current positions (local); setting them wakes the frame step.
  const std::vector<engine::Vec3>& displaced_vertices() const { return displacedVertices; }
  void set_displaced_vertices(std::vector<engine::Vec3> v);
  /// Current velocities (world units per second).
  const std::vector<engine::Vec3>& vertex_velocities() const { return vertexVelocities; }

  engine::MeshData* deforming_mesh() const { return deformingMesh.get(); }
  float uniform_scale() const { return uniformScale; }
  bool is_started() const { return m_isStart; }
  /// Every vertex is at rest and the frame step sleeps.
  bool is_resting() const { return resting_; }

 private:
  void WriteMesh();

  engine::MeshPtr deformingMesh;
  std::vector<engine::Vec3> originalVertices;
  std::vector<engine::Vec3> displacedVertices;
  std::vector<engine::Vec3> vertexVelocities;
  float uniformScale = 0.1f;
  bool m_isStart = false;
  bool resting_ = false;
  pop_effect::ShapeWriter writer_;

  PL_FIELDS(springForce, damping, valueChange, deformingMesh, originalVertices, displacedVertices, vertexVelocities,
            uniformScale, m_isStart, resting_)
};

}  // namespace Game_20
