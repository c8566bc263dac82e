// Scene sync, write-back and event delivery of the 2D physics layer.
//
// Records are keyed by object and collider address; each also holds a Ref, so
// a record whose object was destroyed reads absent. Those records are purged
// before anything else in Sync, so a new object that reuses a freed address
// never inherits an old body or shape. Shapes are compared with a float
// tolerance: poses computed through transforms carry noise that is no change.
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
PhysicsSystem2D* g_physics_2d = nullptr;

bool Near(Vec2 a, Vec2 b) { return glm::length(a - b) <= 1e-5f * (1 + glm::length(a)); }

bool SameShape(const ShapeDesc2D& a, const ShapeDesc2D& b) {
  if (a.type != b.type || a.is_trigger != b.is_trigger || a.friction != b.friction ||
      a.restitution != b.restitution || a.loop != b.loop || a.points.size() != b.points.size())
    return false;
  if (std::abs(a.radius - b.radius) > 1e-6f * (1 + a.radius) || !Near(a.half_extents, b.half_extents) ||
      !Near(a.offset, b.offset) || std::abs(math::DeltaAngle(a.angle, b.angle)) > 1e-2f)
    return false;
  for (size_t i = 0; i < a.points.size(); ++i)
    if (!Near(a.points[i], b.points[i])) return false;
  return true;
}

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
    for (size_t i = 0; i < obj->components().size(); ++i) {
      Component* c = obj->components()[i].get();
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
  if (g_physics_2d == this) g_physics_2d = nullptr;
}
PhysicsSystem2D* PhysicsSystem2D::Current() { return g_physics_2d; }

bool PhysicsSystem2D::IsLive(const Collider2D* c) {
  if (!c || !c->enabled() || c->destroy_pending()) return false;
  const GameObject* o = c->game_object();
  return o && o->active_in_hierarchy() && !o->destroy_pending();
}

float PhysicsSystem2D::AngleOf(const Transform* t) {
  Vec3 x = t->rotation() * Vec3(1, 0, 0);
  if (std::abs(x.x) < 1e-12f && std::abs(x.y) < 1e-12f) return 0;
  return std::atan2(x.y, x.x) * kRad2Deg;
}

Collider2D* PhysicsSystem2D::ColliderById(uint64_t id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second.get();
}

PhysicsSystem2D::BodyRecord& PhysicsSystem2D::EnsureBody(GameObject* owner, Rigidbody2D* rb) {
  auto it = bodies_.find(owner);
  Vec2 carried_velocity{0};
  float carried_spin = 0;
  if (it != bodies_.end()) {
    BodyRecord& r = it->second;
    // A stale record (its object gone, a Rigidbody2D came or went) or a setting that
    // needs a new body: rebuild it and, at this sync, its shapes.
    bool stale = r.owner.get() != owner || r.rigidbody.get() != rb || !server_->IsValid(r.handle);
    bool rebuild = !stale && rb && (r.fixed_rotation != rb->freeze_rotation_ || r.continuous != rb->continuous_);
    if (stale || rebuild) {
      if (rebuild) {
        carried_velocity = server_->GetVelocity(r.handle);
        carried_spin = server_->GetAngularVelocity(r.handle);
      }
      if (server_->IsValid(r.handle)) server_->DestroyBody(r.handle);
      for (auto& [c, rec] : colliders_)
        if (rec.owner == owner) rec.shape = -1;
      bodies_.erase(it);
      it = bodies_.end();
    }
  }
  if (it == bodies_.end()) {
    Transform* t = owner->transform();
    BodyDesc2D d;
    d.position = Vec2(t->position());
    d.angle = AngleOf(t);
    d.layer = owner->layer();
    if (rb) {
      d.type = ToBodyType(rb->body_type_);
      d.mass = rb->mass_;
      d.gravity_scale = rb->gravity_scale_;
      d.drag = rb->drag_;
      d.angular_drag = rb->angular_drag_;
      d.fixed_rotation = rb->freeze_rotation_;
      d.continuous = rb->continuous_;
      d.velocity = carried_velocity;
      d.angular_velocity = rb->freeze_rotation_ ? 0.0f : carried_spin;
    } else {
      d.type = BodyType::Static;
    }
    BodyRecord rec;
    rec.handle = server_->CreateBody(d);
    rec.owner = owner;
    rec.rigidbody = rb;
    rec.fixed_rotation = d.fixed_rotation;
    rec.continuous = d.continuous;
    rec.stamp = t->change_stamp();
    it = bodies_.emplace(owner, rec).first;
  }
  return it->second;
}

void PhysicsSystem2D::DropCollider(const ColliderRecord& rec) {
  auto b = bodies_.find(rec.owner);
  if (b != bodies_.end() && b->second.owner && rec.shape >= 0 && server_->IsValid(b->second.handle))
    server_->RemoveShape(b->second.handle, rec.shape);
  by_id_.erase(rec.id);
}

void PhysicsSystem2D::Sync() {
  synced_frame_ = Time::FrameCount();
  World& w = World::Current();

  // Records of destroyed objects go first, so a new object at a reused address starts clean.
  for (auto it = colliders_.begin(); it != colliders_.end();) {
    if (it->second.collider) {
      ++it;
      continue;
    }
    DropCollider(it->second);
    it = colliders_.erase(it);
  }
  for (auto it = bodies_.begin(); it != bodies_.end();) {
    if (it->second.owner) {
      ++it;
      continue;
    }
    if (server_->IsValid(it->second.handle)) server_->DestroyBody(it->second.handle);
    it = bodies_.erase(it);
  }
  for (auto& [o, b] : bodies_) b.seen = false;
  for (auto& [c, r] : colliders_) r.seen = false;

  for (Rigidbody2D* rb : w.FindObjectsOfType<Rigidbody2D>()) EnsureBody(rb->game_object(), rb).seen = true;

  for (Collider2D* c : w.FindObjectsOfType<Collider2D>()) {
    Rigidbody2D* rb = c->attached_rigidbody();
    GameObject* owner = rb ? rb->game_object() : c->game_object();
    BodyRecord& body = EnsureBody(owner, rb);
    body.seen = true;
    ShapeDesc2D desc;
    if (!c->BuildShape(desc, owner->transform())) continue;
    auto [it, fresh] = colliders_.try_emplace(c);
    ColliderRecord& rec = it->second;
    if (!fresh && rec.collider.get() != c) {  // a stale record at a reused address
      DropCollider(rec);
      rec = ColliderRecord{};
      fresh = true;
    }
    if (fresh) {
      rec.collider = c;
      rec.id = next_id_++;
      by_id_[rec.id] = c;
    }
    desc.user_data = rec.id;
    rec.seen = true;
    if (rec.owner != owner && rec.shape >= 0) {  // moved to another body (re-parented, Rigidbody2D changed)
      auto old = bodies_.find(rec.owner);
      if (old != bodies_.end() && server_->IsValid(old->second.handle))
        server_->RemoveShape(old->second.handle, rec.shape);
      rec.shape = -1;
    }
    rec.owner = owner;
    if (rec.shape >= 0 && !SameShape(rec.desc, desc)) {
      server_->RemoveShape(body.handle, rec.shape);
      rec.shape = -1;
    }
    if (rec.shape < 0) {
      rec.shape = server_->AddShape(body.handle, desc);
      rec.desc = desc;
    }
  }

  // Colliders that went away (disabled, deactivated, destroyed, unbuildable).
  for (auto it = colliders_.begin(); it != colliders_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    DropCollider(it->second);
    it = colliders_.erase(it);
  }
  for (auto it = bodies_.begin(); it != bodies_.end();) {
    if (!it->second.seen) {
      if (server_->IsValid(it->second.handle)) server_->DestroyBody(it->second.handle);
      it = bodies_.erase(it);
      continue;
    }
    // A transform moved by code teleports its body.
    GameObject* owner = it->second.owner.get();
    Transform* t = owner->transform();
    if (t->change_stamp() != it->second.stamp) {
      server_->SetPose(it->second.handle, Vec2(t->position()), AngleOf(t));
      it->second.stamp = t->change_stamp();
    }
    if (server_->GetLayer(it->second.handle) != owner->layer()) server_->SetLayer(it->second.handle, owner->layer());
    ++it;
  }
}

void PhysicsSystem2D::SyncIfStale() {
  if (synced_frame_ != Time::FrameCount()) Sync();
}

BodyHandle2D PhysicsSystem2D::BodyOf(const Rigidbody2D* rb) {
  auto it = bodies_.find(rb->game_object());
  if (it != bodies_.end() && it->second.rigidbody.get() == rb && server_->IsValid(it->second.handle))
    return it->second.handle;
  if (!rb->is_active_and_enabled() || rb->destroy_pending()) return {};
  MarkStale();  // the new body's shapes come at the next sync
  return EnsureBody(rb->game_object(), const_cast<Rigidbody2D*>(rb)).handle;
}

void PhysicsSystem2D::WriteBack() {
  // Dynamic bodies, and kinematic ones moved by MovePosition/MoveRotation.
  for (auto& [o, b] : bodies_) {
    Rigidbody2D* rb = b.rigidbody.get();
    GameObject* owner = b.owner.get();
    if (!rb || !owner || rb->body_type_ == RigidbodyType2D::Static || !server_->IsValid(b.handle)) continue;
    Transform* t = owner->transform();
    Vec2 pos = server_->GetPosition(b.handle);
    float angle = server_->GetAngle(b.handle);
    Vec3 world = t->position();
    if (glm::length(pos - Vec2(world)) > 1e-6f) t->SetPosition(Vec3(pos, world.z));
    float turn = math::DeltaAngle(AngleOf(t), angle);
    if (std::abs(turn) > 1e-3f) t->SetRotation(math::AngleAxis(turn, Vec3(0, 0, 1)) * t->rotation());
    b.stamp = t->change_stamp();
  }
}

void PhysicsSystem2D::DeliverEvents() {
  // Copies: receivers may change the scene (and a query may sync) while we walk.
  auto contacts = server_->ContactEvents();
  auto triggers = server_->TriggerEvents();
  auto collider_of = [&](BodyHandle2D body, int shape) -> Collider2D* {
    const ShapeDesc2D* s = server_->IsValid(body) ? server_->GetShape(body, shape) : nullptr;
    return s ? ColliderById(s->user_data) : nullptr;
  };
  for (const auto& e : contacts) {
    if (e.removed || e.phase == ContactPhase::Stay) continue;  // a removed side raises nothing
    Collider2D* ca = collider_of(e.a, e.shape_a);
    Collider2D* cb = collider_of(e.b, e.shape_b);
    if (!IsLive(ca) || !IsLive(cb)) continue;
    const bool begin = e.phase == ContactPhase::Begin;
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
    Collision2D for_a = make(cb, 1.0f);
    Collision2D for_b = make(ca, -1.0f);
    if (begin) {
      ToReceivers(ca, [&](Component* c) { c->OnCollisionEnter2D(for_a); });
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
    auto call = [&](Collider2D* receiver, Collider2D* arg) {
      if (e.phase == ContactPhase::Begin)
        ToReceivers(receiver, [&](Component* c) { c->OnTriggerEnter2D(arg); });
      else
        ToReceivers(receiver, [&](Component* c) { c->OnTriggerExit2D(arg); });
    };
    call(trig, other);
    if (IsLive(other) && IsLive(trig)) call(other, trig);
  }
}

void PhysicsSystem2D::FixedStep(float dt) {
  Sync();
  server_->Step(dt);
  WriteBack();
  DeliverEvents();
}

}  // namespace engine
