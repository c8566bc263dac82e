// Rigidbody2D: puts its object (and the 2D colliders on it and its children)
// under the 2D simulation in the world x-y plane. Rotation is the angle about
// z in degrees, counter-clockwise positive; angular velocity is degrees per
// second. Forces in Force mode act over one fixed step. Without a running
// PhysicsSystem2D the setters only store their values.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/scene/component.hpp"

namespace engine {

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
  PL_COMPONENT(Rigidbody2D)

 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);

  RigidbodyType2D body_type() const { return body_type_; }
  /// Changes the body type; a body released from kinematic starts from its transform and falls.
  void SetBodyType(RigidbodyType2D type);
  bool is_kinematic() const { return body_type_ == RigidbodyType2D::Kinematic; }
  /// Shorthand for SetBodyType(Kinematic) / SetBodyType(Dynamic).
  void SetKinematic(bool kinematic);
  /// Mass in kg (dynamic bodies).
  float mass() const { return mass_; }
  void SetMass(float mass);
  /// Multiplier of world gravity.
  float gravity_scale() const { return gravity_scale_; }
  void SetGravityScale(float scale);
  /// Linear drag: per step v *= 1 / (1 + drag * step).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angular_drag() const { return angular_drag_; }
  void SetAngularDrag(float drag);
  bool freeze_rotation() const { return freeze_rotation_; }
  /// Locks the rotation; the body is rebuilt at the next sync keeping its velocity.
  void SetFreezeRotation(bool freeze);
  bool continuous() const { return continuous_; }
  /// Swept collision against tunnelling; the body is rebuilt at the next sync.
  void SetContinuous(bool continuous);

  /// Linear velocity, m/s.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Angular velocity, degrees per second.
  float angular_velocity() const;
  void SetAngularVelocity(float degrees_per_second);
  /// Body position as simulated (the transform follows after each step).
  Vec2 position() const;
  /// Body angle in degrees as simulated, unwrapped.
  float rotation() const;

  /// Force (N over the next step), Acceleration, Impulse (N s) or VelocityChange, at the centre.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  /// World force at a world point (adds torque).
  void AddForceAtPosition(Vec2 force, Vec2 world_point, ForceMode mode = ForceMode::Force);
  /// Torque in N m (Force) or N m s (Impulse); the other modes in degrees/s^2 and degrees/s.
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  /// Kinematic: reaches `position` at the end of the next step (contacts see a velocity).
  /// Dynamic: teleports at the next step.
  void MovePosition(Vec2 position);
  /// Rotation counterpart of MovePosition, degrees.
  void MoveRotation(float angle_degrees);
  /// Wakes the body.
  void WakeUp();
  /// True for a moving body that is asleep.
  bool IsSleeping() const;

  PL_FIELDS(body_type_, mass_, gravity_scale_, drag_, angular_drag_, freeze_rotation_, continuous_)

 private:
  friend class PhysicsSystem2D;
  RigidbodyType2D body_type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravity_scale_ = 1.0f;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  bool freeze_rotation_ = false;
  bool continuous_ = false;
};

}  // namespace engine
