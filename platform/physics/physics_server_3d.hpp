// 3D physics server: rigid bodies with shapes, forces, kinematic moves, layer
// filtering, ray and overlap queries, and per-step collision and trigger events,
// all as plain data behind handles. Backed by Bullet (physics_server_3d_bullet.cpp);
// this header uses engine types only.
//
// Index
//   Handles and descriptions   BodyHandle, ShapeDesc, BodyDesc
//   Query and event records    RaycastHit, ShapeRef, ContactPoint, CollisionEvent, TriggerEvent
//   PhysicsServer3D            world, bodies, shapes, motion, queries, events, debug
//
// Units: metres, kilograms, seconds; linear velocity m/s; angular velocity rad/s
// (not degrees) about world axes; rotations are quaternions. Calls with a handle
// that reads absent do nothing and getters return zero values. Nothing here may be
// called from inside Step (the server calls no user code while stepping).
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/physics_types.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// ---------------------------------------------------------------------------
// Handles and descriptions
// ---------------------------------------------------------------------------

/// Generational reference to a 3D body; reads absent (IsValid false) once the body is destroyed.
struct BodyHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: never valid
  /// True when this handle was ever issued (not whether the body still exists).
  explicit operator bool() const { return generation != 0; }
  bool operator==(const BodyHandle&) const = default;
};

enum class ShapeType : uint8_t { Box, Sphere, Capsule, ConvexHull, TriangleMesh };

/// One collision shape of a body, placed at `center`/`rotation` in the body's frame.
struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  Vec3 half_extents{0.5f};          // Box
  float radius = 0.5f;              // Sphere, Capsule
  float height = 2.0f;              // Capsule: full height, caps included (clamped to >= 2 * radius)
  int axis = 1;                     // Capsule: 0 = x, 1 = y, 2 = z (local)
  std::vector<Vec3> points;         // ConvexHull points; TriangleMesh vertex positions
  std::vector<uint32_t> indices;    // TriangleMesh: three per triangle, clockwise = front
  Vec3 center{0};                   // local offset
  Quat rotation{1, 0, 0, 0};        // local rotation
  bool is_trigger = false;          // reports overlaps, no contact response
  bool enabled = true;
  float friction = 0.6f;            // combined with the other shape by averaging
  float restitution = 0.0f;         // combined by averaging
  uint64_t user_data = 0;           // free for the caller (e.g. a collider id)
};
// A TriangleMesh on a dynamic body acts as the convex hull of its points (moving
// concave meshes are not simulated); ray casts hit only the front of mesh triangles.

/// Axis bits for BodyDesc::freeze_rotation / freeze_position (world axes).
inline constexpr uint8_t kFreezeX = 1, kFreezeY = 2, kFreezeZ = 4;

/// Description of a body; every field has a usable default.
struct BodyDesc {
  BodyType type = BodyType::Dynamic;
  float mass = 1.0f;                // dynamic only; spread over the shapes by volume
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 velocity{0};                 // m/s
  Vec3 angular_velocity{0};         // rad/s
  float drag = 0.0f;                // per step v *= 1 / (1 + drag * step)
  float angular_drag = 0.05f;       // same law for angular velocity
  bool use_gravity = true;
  int layer = 0;                    // 0..31
  bool enabled = true;              // disabled bodies are out of the world
  bool continuous = false;          // swept collision against tunnelling
  uint8_t freeze_rotation = 0;      // kFreeze* bits
  uint8_t freeze_position = 0;      // kFreeze* bits
  uint64_t user_data = 0;           // free for the caller (e.g. an object id)
  std::vector<ShapeDesc> shapes;    // initial shapes, indices 0..n-1
};

/// Position and rotation of a body's own frame (not of its centre of mass).
struct BodyPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};

// ---------------------------------------------------------------------------
// Query and event records
// ---------------------------------------------------------------------------

/// One ray hit.
struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};                   // unit, surface normal facing the ray origin
  float distance = 0;               // from the ray origin along the unit direction
  BodyHandle body;
  int shape = -1;                   // index of the shape in its body
  uint64_t user_data = 0;           // the body's user_data
  uint64_t shape_user_data = 0;     // the shape's user_data
};

/// A shape found by an overlap query.
struct ShapeRef {
  BodyHandle body;
  int shape = -1;
  uint64_t user_data = 0;
  uint64_t shape_user_data = 0;
};

/// One contact point of a collision pair.
struct ContactPoint {
  Vec3 point{0};                    // world, midway between the two surfaces
  Vec3 normal{0, 1, 0};             // unit, from b towards a
  float separation = 0;             // negative when penetrating
  float impulse = 0;                // normal impulse applied at this point during the step (N s)
};

/// A collision between two solid shapes, one record per shape pair per step.
/// Begin fires in the first step the pair touches, Stay in each later step while
/// it touches and either body is awake, End once when it stops touching.
struct CollisionEvent {
  ContactPhase phase = ContactPhase::Begin;
  BodyHandle a, b;                  // ordered by body index, stable for the pair's life
  int shape_a = -1, shape_b = -1;
  uint64_t user_a = 0, user_b = 0;  // the bodies' user_data
  std::array<ContactPoint, 4> points{};
  int point_count = 0;              // 0 for End
  Vec3 relative_velocity{0};        // velocity of a minus velocity of b before the step (m/s)
  Vec3 impulse{0};                  // total normal impulse on a during the step (N s), along the normals
  bool removed = false;             // End caused by destroying/disabling a body or shape
};

/// A trigger shape overlapping another shape. Begin = enter, End = exit; Stay each
/// step in between. `removed` marks an exit caused by destroying or disabling.
struct TriggerEvent {
  ContactPhase phase = ContactPhase::Begin;
  BodyHandle trigger_body;
  int trigger_shape = -1;
  uint64_t trigger_user = 0;
  BodyHandle other_body;
  int other_shape = -1;
  uint64_t other_user = 0;
  bool removed = false;
};

// ---------------------------------------------------------------------------
// PhysicsServer3D
// ---------------------------------------------------------------------------

/// The 3D physics world. Create one per scene; destroying it frees every body.
class PhysicsServer3D {
 public:
  PhysicsServer3D();
  ~PhysicsServer3D();
  PhysicsServer3D(const PhysicsServer3D&) = delete;
  PhysicsServer3D& operator=(const PhysicsServer3D&) = delete;

  // --- World ---
  /// Advances the world by one step of `dt` seconds, then collects the step's events.
  void Step(float dt = kPhysicsStep);
  /// World gravity in m/s^2; default (0, -9.81, 0). Wakes every dynamic body.
  void SetGravity(Vec3 gravity);
  /// World gravity in m/s^2.
  Vec3 GetGravity() const;
  /// Sets whether bodies on layers a and b collide (and overlap triggers). Refreshes existing pairs.
  void SetLayerCollision(int a, int b, bool collide);
  /// True when layers a and b collide.
  bool GetLayerCollision(int a, int b) const;

  // --- Bodies ---
  /// Creates a body with the shapes of `desc` (shape indices follow their order).
  BodyHandle CreateBody(const BodyDesc& desc);
  /// Destroys the body; its live pairs end (End events with removed = true next step) and bodies touching it wake.
  void DestroyBody(BodyHandle body);
  /// True while the body exists.
  bool IsValid(BodyHandle body) const;
  /// Enables or disables the body. A disabled body leaves the world: no queries, no events; its pairs end.
  void SetEnabled(BodyHandle body, bool enabled);
  /// True when the body exists and is enabled.
  bool IsEnabled(BodyHandle body) const;
  /// Changes the body type; keeps pose and (for dynamic) velocity; wakes it. A body released from kinematic falls.
  void SetType(BodyHandle body, BodyType type);
  /// The body type (Static for an absent handle).
  BodyType GetType(BodyHandle body) const;
  /// Shorthand: kinematic on, or dynamic when off.
  void SetKinematic(BodyHandle body, bool kinematic);
  /// True for a kinematic body.
  bool IsKinematic(BodyHandle body) const;
  /// Caller data carried into hits and events.
  void SetUserData(BodyHandle body, uint64_t user_data);
  /// The body's user_data.
  uint64_t GetUserData(BodyHandle body) const;
  /// Moves the body to layer 0..31 and refreshes its pairs.
  void SetLayer(BodyHandle body, int layer);
  /// The body's layer.
  int GetLayer(BodyHandle body) const;

  // --- Shapes ---
  /// Adds a shape; returns its index in the body (indices are never reused), or -1 when the body is absent.
  int AddShape(BodyHandle body, const ShapeDesc& shape);
  /// Removes a shape; its pairs end. The index stays unused.
  void RemoveShape(BodyHandle body, int shape);
  /// Replaces a shape's geometry, placement and material. Pairs end if it becomes a trigger, a solid or disabled.
  void SetShape(BodyHandle body, int shape, const ShapeDesc& desc);
  /// Enables or disables one shape; a disabled shape is out of queries and events.
  void SetShapeEnabled(BodyHandle body, int shape, bool enabled);
  /// The shape's current description, or nullptr when absent.
  const ShapeDesc* GetShape(BodyHandle body, int shape) const;
  /// Number of shape indices issued for the body (removed ones included).
  int ShapeSlotCount(BodyHandle body) const;

  // --- Pose and velocity ---
  /// Teleports the body (no sweep, kinematic bodies get no velocity from it); wakes it.
  void SetPose(BodyHandle body, Vec3 position, Quat rotation);
  /// Teleports the position only; wakes it.
  void SetPosition(BodyHandle body, Vec3 position);
  /// Teleports the rotation only; wakes it.
  void SetRotation(BodyHandle body, Quat rotation);
  /// Pose of the body frame (as last set or simulated).
  BodyPose GetPose(BodyHandle body) const;
  /// Position of the body frame.
  Vec3 GetPosition(BodyHandle body) const;
  /// Rotation of the body frame.
  Quat GetRotation(BodyHandle body) const;
  /// Linear velocity of the centre of mass, m/s. Setting it wakes the body (dynamic only).
  void SetVelocity(BodyHandle body, Vec3 velocity);
  /// Linear velocity, m/s (kinematic: the velocity of its last move).
  Vec3 GetVelocity(BodyHandle body) const;
  /// Angular velocity in rad/s about world axes. Setting it wakes the body (dynamic only).
  void SetAngularVelocity(BodyHandle body, Vec3 angular_velocity);
  /// Angular velocity, rad/s about world axes.
  Vec3 GetAngularVelocity(BodyHandle body) const;
  /// Velocity of the body's material at a world point, m/s.
  Vec3 GetPointVelocity(BodyHandle body, Vec3 world_point) const;
  /// Centre of mass in world space.
  Vec3 GetWorldCenterOfMass(BodyHandle body) const;

  // --- Forces (dynamic bodies only; each wakes the body) ---
  /// Applies a force through the centre of mass; see ForceMode.
  void AddForce(BodyHandle body, Vec3 force, ForceMode mode = ForceMode::Force, ForceSpace space = ForceSpace::World);
  /// Applies a torque (N m, or N m s for Impulse, rad/s for VelocityChange, rad/s^2 for Acceleration).
  void AddTorque(BodyHandle body, Vec3 torque, ForceMode mode = ForceMode::Force, ForceSpace space = ForceSpace::World);
  /// Applies a world-space force at a world point, adding the matching torque.
  void AddForceAtPosition(BodyHandle body, Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::Force);

  // --- Kinematic motion ---
  /// Kinematic: the body reaches `position` at the end of the next step, moving with the
  /// matching velocity so contacts push. Dynamic: teleports at the next step. Wakes it.
  void MovePosition(BodyHandle body, Vec3 position);
  /// Rotation counterpart of MovePosition.
  void MoveRotation(BodyHandle body, Quat rotation);

  // --- Properties ---
  /// Whether world gravity acts on the body; wakes it.
  void SetUseGravity(BodyHandle body, bool use_gravity);
  /// Whether world gravity acts on the body.
  bool GetUseGravity(BodyHandle body) const;
  /// Mass in kg (> 0) of a dynamic body; inertia follows. Wakes it.
  void SetMass(BodyHandle body, float mass);
  /// Mass in kg as set (used when the body is dynamic).
  float GetMass(BodyHandle body) const;
  /// Linear drag (see BodyDesc::drag).
  void SetDrag(BodyHandle body, float drag);
  /// Linear drag.
  float GetDrag(BodyHandle body) const;
  /// Angular drag (same law as linear drag).
  void SetAngularDrag(BodyHandle body, float angular_drag);
  /// Angular drag.
  float GetAngularDrag(BodyHandle body) const;
  /// Swept (continuous) collision on or off.
  void SetContinuous(BodyHandle body, bool continuous);
  /// Freezes rotation / translation about or along world axes (kFreeze* bits).
  void SetFreeze(BodyHandle body, uint8_t freeze_rotation, uint8_t freeze_position);

  // --- Sleep ---
  /// Wakes the body (and, through contacts, what rests on it).
  void WakeUp(BodyHandle body);
  /// Puts the body to sleep until something touches or pushes it.
  void Sleep(BodyHandle body);
  /// True for a dynamic body that is asleep.
  bool IsSleeping(BodyHandle body) const;

  // --- Queries (enabled bodies and shapes only) ---
  /// Nearest hit along the ray within max_distance on the masked layers, or none.
  /// A ray starting inside a convex shape does not hit that shape.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                    float max_distance = std::numeric_limits<float>::infinity(),
                                    uint32_t layer_mask = kDefaultRaycastMask, bool hit_triggers = true) const;
  /// Raycast along a Ray (origin and unit direction).
  std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance = std::numeric_limits<float>::infinity(),
                                    uint32_t layer_mask = kDefaultRaycastMask, bool hit_triggers = true) const;
  /// Every shape the ray hits (nearest hit per shape), sorted by distance.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                     float max_distance = std::numeric_limits<float>::infinity(),
                                     uint32_t layer_mask = kDefaultRaycastMask, bool hit_triggers = true) const;
  /// Shapes overlapping an oriented box (half extents), each once.
  std::vector<ShapeRef> OverlapBox(Vec3 center, Vec3 half_extents, Quat rotation = Quat{1, 0, 0, 0},
                                   uint32_t layer_mask = kAllLayers, bool hit_triggers = true) const;
  /// Shapes overlapping a sphere, each once.
  std::vector<ShapeRef> OverlapSphere(Vec3 center, float radius, uint32_t layer_mask = kAllLayers,
                                      bool hit_triggers = true) const;

  // --- Events of the last Step (replaced by the next Step) ---
  /// Collision records of the last step; End records of pairs removed since the step before come first.
  const std::vector<CollisionEvent>& CollisionEvents() const;
  /// Trigger records of the last step, same ordering rule.
  const std::vector<TriggerEvent>& TriggerEvents() const;

  // --- Debug ---
  /// Number of live bodies, enabled or not.
  int BodyCount() const;
  /// Wall-clock duration of the last Step (simulation and event collection), milliseconds.
  double LastStepMilliseconds() const;
  /// Number of steps taken.
  uint64_t StepCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
