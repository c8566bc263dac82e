// DeformerMesh: springs, force falloff and the mesh write.
//
// Sleep: the frame step tracks the largest displacement and speed it sees;
// when both are below kRestDistance / kRestSpeed (world units, far below a
// pixel) it snaps the vertices to rest, writes the rest shape once and skips
// later frames until a force or a new shape arrives. Up to that snap the
// integration is exactly the plain spring step.
#include "toys/mesh_deformer/deformer_mesh.hpp"

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/transform.hpp"
#include "platform/time/time.hpp"
#include "toys/pop_effect/vertex_pop.hpp"

#include <algorithm>
#include <cmath>

namespace Game_20 {

using engine::Vec3;

namespace {

constexpr float kRestDistance = 1e-5f;  // world units
constexpr float kRestSpeed = 1e-4f;     // world units per second

// d / |d|, or zero when |d| is at most 0.00001.
Vec3 UnitOrZero(Vec3 d) {
  const float len = glm::length(d);
  return len > 0.00001f ? d / len : Vec3(0);
}

// Spring step of one vertex: velocity (world units/s) pulled back and damped, then the position moved.
inline void Spring(Vec3& displaced, const Vec3& original, Vec3& velocity, float spring, float damping, float scale,
                   float dt) {
  Vec3 v = velocity;
  const Vec3 displacement = (displaced - original) * scale;
  v -= displacement * spring * dt;
  v *= 1.0f - damping * dt;
  velocity = v;
  displaced += v * (dt / scale);
}

// Push of one vertex away from `local`. d is scaled by k > 0 before taking its unit vector, which
// leaves the direction as it is: d / r.
inline void PushAway(const Vec3& displaced, Vec3& velocity, Vec3 local, float force, float value_change, float scale,
                     float dt) {
  const Vec3 d = (displaced - local) * scale;
  const float r2 = glm::dot(d, d);
  const float r = std::sqrt(r2);
  const float k = r < 0.5f ? value_change / 1.25f : (r + 1.0f) * value_change;
  if (k * r <= 0.00001f) return;  // the vertex sits on the force point: no direction
  const float attenuated = force / (1.0f + k * k * r2);
  velocity += d * (attenuated * dt / r);
}

}  // namespace

void DeformerMesh::Start() {
  deformingMesh = pop_effect::TakeOwnMesh(GetComponent<engine::MeshRenderer>());
  if (!deformingMesh) {
    engine::Log::Warning("DeformerMesh: " + game_object()->name() + " has no mesh to deform.");
    return;
  }
  originalVertices = deformingMesh->positions;
  displacedVertices.resize(originalVertices.size());
  for (size_t i = 0; i < originalVertices.size(); ++i) displacedVertices[i] = originalVertices[i];
  uniformScale = transform()->local_scale().x;
  // A zero scale would divide by zero in the spring step; such an object is invisible anyway.
  if (std::abs(uniformScale) < 1e-6f) uniformScale = 1.0f;
  vertexVelocities.assign(originalVertices.size(), Vec3(0));
  writer_ = pop_effect::ShapeWriter(*deformingMesh);
  m_isStart = true;
  resting_ = false;
}

void DeformerMesh::OnEnable() { resting_ = false; }

void DeformerMesh::OnDisable() {
  if (!m_isStart) return;
  for (size_t i = 0; i < displacedVertices.size(); ++i) {
    displacedVertices[i] = originalVertices[i];
    vertexVelocities[i] = Vec3(0);
  }
  resting_ = false;
}

void DeformerMesh::Update() {
  if (!m_isStart || resting_) return;
  const int n = static_cast<int>(displacedVertices.size());
  float max_disp2 = 0, max_speed2 = 0;
  const float dt = engine::Time::DeltaTime();
  for (int i = 0; i < n; ++i) {
    Spring(displacedVertices[i], originalVertices[i], vertexVelocities[i], springForce, damping, uniformScale, dt);
    const Vec3 d = (displacedVertices[i] - originalVertices[i]) * uniformScale;
    max_disp2 = std::max(max_disp2, glm::dot(d, d));
    max_speed2 = std::max(max_speed2, glm::dot(vertexVelocities[i], vertexVelocities[i]));
  }
  if (max_disp2 < kRestDistance * kRestDistance && max_speed2 < kRestSpeed * kRestSpeed) {
    std::copy(originalVertices.begin(), originalVertices.end(), displacedVertices.begin());
    std::fill(vertexVelocities.begin(), vertexVelocities.end(), Vec3(0));
    resting_ = true;
  }
  WriteMesh();
}

void DeformerMesh::WriteMesh() {
  if (deformingMesh) writer_.Write(*deformingMesh, displacedVertices);
}

void DeformerMesh::UpdateVertex(int i) {
  Spring(displacedVertices[i], originalVertices[i], vertexVelocities[i], springForce, damping, uniformScale,
         engine::Time::DeltaTime());
}

void DeformerMesh::AddDeformingForce(Vec3 point, float force) {
  if (!m_isStart) return;
  const Vec3 local = transform()->InverseTransformPoint(point);
  const int n = static_cast<int>(displacedVertices.size());
  const float dt = engine::Time::DeltaTime();
  for (int i = 0; i < n; ++i)
    PushAway(displacedVertices[i], vertexVelocities[i], local, force, valueChange, uniformScale, dt);
  resting_ = false;
}

void DeformerMesh::AddDeformingForce(Vec3 point, float force, Vec3 direction) {
  if (!m_isStart) return;
  const Vec3 local = transform()->InverseTransformPoint(point);
  const int n = static_cast<int>(displacedVertices.size());
  for (int i = 0; i < n; ++i) AddForceToVertex(i, local, force, direction);
  resting_ = false;
}

void DeformerMesh::AddForceToVertex(int i, Vec3 localPoint, float force) {
  PushAway(displacedVertices[i], vertexVelocities[i], localPoint, force, valueChange, uniformScale,
           engine::Time::DeltaTime());
}

void DeformerMesh::AddForceToVertex(int i, Vec3 localPoint, float force, Vec3 direction) {
  const Vec3 d = (displacedVertices[i] - localPoint) * uniformScale;
  const float a = engine::Time::DeltaTime() * force / (1.0f + 3.0f * glm::dot(d, d));
  const Vec3 push(direction.x * 5.0f, -std::abs(direction.y), 0.0f);
  vertexVelocities[i] += UnitOrZero(d) * a + push * a;
}

void DeformerMesh::Func_Change_Normal(int number, engine::Transform* trans) {
  if (!deformingMesh || !trans) return;
  deformingMesh->RecalculateNormals();
  if (number < 0 || number >= static_cast<int>(deformingMesh->normals.size())) return;
  const Vec3 n = deformingMesh->normals[number];
  trans->SetEulerAngles(glm::reflect(trans->right(), n));
}

void DeformerMesh::set_original_vertices(std::vector<Vec3> v) {
  originalVertices = std::move(v);
  resting_ = false;
}

void DeformerMesh::set_displaced_vertices(std::vector<Vec3> v) {
  displacedVertices = std::move(v);
  resting_ = false;
}

}  // namespace Game_20
