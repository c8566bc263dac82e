// 2D physics server: flat rigid bodies with circle, box and edge/chain shapes,
// forces, kinematic moves, layer filtering, point and ray queries, and per-step
// contact and trigger events, as plain data behind handles. Backed by Box2D
// (physics_server_2d_box2d.cpp); this header uses engine types only.
//
// Index
//   Handles and descriptions   BodyHandle2D, ShapeDesc2D, BodyDesc2D
//   Query and event records    ShapeRef2D, RaycastHit2D, ContactEvent2D, TriggerEvent2D
//   PhysicsServer2D            world, bodies, shapes, motion, queries, events, debug
//
// Units: metres, kilograms, seconds. Angles are degrees and angular velocity is
// degrees per second, counter-clockwise positive (about +z: +x turns towards +y).
// Calls with a handle that reads absent do nothing; getters return zero values.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/physics_types.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// ---------------------------------------------------------------------------
// Handles and descriptions
// ---------------------------------------------------------------------------

/// Generational reference to a 2D body; reads absent (IsValid false) once destroyed.
struct BodyHandle2D {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: never valid
  explicit operator bool() const { return generation != 0; }
  bool operator==(const BodyHandle2D&) const = default;
};

enum class ShapeType2D : uint8_t { Circle, Box, Edge, Chain };

/// One shape of a 2D body, in the body's frame.
struct ShapeDesc2D {
  ShapeType2D type = ShapeType2D::Box;
  float radius = 0.5f;            // Circle
  Vec2 half_extents{0.5f};        // Box
  Vec2 offset{0};                 // Circle and Box centre
  float angle = 0;                // Box rotation, degrees
  std::vector<Vec2> points;       // Edge: two points; Chain: two or more
  bool loop = false;              // Chain: closes the last point to the first
  bool is_trigger = false;
  bool enabled = true;
  float friction = 0.4f;
  float restitution = 0.0f;
  float density = 1.0f;           // relative; BodyDesc2D::mass rescales the total
  uint64_t user_data = 0;
};
// Edges and chains have no area: they collide but never contain a point, and they
// add no mass. They are meant for static and kinematic bodies.

/// Description of a 2D body; every field has a usable default.
struct BodyDesc2D {
  BodyType type = BodyType::Dynamic;
  Vec2 position{0};
  float angle = 0;                // degrees
  Vec2 velocity{0};
  float angular_velocity = 0;     // degrees per second
  float mass = 1.0f;              // dynamic: total mass (<= 0: from shape densities)
  float gravity_scale = 1.0f;
  float drag = 0.0f;              // per step v *= 1 / (1 + drag * step)
  float angular_drag = 0.05f;
  bool fixed_rotation = false;
  bool continuous = false;        // swept collision against tunnelling
  int layer = 0;
  bool enabled = true;
  uint64_t user_data = 0;
  std::vector<ShapeDesc2D> shapes;
};

// ---------------------------------------------------------------------------
// Query and event records
// ---------------------------------------------------------------------------

/// A shape found by a query.
struct ShapeRef2D {
  BodyHandle2D body;
  int shape = -1;
  uint64_t user_data = 0;
  uint64_t shape_user_data = 0;
};

/// One 2D ray hit.
struct RaycastHit2D {
  Vec2 point{0};
  Vec2 normal{0};
  float distance = 0;
  BodyHandle2D body;
  int shape = -1;
  uint64_t user_data = 0;
  uint64_t shape_user_data = 0;
};

/// A solid contact between two shapes: Begin in the step they start touching, End when
/// they stop (or one is destroyed/disabled: removed = true, reported at the next step).
struct ContactEvent2D {
  ContactPhase phase = ContactPhase::Begin;  // Begin or End
  BodyHandle2D a, b;
  int shape_a = -1, shape_b = -1;
  uint64_t user_a = 0, user_b = 0;
  Vec2 point{0};                  // Begin: first contact point (world)
  Vec2 normal{0};                 // Begin: unit, from b towards a (as in 3D)
  Vec2 relative_velocity{0};      // Begin: velocity of a minus velocity of b before the step
  float impulse = 0;              // Begin: total normal impulse of the first solve (N s)
  bool removed = false;
};

/// A trigger shape overlapping another shape: Begin = enter, End = exit.
struct TriggerEvent2D {
  ContactPhase phase = ContactPhase::Begin;  // Begin or End
  BodyHandle2D trigger_body;
  int trigger_shape = -1;
  uint64_t trigger_user = 0;
  BodyHandle2D other_body;
  int other_shape = -1;
  uint64_t other_user = 0;
  bool removed = false;
};

// ---------------------------------------------------------------------------
// PhysicsServer2D
// ---------------------------------------------------------------------------

/// The 2D physics world (the x-y plane). Nothing may be called from inside Step.
class PhysicsServer2D {
 public:
  PhysicsServer2D();
  ~PhysicsServer2D();
  PhysicsServer2D(const PhysicsServer2D&) = delete;
  PhysicsServer2D& operator=(const PhysicsServer2D&) = delete;

  // --- World ---
  /// Advances one step of `dt` seconds (8 velocity, 3 position iterations) and collects events.
  void Step(float dt = kPhysicsStep);
  /// Gravity in m/s^2; default (0, -9.81). Wakes every body.
  void SetGravity(Vec2 gravity);
  /// Gravity in m/s^2.
  Vec2 GetGravity() const;
  /// Sets whether layers a and b collide; refreshes existing contacts at the next step.
  void SetLayerCollision(int a, int b, bool collide);
  /// True when layers a and b collide.
  bool GetLayerCollision(int a, int b) const;

  // --- Bodies ---
  /// Creates a body with the shapes of `desc` (shape indices follow their order).
  BodyHandle2D CreateBody(const BodyDesc2D& desc);
  /// Destroys the body; touching pairs end (removed = true, in the next step's events).
  void DestroyBody(BodyHandle2D body);
  /// True while the body exists.
  bool IsValid(BodyHandle2D body) const;
  /// Disabled bodies leave the world: no queries, no events; their pairs end.
  void SetEnabled(BodyHandle2D body, bool enabled);
  /// True when the body exists and is enabled.
  bool IsEnabled(BodyHandle2D body) const;
  /// Changes the body type; wakes it. A body released from kinematic falls.
  void SetType(BodyHandle2D body, BodyType type);
  /// The body type (Static for an absent handle).
  BodyType GetType(BodyHandle2D body) const;
  /// Caller data carried into hits and events.
  void SetUserData(BodyHandle2D body, uint64_t user_data);
  uint64_t GetUserData(BodyHandle2D body) const;
  /// Moves the body to layer 0..31; contacts are refiltered at the next step.
  void SetLayer(BodyHandle2D body, int layer);
  int GetLayer(BodyHandle2D body) const;

  // --- Shapes ---
  /// Adds a shape; returns its index (never reused) or -1 when the body is absent.
  int AddShape(BodyHandle2D body, const ShapeDesc2D& shape);
  /// Removes a shape; its pairs end.
  void RemoveShape(BodyHandle2D body, int shape);
  /// Enables or disables a shape; a disabled shape is out of queries and events.
  void SetShapeEnabled(BodyHandle2D body, int shape, bool enabled);
  /// The shape's description, or nullptr when absent.
  const ShapeDesc2D* GetShape(BodyHandle2D body, int shape) const;

  // --- Pose and velocity ---
  /// Teleports the body; wakes it.
  void SetPose(BodyHandle2D body, Vec2 position, float angle_degrees);
  /// Position of the body origin.
  Vec2 GetPosition(BodyHandle2D body) const;
  /// Angle in degrees, unwrapped (keeps counting past 360).
  float GetAngle(BodyHandle2D body) const;
  /// Linear velocity, m/s; setting wakes the body.
  void SetVelocity(BodyHandle2D body, Vec2 velocity);
  /// Linear velocity, m/s.
  Vec2 GetVelocity(BodyHandle2D body) const;
  /// Angular velocity, degrees per second; setting wakes the body.
  void SetAngularVelocity(BodyHandle2D body, float degrees_per_second);
  /// Angular velocity, degrees per second.
  float GetAngularVelocity(BodyHandle2D body) const;
  /// Mass in kg (dynamic bodies).
  void SetMass(BodyHandle2D body, float mass);
  /// Mass in kg (0 for static and kinematic bodies).
  float GetMass(BodyHandle2D body) const;
  /// Multiplies world gravity for this body; wakes it.
  void SetGravityScale(BodyHandle2D body, float scale);
  /// Linear and angular drag (see BodyDesc2D::drag).
  void SetDrag(BodyHandle2D body, float drag, float angular_drag);

  // --- Forces (dynamic bodies; each wakes the body) ---
  /// Force (N over the next step), Acceleration, Impulse (N s, at once) or VelocityChange.
  void AddForce(BodyHandle2D body, Vec2 force, ForceMode mode = ForceMode::Force);
  /// World force at a world point (adds torque).
  void AddForceAtPosition(BodyHandle2D body, Vec2 force, Vec2 world_point, ForceMode mode = ForceMode::Force);
  /// Torque in N m (Force) or N m s (Impulse); Acceleration/VelocityChange in degrees/s^2 and degrees/s.
  void AddTorque(BodyHandle2D body, float torque, ForceMode mode = ForceMode::Force);

  // --- Kinematic motion ---
  /// Kinematic: reaches `position` at the end of the next step, moving with the matching
  /// velocity (then stops). Dynamic: teleports at the next step. Wakes it.
  void MovePosition(BodyHandle2D body, Vec2 position);
  /// Rotation counterpart of MovePosition, degrees.
  void MoveRotation(BodyHandle2D body, float angle_degrees);

  // --- Sleep ---
  /// Wakes the body.
  void WakeUp(BodyHandle2D body);
  /// True for a moving body that is asleep.
  bool IsSleeping(BodyHandle2D body) const;

  // --- Queries (enabled bodies and shapes only) ---
  /// Shapes containing the world point (circles and boxes only).
  std::vector<ShapeRef2D> OverlapPoint(Vec2 point, uint32_t layer_mask = kDefaultRaycastMask,
                                       bool hit_triggers = true) const;
  /// Nearest hit along the ray; a ray starting inside a shape does not hit it.
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                      float max_distance = std::numeric_limits<float>::infinity(),
                                      uint32_t layer_mask = kDefaultRaycastMask, bool hit_triggers = true) const;

  // --- Events of the last Step (replaced by the next Step) ---
  /// Contact records of the last step; End records of pairs removed since the step before come first.
  const std::vector<ContactEvent2D>& ContactEvents() const;
  /// Trigger records of the last step, same ordering rule.
  const std::vector<TriggerEvent2D>& TriggerEvents() const;

  // --- Debug ---
  /// Number of live bodies, enabled or not.
  int BodyCount() const;
  /// Wall-clock duration of the last Step, milliseconds.
  double LastStepMilliseconds() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
