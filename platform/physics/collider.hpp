// Collider components: shapes that follow their object's transform, active
// state and layer. A collider belongs to the body of the nearest Rigidbody
// on its object or a parent; without one it is part of a static body.
#pragma once

#include "platform/physics/physics_types.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/scene/component.hpp"

#include <vector>

namespace engine {

class Rigidbody;
struct ShapeDesc;

class Collider : public Component {
 public:
  bool is_trigger = false;
  Vec3 center{0};
  float friction = 0.6f;
  float bounciness = 0.0f;

  /// The Rigidbody this collider moves with, or nullptr for a static collider.
  Rigidbody* attached_rigidbody() const;
  /// Shape in the frame of `body_frame` (the body's transform), scaled by the object's scale.
  virtual bool BuildShape(ShapeDesc& out, const class Transform* body_frame) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  Collider(const Collider&) = default;
};

class BoxCollider final : public Collider {
  PL_COMPONENT(BoxCollider)
 public:
  Vec3 size{1};
  bool BuildShape(ShapeDesc& out, const Transform* body_frame) const override;
  PL_FIELDS(is_trigger, center, size)
};

class SphereCollider final : public Collider {
  PL_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  bool BuildShape(ShapeDesc& out, const Transform* body_frame) const override;
  PL_FIELDS(is_trigger, center, radius)
};

class CapsuleCollider final : public Collider {
  PL_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 x, 1 y, 2 z
  bool BuildShape(ShapeDesc& out, const Transform* body_frame) const override;
  PL_FIELDS(is_trigger, center, radius, height, direction)
};

/// A mesh shape: convex hull when `convex`, else a static triangle mesh.
class MeshCollider final : public Collider {
  PL_COMPONENT(MeshCollider)
 public:
  MeshPtr mesh;
  bool convex = false;
  bool BuildShape(ShapeDesc& out, const Transform* body_frame) const override;
  PL_FIELDS(is_trigger, convex, mesh)
};

/// A contact of a collision event.
struct ContactPointInfo {
  Vec3 point{0};
  Vec3 normal{0};  // pointing towards the receiving collider
  float separation = 0;
};

/// What a collision call point receives: the other side of the contact.
struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* game_object = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other rigidbody, if any
  Vec3 relative_velocity{0};       // receiver minus other... as the engine reports: velocity of other relative to receiver
  Vec3 impulse{0};
  std::vector<ContactPointInfo> contacts;
  int contact_count() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
