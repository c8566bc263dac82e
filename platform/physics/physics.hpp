// Scene-level physics queries over the colliders of active objects.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/physics_types.hpp"

#include <limits>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A ray hit on a collider of an active object.
struct RaycastHitInfo {
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's transform
  Rigidbody* rigidbody = nullptr;
  GameObject* game_object = nullptr;
};

class Physics {
 public:
  /// Nearest hit within max_distance on the masked layers; triggers are hit unless asked not to.
  static bool Raycast(const Ray& ray, float max_distance, uint32_t layer_mask, RaycastHitInfo* hit,
                      bool hit_triggers = true);
  static bool Raycast(const Ray& ray, RaycastHitInfo* hit, float max_distance = std::numeric_limits<float>::infinity(),
                      uint32_t layer_mask = kDefaultRaycastMask) {
    return Raycast(ray, max_distance, layer_mask, hit);
  }
  /// Every hit along the ray, nearest first.
  static std::vector<RaycastHitInfo> RaycastAll(const Ray& ray, float max_distance = std::numeric_limits<float>::infinity(),
                                            uint32_t layer_mask = kDefaultRaycastMask, bool hit_triggers = true);
  /// Colliders overlapping an oriented box (centre, half extents).
  static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 half_extents, Quat orientation = Quat(1, 0, 0, 0),
                                           uint32_t layer_mask = kAllLayers, bool hit_triggers = true);
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layer_mask = kAllLayers,
                                              bool hit_triggers = true);
  static Vec3 gravity();
  static void SetGravity(Vec3 g);
  /// Whether layers a and b collide.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
};

/// Layer mask of the given layer numbers.
uint32_t LayerMask(std::initializer_list<int> layers);

}  // namespace engine
