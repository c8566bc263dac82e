// Body and collider bookkeeping shared by the 3D and 2D physics systems: one
// body per rigidbody object (with the colliders on it and its children as
// shapes) and one static body per object that has colliders but no rigidbody
// above it.
//
// Records are keyed by object and collider address; each also holds a Ref, so
// a record whose object was destroyed reads absent. Those records are purged
// before anything else in Sync, so a new object that reuses a freed address
// never inherits an old body or shape.
//
// Traits name the backend types (Server, Handle, Rigidbody, Collider, BodyDesc,
// ShapeDesc) and supply the steps that differ between backends:
//   Describe(server, owner, rb, carry)  settings of a new body; motion from `carry` when set
//   NeedsNewBody(built, rb)             a setting changed that the server cannot change in place
//   SameShape(a, b)                     equal within float noise
//   Reshape(server, body, shape, desc)  applies a changed shape; returns its index
//   SetPose(server, body, transform)    teleports the body to the transform
#pragma once

#include "platform/scene/ref.hpp"
#include "platform/scene/world.hpp"

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Traits>
class BodyRegistry {
 public:
  using Server = typename Traits::Server;
  using Handle = typename Traits::Handle;
  using Rigidbody = typename Traits::Rigidbody;
  using Collider = typename Traits::Collider;
  using BodyDesc = typename Traits::BodyDesc;
  using ShapeDesc = typename Traits::ShapeDesc;

  struct BodyRecord {
    Handle handle;
    Ref<GameObject> owner;
    Ref<Rigidbody> rigidbody;
    BodyDesc desc;  // the settings the body was created with
    uint64_t stamp = 0;
    bool seen = false;
  };

  explicit BodyRegistry(Server& server) : server_(server) {}

  /// Brings bodies and shapes in line with the world (new, disabled or destroyed colliders, moved transforms).
  void Sync(World& w);
  /// The body record of `owner` for `rb` (nullptr: static), built or rebuilt as needed.
  BodyRecord& EnsureBody(GameObject* owner, Rigidbody* rb);
  /// The valid body already built for `rb`, or an empty handle.
  Handle Existing(const Rigidbody* rb) const;
  /// The collider behind a shape's user data, or nullptr.
  Collider* ColliderById(uint64_t id) const;
  /// The body records by owner object.
  std::unordered_map<const GameObject*, BodyRecord>& records() { return bodies_; }
  const std::unordered_map<const GameObject*, BodyRecord>& records() const { return bodies_; }

 private:
  struct ColliderRecord {
    Ref<Collider> collider;
    const GameObject* owner = nullptr;
    int shape = -1;
    uint64_t id = 0;
    ShapeDesc desc;
    bool seen = false;
  };
  void DropBody(const BodyRecord& rec) {
    if (server_.IsValid(rec.handle)) server_.DestroyBody(rec.handle);
  }
  void DropCollider(const ColliderRecord& rec);

  Server& server_;
  std::unordered_map<const GameObject*, BodyRecord> bodies_;
  std::unordered_map<const Collider*, ColliderRecord> colliders_;
  std::unordered_map<uint64_t, Ref<Collider>> by_id_;
  uint64_t next_id_ = 1;
};

template <class Traits>
typename Traits::Collider* BodyRegistry<Traits>::ColliderById(uint64_t id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second.get();
}

template <class Traits>
typename Traits::Handle BodyRegistry<Traits>::Existing(const Rigidbody* rb) const {
  auto it = bodies_.find(rb->game_object());
  if (it != bodies_.end() && it->second.rigidbody.get() == rb && server_.IsValid(it->second.handle))
    return it->second.handle;
  return {};
}

template <class Traits>
auto BodyRegistry<Traits>::EnsureBody(GameObject* owner, Rigidbody* rb) -> BodyRecord& {
  auto it = bodies_.find(owner);
  Handle carry{};
  if (it != bodies_.end()) {
    // A stale record (its object gone and the address reused, a rigidbody came or went)
    // or a setting that needs a new body: rebuild it and, at this sync, its shapes.
    const BodyRecord& r = it->second;
    bool stale = r.owner.get() != owner || r.rigidbody.get() != rb || !server_.IsValid(r.handle);
    if (!stale && !(rb && Traits::NeedsNewBody(r.desc, *rb))) return it->second;
    if (!stale) carry = r.handle;
  }
  BodyRecord rec;
  rec.desc = Traits::Describe(server_, owner, rb, carry);
  if (it != bodies_.end()) {
    DropBody(it->second);
    for (auto& [c, cr] : colliders_)
      if (cr.owner == owner) cr.shape = -1;
    bodies_.erase(it);
  }
  rec.handle = server_.CreateBody(rec.desc);
  rec.owner = owner;
  rec.rigidbody = rb;
  rec.stamp = owner->transform()->change_stamp();
  return bodies_.emplace(owner, std::move(rec)).first->second;
}

template <class Traits>
void BodyRegistry<Traits>::DropCollider(const ColliderRecord& rec) {
  auto b = bodies_.find(rec.owner);
  if (b != bodies_.end() && b->second.owner && rec.shape >= 0 && server_.IsValid(b->second.handle))
    server_.RemoveShape(b->second.handle, rec.shape);
  by_id_.erase(rec.id);
}

template <class Traits>
void BodyRegistry<Traits>::Sync(World& w) {
  // Records of destroyed objects go first, so a new object at a reused address starts clean.
  std::erase_if(colliders_, [&](const auto& kv) {
    if (kv.second.collider) return false;
    DropCollider(kv.second);
    return true;
  });
  std::erase_if(bodies_, [&](const auto& kv) {
    if (kv.second.owner) return false;
    DropBody(kv.second);
    return true;
  });
  for (auto& [o, b] : bodies_) b.seen = false;
  for (auto& [c, r] : colliders_) r.seen = false;

  for (Rigidbody* rb : w.template FindObjectsOfType<Rigidbody>()) EnsureBody(rb->game_object(), rb).seen = true;

  for (Collider* c : w.template FindObjectsOfType<Collider>()) {
    Rigidbody* rb = c->attached_rigidbody();
    GameObject* owner = rb ? rb->game_object() : c->game_object();
    BodyRecord& body = EnsureBody(owner, rb);
    body.seen = true;
    ShapeDesc desc;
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
    if (rec.owner != owner && rec.shape >= 0) {  // moved to another body (re-parented, rigidbody changed)
      auto old = bodies_.find(rec.owner);
      if (old != bodies_.end() && server_.IsValid(old->second.handle))
        server_.RemoveShape(old->second.handle, rec.shape);
      rec.shape = -1;
    }
    rec.owner = owner;
    if (rec.shape >= 0 && Traits::SameShape(rec.desc, desc)) continue;
    rec.shape = rec.shape < 0 ? server_.AddShape(body.handle, desc)
                              : Traits::Reshape(server_, body.handle, rec.shape, desc);
    rec.desc = std::move(desc);
  }

  // Colliders that went away (disabled, deactivated, destroyed, unbuildable), then their bodies.
  std::erase_if(colliders_, [&](const auto& kv) {
    if (kv.second.seen) return false;
    DropCollider(kv.second);
    return true;
  });
  std::erase_if(bodies_, [&](const auto& kv) {
    if (kv.second.seen) return false;
    DropBody(kv.second);
    return true;
  });
  for (auto& [o, b] : bodies_) {
    // A transform moved by code teleports its body.
    GameObject* owner = b.owner.get();
    Transform* t = owner->transform();
    if (t->change_stamp() != b.stamp) {
      Traits::SetPose(server_, b.handle, t);
      b.stamp = t->change_stamp();
    }
    if (server_.GetLayer(b.handle) != owner->layer()) server_.SetLayer(b.handle, owner->layer());
  }
}

}  // namespace engine
