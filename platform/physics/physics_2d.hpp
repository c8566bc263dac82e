// Scene-level 2D physics queries over the 2D colliders of active objects, in
// the world x-y plane. Layer masks test each collider's own object layer.
// Without a running PhysicsSystem2D every query finds nothing.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/physics_types.hpp"

#include <limits>
#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

/// A 2D ray hit; reads false when nothing was hit.
struct RaycastHit2DInfo {
  Vec2 point{0};
  Vec2 normal{0};
  float distance = 0;
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;  // the collider's transform
  GameObject* game_object = nullptr;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  /// A collider containing the world point on the masked layers, or nullptr.
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layer_mask = kAllLayers);
  /// Every collider containing the world point on the masked layers.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layer_mask = kAllLayers);
  /// Nearest hit within `distance` on the masked layers; triggers are hit unless asked not to.
  /// A ray starting inside a collider does not hit it.
  static RaycastHit2DInfo Raycast(Vec2 origin, Vec2 direction,
                                  float distance = std::numeric_limits<float>::infinity(),
                                  uint32_t layer_mask = kDefaultRaycastMask, bool hit_triggers = true);
  /// World gravity, m/s^2; (0, -9.81) by default.
  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);
  /// Whether bodies on layers a and b pass through each other.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
};

}  // namespace engine
