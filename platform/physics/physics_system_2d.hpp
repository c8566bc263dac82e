// The 2D physics step of the frame loop, in the world x-y plane (z ignored,
// rotation = the transform's angle about z). Keeps one body per Rigidbody2D
// object (with the 2D colliders on it and its children as shapes) and one
// static body per object that has 2D colliders but no Rigidbody2D above it.
// Before each step and before queries it brings the bodies in line with the
// scene (new, disabled or destroyed colliders, moved transforms, changed
// sizes); after each step dynamic bodies write their pose back to their
// transforms and contact and trigger events go to every component of the
// objects involved.
#pragma once

#include "platform/engine/engine_system.hpp"
#include "platform/physics/body_registry.hpp"
#include "platform/physics/physics_server_2d.hpp"

#include <memory>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

class PhysicsSystem2D final : public EngineSystem {
 public:
  PhysicsSystem2D();
  ~PhysicsSystem2D() override;
  /// The running system, or nullptr.
  static PhysicsSystem2D* Current();

  void FixedStep(float dt) override;
  const char* name() const override { return "physics2d"; }
  /// True while a dynamic body is awake.
  bool WantsFrame() const override;

  PhysicsServer2D& server() { return *server_; }
  /// Brings the bodies in line with the scene now.
  void Sync();
  /// Syncs once per frame, or again after MarkStale (queries call it).
  void SyncIfStale();
  /// Makes the next SyncIfStale sync (a collider or body setting changed).
  void MarkStale() { synced_frame_ = ~0ull; }
  /// The body of a Rigidbody2D, created if needed; an empty handle when it has none.
  BodyHandle2D BodyOf(const Rigidbody2D* rb);
  /// The collider behind a shape's user data, or nullptr.
  Collider2D* ColliderById(uint64_t id) const;
  /// True for an enabled collider on an active object that is not being destroyed.
  static bool IsLive(const Collider2D* c);
  /// Angle of a transform about z in degrees (the direction of its rotated +x axis).
  static float AngleOf(const Transform* t);

 private:
  // The 2D side of the shared body bookkeeping.
  struct BodyTraits {
    using Server = PhysicsServer2D;
    using Handle = BodyHandle2D;
    using Rigidbody = Rigidbody2D;
    using Collider = Collider2D;
    using BodyDesc = BodyDesc2D;
    using ShapeDesc = ShapeDesc2D;
    static BodyDesc Describe(Server& server, GameObject* owner, Rigidbody* rb, Handle carry);
    static bool NeedsNewBody(const BodyDesc& built, const Rigidbody& rb);
    static bool SameShape(const ShapeDesc& a, const ShapeDesc& b);
    static int Reshape(Server& server, Handle body, int shape, const ShapeDesc& desc);
    static void SetPose(Server& server, Handle body, const Transform* t);
  };
  void WriteBack();
  void DeliverEvents();

  std::unique_ptr<PhysicsServer2D> server_;
  BodyRegistry<BodyTraits> bodies_{*server_};
  uint64_t synced_frame_ = ~0ull;
};

}  // namespace engine
