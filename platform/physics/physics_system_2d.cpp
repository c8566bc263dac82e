// Write-back and event delivery of the 2D physics layer, and its side of the
// shared body bookkeeping (body settings, shape updates). Shapes are compared
// with a float tolerance: poses computed through transforms carry noise that
// is no change.
#include "platform/physics/physics_system_2d.hpp"

#include "platform/log/log.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"

#include <cmath>
#include <string>

namespace engine {
namespace {
// Set by the constructor and cleared by the destructor of the same system; null means there is no
// 2D physics.
PhysicsSystem2D* g_physics_2d = nullptr;

bool Near(Vec2 a, Vec2 b) { return glm::length(a - b) <= 1e-5f * (1 + glm::length(a)); }

// The switch has no default, so compilers can warn when a new enum value is not handled. Such a
// value would end up as Dynamic.
BodyType ToBodyType(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return BodyType::Kinematic;
    case RigidbodyType2D::Static: return BodyType::Static;
    case RigidbodyType2D::Dynamic: break;
  }
  return BodyType::Dynamic;
}

// Sends to every live component of the collider's object, and of its body's object when it differs.
template <class Fn>
void ToReceivers(Collider2D* receiver, Fn&& fn) {
  GameObject* a = receiver->game_object();
  Rigidbody2D* rb = receiver->attached_rigidbody();
  GameObject* b = rb ? rb->game_object() : nullptr;
  auto send = [&](GameObject* obj) {
    if (!obj || !obj->active_in_hierarchy() || obj->destroy_pending()) return;
    // Indexed with a fresh size on each turn, since a callback may add components and move the
    // list's storage.
    for (size_t i = 0; i < obj->components().size(); ++i) {
      Component* c = obj->components()[i].get();
      // The pending test matters within one event: an earlier handler may have marked a later
      // component for destruction.
      if (!c->is_active_and_enabled() || c->destroy_pending()) continue;
      try {
        fn(c);
      } catch (const std::exception& ex) {
        Log::Error(std::string(c->TypeName()) + " 2D physics event: " + ex.what());
      }
    }
  };
  send(a);
  if (b != a) send(b);
}
}  // namespace

PhysicsSystem2D::PhysicsSystem2D() : server_(std::make_unique<PhysicsServer2D>()) { g_physics_2d = this; }
PhysicsSystem2D::~PhysicsSystem2D() {
  // Leaves the pointer alone if a newer system has taken it over.
  if (g_physics_2d == this) g_physics_2d = nullptr;
}
PhysicsSystem2D* PhysicsSystem2D::Current() { return g_physics_2d; }

bool PhysicsSystem2D::IsLive(const Collider2D* c) {
  if (!c || !c->enabled() || c->destroy_pending()) return false;
  const GameObject* o = c->game_object();
  return o && o->active_in_hierarchy() && !o->destroy_pending();
}

// Turns the object's X axis with its rotation and measures that in the XY plane: a quarter turn
// about Z gives (0, 1) and so 90 degrees. The result lies in -180..180, so compare two angles with
// DeltaAngle rather than by subtraction.
float PhysicsSystem2D::AngleOf(const Transform* t) {
  Vec3 x = t->rotation() * Vec3(1, 0, 0);
  // An X axis pointing straight along Z has no direction in the plane; 0 is used instead of the
  // angle of rounding noise.
  if (std::abs(x.x) < 1e-12f && std::abs(x.y) < 1e-12f) return 0;
  return std::atan2(x.y, x.x) * kRad2Deg;
}

Collider2D* PhysicsSystem2D::ColliderById(uint64_t id) const { return bodies_.ColliderById(id); }

BodyDesc2D PhysicsSystem2D::BodyTraits::Describe(Server& server, GameObject* owner, Rigidbody* rb, Handle carry) {
  Transform* t = owner->transform();
  BodyDesc2D d;
  d.position = Vec2(t->position());
  d.angle = AngleOf(t);
  d.layer = owner->layer();
  if (!rb) {
    d.type = BodyType::Static;
    return d;
  }
  d.type = ToBodyType(rb->body_type_);
  d.mass = rb->mass_;
  d.gravity_scale = rb->gravity_scale_;
  d.drag = rb->drag_;
  d.angular_drag = rb->angular_drag_;
  d.fixed_rotation = rb->freeze_rotation_;
  d.continuous = rb->continuous_;
  // carry is the handle of the body being replaced, and is empty for a first build.
  if (carry) {  // a rebuilt body keeps moving
    d.velocity = server.GetVelocity(carry);
    // With rotation frozen the old spin is dropped, so the new body does not start with a turn it
    // is not allowed to make.
    d.angular_velocity = rb->freeze_rotation_ ? 0.0f : server.GetAngularVelocity(carry);
  }
  return d;
}

// A change to either of these two settings asks for a new body instead of an update. Describe then
// takes the velocities over from the old one.
bool PhysicsSystem2D::BodyTraits::NeedsNewBody(const BodyDesc& built, const Rigidbody& rb) {
  return built.fixed_rotation != rb.freeze_rotation_ || built.continuous != rb.continuous_;
}

bool PhysicsSystem2D::BodyTraits::SameShape(const ShapeDesc& a, const ShapeDesc& b) {
  if (a.type != b.type || a.is_trigger != b.is_trigger || a.friction != b.friction ||
      a.restitution != b.restitution || a.loop != b.loop || a.points.size() != b.points.size())
    return false;
  // DeltaAngle handles the wrap: 180 and -180 are the same direction and compare as equal.
  if (std::abs(a.radius - b.radius) > 1e-6f * (1 + a.radius) || !Near(a.half_extents, b.half_extents) ||
      !Near(a.offset, b.offset) || std::abs(math::DeltaAngle(a.angle, b.angle)) > 1e-2f)
    return false;
  // The sizes are known to match by now, so the index is valid for both lists.
  for (size_t i = 0; i < a.points.size(); ++i)
    if (!Near(a.points[i], b.points[i])) return false;
  return true;
}

int PhysicsSystem2D::BodyTraits::Reshape(Server& server, Handle body, int shape, const ShapeDesc& desc) {
  // Shapes are swapped, not edited, so the index can change. The caller must keep the returned
  // one, because events find their collider by body and shape index.
  server.RemoveShape(body, shape);
  return server.AddShape(body, desc);
}

void PhysicsSystem2D::BodyTraits::SetPose(Server& server, Handle body, const Transform* t) {
  server.SetPose(body, Vec2(t->position()), AngleOf(t));
}

void PhysicsSystem2D::Sync() {
  // Set before syncing, so a nested SyncIfStale would not sync again.
  synced_frame_ = Time::FrameCount();
  bodies_.Sync(World::Current());
}

void PhysicsSystem2D::SyncIfStale() {
  if (synced_frame_ != Time::FrameCount()) Sync();
}

// Returns an existing body first; the checks on the component apply only to creating one.
BodyHandle2D PhysicsSystem2D::BodyOf(const Rigidbody2D* rb) {
  if (BodyHandle2D h = bodies_.Existing(rb)) return h;
  if (!rb->is_active_and_enabled() || rb->destroy_pending()) return {};
  MarkStale();  // the new body's shapes come at the next sync
  return bodies_.EnsureBody(rb->game_object(), const_cast<Rigidbody2D*>(rb)).handle;
}

bool PhysicsSystem2D::WantsFrame() const {
  for (auto& [o, b] : bodies_.records()) {
    const Rigidbody2D* rb = b.rigidbody.get();
    // Only an awake dynamic body keeps frames coming; kinematic and static ones do not.
    if (rb && rb->body_type() == RigidbodyType2D::Dynamic && server_->IsValid(b.handle) &&
        !server_->IsSleeping(b.handle))
      return true;
  }
  return false;
}

void PhysicsSystem2D::WriteBack() {
  // Dynamic bodies, and kinematic ones moved by MovePosition/MoveRotation.
  for (auto& [o, b] : bodies_.records()) {
    Rigidbody2D* rb = b.rigidbody.get();
    GameObject* owner = b.owner.get();
    // Static bodies are never moved by the step, so their transforms stay as the scene set them.
    if (!rb || !owner || rb->body_type_ == RigidbodyType2D::Static || !server_->IsValid(b.handle)) continue;
    Transform* t = owner->transform();
    Vec2 pos = server_->GetPosition(b.handle);
    float angle = server_->GetAngle(b.handle);
    Vec3 world = t->position();
    // The server has no depth, so the transform's own z is put back. Tiny differences are not
    // written.
    if (glm::length(pos - Vec2(world)) > 1e-6f) t->SetPosition(Vec3(pos, world.z));
    // Only the difference is applied, as a turn about the world Z axis placed in front of the
    // current rotation, so a tilt about X or Y survives. A transform at -10 degrees with its body
    // at 15 is turned by 25.
    float turn = math::DeltaAngle(AngleOf(t), angle);
    if (std::abs(turn) > 1e-3f) t->SetRotation(math::AngleAxis(turn, Vec3(0, 0, 1)) * t->rotation());
    // Read after the writes, so the record includes the change made here.
    b.stamp = t->change_stamp();
  }
}

void PhysicsSystem2D::DeliverEvents() {
  // Copies: receivers may change the scene (and a query may sync) while we walk.
  auto contacts = server_->ContactEvents();
  auto triggers = server_->TriggerEvents();
  // Null when the body or shape is gone, for example through an earlier callback; IsLive then
  // drops the event.
  auto collider_of = [&](BodyHandle2D body, int shape) -> Collider2D* {
    const ShapeDesc2D* s = server_->IsValid(body) ? server_->GetShape(body, shape) : nullptr;
    return s ? ColliderById(s->user_data) : nullptr;
  };
  for (const auto& e : contacts) {
    // Stay events are skipped because the 2D callbacks sent here are only enter and exit.
    if (e.removed || e.phase == ContactPhase::Stay) continue;  // a removed side raises nothing
    Collider2D* ca = collider_of(e.a, e.shape_a);
    Collider2D* cb = collider_of(e.b, e.shape_b);
    if (!IsLive(ca) || !IsLive(cb)) continue;
    const bool begin = e.phase == ContactPhase::Begin;
    // For the second side the sign turns both velocity and normal around: a normal of (0, 1)
    // becomes (0, -1). Only a beginning contact carries a point, so exit handlers get an empty
    // list.
    auto make = [&](Collider2D* other, float sign) {
      Collision2D col;
      col.collider = other;
      col.game_object = other->game_object();
      col.transform = other->transform();
      col.rigidbody = other->attached_rigidbody();
      col.relative_velocity = e.relative_velocity * sign;
      if (begin) col.contacts.push_back({e.point, e.normal * sign});
      return col;
    };
    // Both sides' data are made before the first callback, so handlers on one side cannot change
    // what the other side reads.
    Collision2D for_a = make(cb, 1.0f);
    Collision2D for_b = make(ca, -1.0f);
    if (begin) {
      ToReceivers(ca, [&](Component* c) { c->OnCollisionEnter2D(for_a); });
      // Both are tested again, since the first round may have disabled either one, and the second
      // round also passes the first collider along.
      if (IsLive(cb) && IsLive(ca)) ToReceivers(cb, [&](Component* c) { c->OnCollisionEnter2D(for_b); });
    } else {
      ToReceivers(ca, [&](Component* c) { c->OnCollisionExit2D(for_a); });
      if (IsLive(cb) && IsLive(ca)) ToReceivers(cb, [&](Component* c) { c->OnCollisionExit2D(for_b); });
    }
  }
  for (const auto& e : triggers) {
    if (e.removed || e.phase == ContactPhase::Stay) continue;
    Collider2D* trig = collider_of(e.trigger_body, e.trigger_shape);
    Collider2D* other = collider_of(e.other_body, e.other_shape);
    if (!IsLive(trig) || !IsLive(other)) continue;
    // Sends one side's components the opposite collider. Begin becomes enter, and what remains
    // after the filter above becomes exit.
    auto call = [&](Collider2D* receiver, Collider2D* arg) {
      if (e.phase == ContactPhase::Begin)
        ToReceivers(receiver, [&](Component* c) { c->OnTriggerEnter2D(arg); });
      else
        ToReceivers(receiver, [&](Component* c) { c->OnTriggerExit2D(arg); });
    };
    // The trigger's side is told first, and the collider that touched it second.
    call(trig, other);
    if (IsLive(other) && IsLive(trig)) call(other, trig);
  }
}

void PhysicsSystem2D::FixedStep(float dt) {
  // Syncs on each step even when the frame was synced already, since handlers of an earlier step
  // may have changed the scene. Poses must be written back before events go out, so handlers read
  // current transforms.
  Sync();
  server_->Step(dt);
  WriteBack();
  DeliverEvents();
}

}  // namespace engine
