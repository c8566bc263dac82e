// 2D collider components: flat shapes in the world x-y plane that follow their
// object's transform (position x-y, rotation about z, scale x-y), active state
// and layer. A collider belongs to the body of the nearest Rigidbody2D on its
// object or a parent; without one it is part of a static body. z is ignored.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/scene/component.hpp"

#include <vector>

namespace engine {

class Rigidbody2D;
struct ShapeDesc2D;

class Collider2D : public Component {
 public:
  bool is_trigger = false;
  Vec2 offset{0};          // centre in the object's local x-y frame
  float friction = 0.4f;
  float bounciness = 0.0f;

  /// The Rigidbody2D this collider moves with, or nullptr for a static collider.
  Rigidbody2D* attached_rigidbody() const;
  /// True when the world point lies inside this collider (edges contain no point).
  bool OverlapPoint(Vec2 point) const;
  /// Shape in the frame of `body_frame` (the body's transform), scaled by the object's scale.
  virtual bool BuildShape(ShapeDesc2D& out, const Transform* body_frame) const = 0;

  /// Enabling or disabling a collider makes the next query resync the 2D world.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  /// Fills the fields shared by every shape kind.
  void FillCommon(ShapeDesc2D& out) const;
};

/// An axis-aligned rectangle in the object's frame.
class BoxCollider2D final : public Collider2D {
  PL_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1};
  bool BuildShape(ShapeDesc2D& out, const Transform* body_frame) const override;
  PL_FIELDS(is_trigger, offset, size, friction, bounciness)
};

/// A disc; its radius scales with the larger of the x and y scales.
class CircleCollider2D final : public Collider2D {
  PL_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;
  bool BuildShape(ShapeDesc2D& out, const Transform* body_frame) const override;
  PL_FIELDS(is_trigger, offset, radius, friction, bounciness)
};

/// An open polyline of two or more points (local, shifted by offset). Collides, never
/// contains a point, adds no mass: meant for static and kinematic bodies.
class EdgeCollider2D final : public Collider2D {
  PL_COMPONENT(EdgeCollider2D)
 public:
  std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  bool BuildShape(ShapeDesc2D& out, const Transform* body_frame) const override;
  PL_FIELDS(is_trigger, offset, points, friction, bounciness)
};

/// A contact point of a 2D collision event.
struct ContactPoint2D {
  Vec2 point{0};
  Vec2 normal{0};  // unit, pointing towards the receiving collider
};

/// What a 2D collision call point receives: the other side of the contact.
struct Collision2D {
  Collider2D* collider = nullptr;  // the other collider
  GameObject* game_object = nullptr;
  Transform* transform = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the other collider's body, if any
  Vec2 relative_velocity{0};         // receiver's velocity minus the other's, before the step
  std::vector<ContactPoint2D> contacts;  // empty on exit
  int contact_count() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
