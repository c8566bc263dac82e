// Rigidbody2D: settings are stored on the component and forwarded to its body
// in the running PhysicsSystem2D (created on demand).
#include "platform/physics/rigidbody_2d.hpp"

#include "platform/physics/physics_system_2d.hpp"
#include "platform/scene/transform.hpp"

namespace engine {
namespace {
// Runs fn at once, before returning, and only when a system is running and BodyOf gives a valid
// handle; that is why the lambdas below may capture locals by reference. Otherwise fn is skipped
// without an error, so each getter first sets its result to a fallback.
template <class Fn>
void WithBody(const Rigidbody2D* rb, Fn&& fn) {
  auto* sys = PhysicsSystem2D::Current();
  if (!sys) return;
  BodyHandle2D h = sys->BodyOf(rb);
  if (h && sys->server().IsValid(h)) fn(sys->server(), h);
}
}  // namespace

// Copies settings only. Velocity and simulated pose live in the body, which is looked up by
// component pointer, so they are not carried over here.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o), body_type_(o.body_type_), mass_(o.mass_), gravity_scale_(o.gravity_scale_), drag_(o.drag_),
      angular_drag_(o.angular_drag_), freeze_rotation_(o.freeze_rotation_), continuous_(o.continuous_) {}

// Setting the current type again returns early, so it does not reset the body's pose to the
// transform.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (body_type_ == type) return;
  body_type_ = type;
  // Mapped by name because the two enums number their values differently: Kinematic is 1 in
  // RigidbodyType2D, but 1 in BodyType is Dynamic, so a cast would pick the wrong type.
  BodyType t = type == RigidbodyType2D::Kinematic ? BodyType::Kinematic
               : type == RigidbodyType2D::Static  ? BodyType::Static
                                                  : BodyType::Dynamic;
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) {
    // Start from where the transform is now.
    s.SetPose(h, Vec2(transform()->position()), PhysicsSystem2D::AngleOf(transform()));
    s.SetType(h, t);
    // The stored mass is applied after the switch to Dynamic, so a value set while the body had
    // another type takes effect.
    if (t == BodyType::Dynamic) s.SetMass(h, mass_);
  });
}
void Rigidbody2D::SetKinematic(bool kinematic) {
  // Passing false gives Dynamic whatever the type was before, so it also turns a Static body into
  // a dynamic one.
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}
void Rigidbody2D::SetMass(float m) {
  mass_ = m;
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.SetMass(h, m); });
}
void Rigidbody2D::SetGravityScale(float g) {
  gravity_scale_ = g;
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.SetGravityScale(h, g); });
}
void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  // The server sets both drags in one call, so the stored angular drag goes along and keeps its
  // value.
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.SetDrag(h, drag_, angular_drag_); });
}
void Rigidbody2D::SetAngularDrag(float d) {
  angular_drag_ = d;
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.SetDrag(h, drag_, angular_drag_); });
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freeze_rotation_ = freeze;
  // Nothing is forwarded to the body here; marking the system stale makes the next SyncIfStale
  // pick up the stored flag.
  if (auto* sys = PhysicsSystem2D::Current()) sys->MarkStale();
}
void Rigidbody2D::SetContinuous(bool c) {
  continuous_ = c;
  if (auto* sys = PhysicsSystem2D::Current()) sys->MarkStale();
}

Vec2 Rigidbody2D::velocity() const {
  Vec2 v(0);
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { v = s.GetVelocity(h); });
  return v;
}
void Rigidbody2D::SetVelocity(Vec2 v) {
  // The component keeps no copy of the velocity, so without a body the value is lost.
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.SetVelocity(h, v); });
}
float Rigidbody2D::angular_velocity() const {
  float w = 0;
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { w = s.GetAngularVelocity(h); });
  return w;
}
void Rigidbody2D::SetAngularVelocity(float w) {
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.SetAngularVelocity(h, w); });
}
Vec2 Rigidbody2D::position() const {
  // Fallback when there is no body; the transform's z is dropped.
  Vec2 p(transform()->position());
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { p = s.GetPosition(h); });
  return p;
}
float Rigidbody2D::rotation() const {
  // The fallback is only a direction, while the body's angle is unwrapped: a body at 370 degrees
  // points the same way as a transform at 10.
  float a = PhysicsSystem2D::AngleOf(transform());
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { a = s.GetAngle(h); });
  return a;
}
void Rigidbody2D::AddForce(Vec2 f, ForceMode m) {
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.AddForce(h, f, m); });
}
void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode m) {
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.AddForceAtPosition(h, f, p, m); });
}
void Rigidbody2D::AddTorque(float t, ForceMode m) {
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.AddTorque(h, t, m); });
}
void Rigidbody2D::MovePosition(Vec2 p) {
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.MovePosition(h, p); });
}
void Rigidbody2D::MoveRotation(float a) {
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.MoveRotation(h, a); });
}
void Rigidbody2D::WakeUp() {
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { s.WakeUp(h); });
}
bool Rigidbody2D::IsSleeping() const {
  bool sl = false;
  WithBody(this, [&](PhysicsServer2D& s, BodyHandle2D h) { sl = s.IsSleeping(h); });
  return sl;
}

}  // namespace engine
