// Rigidbody: puts its object (and the colliders on it and its children)
// under the physics simulation. Forces in Force mode act over one fixed step.
// Angular velocity is in radians per second.
#pragma once

#include "platform/physics/physics_types.hpp"
#include "platform/scene/component.hpp"

namespace engine {

class Rigidbody final : public Component {
  PL_COMPONENT(Rigidbody)

 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);

  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angular_drag() const { return angular_drag_; }
  void SetAngularDrag(float drag);
  bool use_gravity() const { return use_gravity_; }
  void SetUseGravity(bool use);
  bool is_kinematic() const { return kinematic_; }
  /// Releasing a kinematic body lets it fall from where it is (it is woken).
  void SetKinematic(bool kinematic);
  /// kFreeze* bits of rotation and position axes.
  void SetConstraints(uint8_t freeze_rotation, uint8_t freeze_position);
  void SetContinuous(bool continuous);

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angular_velocity() const;
  void SetAngularVelocity(Vec3 w);
  /// Body position and rotation as simulated (the transform follows after each step).
  Vec3 position() const;
  Quat rotation() const;
  Vec3 world_center_of_mass() const;
  Vec3 GetPointVelocity(Vec3 world_point) const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::Force);
  /// Kinematic move reaching `position` at the next step (contacts see a velocity).
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  void WakeUp();
  void Sleep();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  PL_FIELDS(mass_, drag_, angular_drag_, use_gravity_, kinematic_)

 private:
  friend class PhysicsSystem;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool kinematic_ = false;
  bool continuous_ = false;
  uint8_t freeze_rotation_ = 0, freeze_position_ = 0;
};

}  // namespace engine
