// The 3D physics step of the frame loop. Keeps one physics body per
// Rigidbody object (with the colliders on it and its children as shapes)
// and one static body per object that has colliders but no Rigidbody above
// it. Before each step and before queries it brings the bodies in line with
// the scene (new, disabled or destroyed colliders, moved transforms, changed
// sizes); after each step dynamic bodies write their pose back to their
// transforms and contact and trigger events go to every component of the
// objects involved.
#pragma once

#include "platform/engine/engine_system.hpp"
#include "platform/physics/physics_server_3d.hpp"
#include "platform/scene/ref.hpp"

#include <memory>
#include <unordered_map>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  /// The running system, or nullptr.
  static PhysicsSystem* Current();

  void FixedStep(float dt) override;
  const char* name() const override { return "physics"; }

  PhysicsServer3D& server() { return *server_; }
  /// Brings the bodies in line with the scene now.
  void Sync();
  /// Syncs once per frame (queries call it).
  void SyncIfStale();
  /// The body of a Rigidbody, created if needed; an empty handle when it has none.
  BodyHandle BodyOf(const Rigidbody* rb);
  /// The collider behind a shape's user data.
  Collider* ColliderById(uint64_t id) const;

 private:
  struct BodyRecord {
    BodyHandle handle;
    Ref<GameObject> owner;
    Ref<Rigidbody> rigidbody;
    uint64_t stamp = 0;
    bool seen = false;
  };
  struct ColliderRecord {
    Ref<Collider> collider;
    const GameObject* owner = nullptr;
    int shape = -1;
    uint64_t id = 0;
    ShapeDesc desc;
    bool seen = false;
  };
  BodyRecord& EnsureBody(GameObject* owner, Rigidbody* rb);
  void WriteBack();
  void DeliverEvents();

  std::unique_ptr<PhysicsServer3D> server_;
  std::unordered_map<const GameObject*, BodyRecord> bodies_;
  std::unordered_map<const Collider*, ColliderRecord> colliders_;
  std::unordered_map<uint64_t, Ref<Collider>> by_id_;
  uint64_t next_id_ = 1;
  uint64_t synced_frame_ = ~0ull;
};

}  // namespace engine
