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
#include "platform/physics/body_registry.hpp"
#include "platform/physics/physics_server_3d.hpp"

#include <memory>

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
  /// True while a dynamic body is awake.
  bool WantsFrame() const override;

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
  // The 3D side of the shared body bookkeeping.
  struct BodyTraits {
    using Server = PhysicsServer3D;
    using Handle = BodyHandle;
    using Rigidbody = engine::Rigidbody;
    using Collider = engine::Collider;
    using BodyDesc = engine::BodyDesc;
    using ShapeDesc = engine::ShapeDesc;
    static BodyDesc Describe(Server& server, GameObject* owner, Rigidbody* rb, Handle carry);
    static bool NeedsNewBody(const BodyDesc&, const Rigidbody&) { return false; }
    static bool SameShape(const ShapeDesc& a, const ShapeDesc& b);
    static int Reshape(Server& server, Handle body, int shape, const ShapeDesc& desc);
    static void SetPose(Server& server, Handle body, const Transform* t);
  };
  void WriteBack();
  void DeliverEvents();

  std::unique_ptr<PhysicsServer3D> server_;
  BodyRegistry<BodyTraits> bodies_{*server_};
  uint64_t synced_frame_ = ~0ull;
};

}  // namespace engine
