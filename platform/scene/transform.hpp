// Transform: position, rotation and scale of a game object relative to its
// parent, and the hierarchy of children. World values are derived from the
// parent chain on demand (with a cached world matrix invalidated on change).
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/object.hpp"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform final : public Object {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* game_object() const { return owner_; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 local_position() const { return local_position_; }
  void SetLocalPosition(Vec3 local);
  Quat rotation() const;
  void SetRotation(Quat world);
  Quat local_rotation() const { return local_rotation_; }
  void SetLocalRotation(Quat local);
  /// World Euler angles in degrees.
  Vec3 euler_angles() const { return math::ToEuler(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(math::FromEuler(degrees)); }
  Vec3 local_euler_angles() const { return math::ToEuler(local_rotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(math::FromEuler(degrees)); }
  Vec3 local_scale() const { return local_scale_; }
  void SetLocalScale(Vec3 scale);
  /// Product of the scales up the chain (ignores rotation shear).
  Vec3 lossy_scale() const;

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  const Mat4& local_to_world() const;
  Mat4 world_to_local() const { return glm::inverse(local_to_world()); }
  Vec3 TransformPoint(Vec3 local) const { return Vec3(local_to_world() * Vec4(local, 1)); }
  Vec3 InverseTransformPoint(Vec3 world) const { return Vec3(world_to_local() * Vec4(world, 1)); }
  /// Rotates a direction (no scale).
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
  /// Transforms a vector with rotation and scale, no translation.
  Vec3 TransformVector(Vec3 local) const { return Vec3(local_to_world() * Vec4(local, 0)); }

  /// Moves by `delta` in world or own axes.
  void Translate(Vec3 delta, Space space = Space::Self);
  /// Rotates by Euler degrees in own (default) or world axes.
  void Rotate(Vec3 euler_degrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  /// Rotates about a world axis through a world point (position and rotation).
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  /// Turns forward towards a world point.
  void LookAt(Vec3 target, Vec3 world_up = Vec3(0, 1, 0));

  Transform* parent() const { return parent_; }
  Transform* root();
  /// Re-parents; with keep_world the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool keep_world = true);
  int child_count() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  /// Direct child by name, or a slash path "a/b" of names; nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  int sibling_index() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// Incremented on every pose change of this transform or an ancestor's.
  uint64_t change_stamp() const;

 private:
  friend class World;
  friend class GameObject;
  void Invalidate();
  std::vector<Transform*>* SiblingList();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 local_position_{0};
  Quat local_rotation_{1, 0, 0, 0};
  Vec3 local_scale_{1};
  mutable Mat4 world_{1};
  mutable bool world_dirty_ = true;
  uint64_t stamp_ = 0;
};

}  // namespace engine
