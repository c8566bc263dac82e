/*
 * Runs the 3D physics step and links the physics server to the scene. A fixed step syncs bodies
 * with the scene, advances the server, copies poses back to the transforms and then sends contact
 * and trigger callbacks, so receivers see the transforms of the finished step. Queries sync first
 * when no sync has run in the current frame, then turn server hits into colliders through the id
 * in each shape's user data. Colliders describe their shapes in the frame they are given, while
 * Rigidbody calls go straight to the live body. Both queries and Rigidbody calls find the system
 * through one pointer and cope with it being null.
 */
#include "platform/physics/physics_system.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"

#include <algorithm>

namespace engine {
namespace {
// Not owned. The constructor sets it, so with two systems alive the later one is used.
PhysicsSystem* g_physics = nullptr;

// The tolerance grows with the length of a: about 1e-5 near the origin, and 1e-5 * 100 = 1e-3 for
// a vector of length 99, where floats are coarser.
bool Near(Vec3 a, Vec3 b) { return glm::length(a - b) <= 1e-5f * (1 + glm::length(a)); }

// Mirrored objects give negative extents and flat ones give zero. Half extents of (0.5, 0, -1)
// become (0.5, 1e-4, 1), so the box keeps some volume.
Vec3 Safe(Vec3 s) { return glm::max(glm::abs(s), Vec3(1e-4f)); }
}  // namespace

// bodies_ is bound to *server_ by its member initializer, so server_ must stay declared before it
// in the class.
PhysicsSystem::PhysicsSystem() : server_(std::make_unique<PhysicsServer3D>()) { g_physics = this; }
PhysicsSystem::~PhysicsSystem() {
  // A system destroyed after a newer one was created must not clear the newer one's pointer.
  if (g_physics == this) g_physics = nullptr;
}
PhysicsSystem* PhysicsSystem::Current() { return g_physics; }

Collider* PhysicsSystem::ColliderById(uint64_t id) const { return bodies_.ColliderById(id); }

// The server and the old handle are unused: NeedsNewBody is false in 3D, so there is no motion to
// carry over to a rebuilt body.
BodyDesc PhysicsSystem::BodyTraits::Describe(Server&, GameObject* owner, Rigidbody* rb, Handle) {
  BodyDesc d;
  Transform* t = owner->transform();
  d.position = t->position();
  d.rotation = t->rotation();
  d.layer = owner->layer();
  // Without a Rigidbody only pose, layer and type are set; mass, drag and the rest keep the
  // defaults of BodyDesc.
  if (!rb) {
    d.type = BodyType::Static;
    return d;
  }
  d.type = rb->kinematic_ ? BodyType::Kinematic : BodyType::Dynamic;
  d.mass = rb->mass_;
  d.drag = rb->drag_;
  d.angular_drag = rb->angular_drag_;
  d.use_gravity = rb->use_gravity_;
  d.continuous = rb->continuous_;
  d.freeze_rotation = rb->freeze_rotation_;
  d.freeze_position = rb->freeze_position_;
  return d;
}

// Poses computed through the transforms carry float noise; tiny differences are not changes.
bool PhysicsSystem::BodyTraits::SameShape(const ShapeDesc& a, const ShapeDesc& b) {
  // Sizes and poses go through transform arithmetic and get a tolerance. Trigger flag, friction
  // and restitution are copied straight from the component, so exact comparison works for them.
  return a.type == b.type && Near(a.half_extents, b.half_extents) && std::abs(a.radius - b.radius) <= 1e-6f &&
         std::abs(a.height - b.height) <= 1e-6f && a.axis == b.axis && Near(a.center, b.center) &&
         math::Angle(a.rotation, b.rotation) < 1e-2f && a.is_trigger == b.is_trigger &&
         a.friction == b.friction && a.restitution == b.restitution && a.points.size() == b.points.size() &&
         a.indices.size() == b.indices.size() && (a.points.empty() || a.points.front() == b.points.front());
}

int PhysicsSystem::BodyTraits::Reshape(Server& server, Handle body, int shape, const ShapeDesc& desc) {
  // The shape is replaced in its slot, so the index stays valid and is handed back unchanged. The
  // 2D version may return a new one.
  server.SetShape(body, shape, desc);
  return shape;
}

void PhysicsSystem::BodyTraits::SetPose(Server& server, Handle body, const Transform* t) {
  server.SetPose(body, t->position(), t->rotation());
}

void PhysicsSystem::Sync() {
  // Recorded before the work, so a SyncIfStale reached from inside bodies_.Sync would find the
  // frame current and not start a second sync.
  synced_frame_ = Time::FrameCount();
  bodies_.Sync(World::Current());
}

void PhysicsSystem::SyncIfStale() {
  // The initial value ~0 matches no real frame, so the first query syncs. A change made after this
  // frame's sync stays invisible to queries until the next Sync.
  if (synced_frame_ != Time::FrameCount()) Sync();
}

// Looks up first and creates second; the active check guards only creation. The const_cast is
// there because const getters such as velocity() also come through here, while EnsureBody takes a
// mutable Rigidbody.
BodyHandle PhysicsSystem::BodyOf(const Rigidbody* rb) {
  if (BodyHandle h = bodies_.Existing(rb)) return h;
  if (!rb->is_active_and_enabled()) return {};
  return bodies_.EnsureBody(rb->game_object(), const_cast<Rigidbody*>(rb)).handle;
}

bool PhysicsSystem::WantsFrame() const {
  for (auto& [o, b] : bodies_.records()) {
    const Rigidbody* rb = b.rigidbody.get();
    // The handle is tested before IsSleeping is asked about it. Kinematic bodies do not count,
    // since they move only when told to.
    if (rb && !rb->is_kinematic() && server_->IsValid(b.handle) && !server_->IsSleeping(b.handle)) return true;
  }
  return false;
}

void PhysicsSystem::WriteBack() {
  for (auto& [o, b] : bodies_.records()) {
    Rigidbody* rb = b.rigidbody.get();
    GameObject* owner = b.owner.get();
    // Records without a Rigidbody are static bodies and have no pose to return; a null owner means
    // there is no transform to write to.
    if (!rb || rb->is_kinematic() || !owner) continue;
    BodyPose pose = server_->GetPose(b.handle);
    Transform* t = owner->transform();
    t->SetPosition(pose.position);
    t->SetRotation(pose.rotation);
    // Read after both setters so that it includes this write. Read earlier, the record would lag
    // behind a change the step itself made, which could then pass for a move made by the scene.
    b.stamp = t->change_stamp();
  }
  // Kinematic bodies moved by MovePosition: the transform follows too.
  for (auto& [o, b] : bodies_.records()) {
    Rigidbody* rb = b.rigidbody.get();
    GameObject* owner = b.owner.get();
    if (!rb || !rb->is_kinematic() || !owner) continue;
    BodyPose pose = server_->GetPose(b.handle);
    Transform* t = owner->transform();
    // Written only on a real difference, so a kinematic transform that physics did not move is
    // left alone rather than nudged by rounding.
    if (glm::length(pose.position - t->position()) > 1e-6f || math::Angle(pose.rotation, t->rotation()) > 1e-3f) {
      t->SetPosition(pose.position);
      t->SetRotation(pose.rotation);
    }
    b.stamp = t->change_stamp();
  }
}

namespace {

// Sends to every component of the collider's object, and of the body's object when it differs.
template <class Fn>
void ToReceivers(Collider* receiver, Fn&& fn) {
  GameObject* a = receiver->game_object();
  Rigidbody* rb = receiver->attached_rigidbody();
  // The body's object is often the collider's own object; the b != a test below then keeps its
  // components from getting the event twice.
  GameObject* b = rb ? rb->game_object() : nullptr;
  auto send = [&](GameObject* obj) {
    // Tested when sending, not up front, so the second object is skipped if callbacks on the first
    // one deactivated or destroyed it.
    if (!obj || !obj->active_in_hierarchy() || obj->destroy_pending()) return;
    // An index with the size read on each turn copes with callbacks that add components; iterators
    // could dangle when the list grows.
    for (size_t i = 0; i < obj->components().size(); ++i) {
      Component* c = obj->components()[i].get();
      if (!c->is_active_and_enabled()) continue;
      // Caught per component, so one throwing handler is logged and the remaining components still
      // get the event.
      try {
        fn(c);
      } catch (const std::exception& ex) {
        Log::Error(std::string(c->TypeName()) + " physics event: " + ex.what());
      }
    }
  };
  send(a);
  if (b != a) send(b);
}

// Accepts null, so lookups by id can be passed in directly. Callers ask again between callbacks,
// because the answer can change while events are being delivered.
bool Live(const Collider* c) {
  return c && c->game_object()->active_in_hierarchy() && !c->game_object()->destroy_pending() && c->enabled();
}

}  // namespace

void PhysicsSystem::DeliverEvents() {
  // Copy: receivers may change the scene (and a query may sync) while we walk.
  auto collisions = server_->CollisionEvents();
  auto triggers = server_->TriggerEvents();
  // Events name a body and a shape index, and the shape's user data holds the collider id. An
  // earlier callback may have removed the body, so the handle is checked first; null makes the
  // Live test below drop the event.
  auto collider_of = [&](BodyHandle body, int shape) -> Collider* {
    const ShapeDesc* s = server_->IsValid(body) ? server_->GetShape(body, shape) : nullptr;
    return s ? ColliderById(s->user_data) : nullptr;
  };
  for (const auto& e : collisions) {
    if (e.removed) continue;  // a side was disabled or destroyed: it raises nothing
    Collider* ca = collider_of(e.a, e.shape_a);
    Collider* cb = collider_of(e.b, e.shape_b);
    if (!Live(ca) || !Live(cb)) continue;
    // Describes the contact as seen by one side, with `other` as its partner. For sign -1 a normal
    // of (0, 1, 0) becomes (0, -1, 0) and the impulse flips too, while the point and separation
    // are the same for both sides.
    auto make = [&](Collider* other, Vec3 rel, float sign) {
      Collision col;
      col.collider = other;
      col.game_object = other->game_object();
      col.transform = other->transform();
      col.rigidbody = other->attached_rigidbody();
      col.relative_velocity = rel;
      col.impulse = e.impulse * sign;
      for (int i = 0; i < e.point_count; ++i)
        col.contacts.push_back({e.points[i].point, e.points[i].normal * sign, e.points[i].separation});
      return col;
    };
    // Both views are built before any callback runs, so what A's handlers do to the scene does not
    // alter the data B receives.
    Collision for_a = make(cb, e.relative_velocity, 1.0f);
    Collision for_b = make(ca, -e.relative_velocity, -1.0f);
    switch (e.phase) {
      case ContactPhase::Begin:
        ToReceivers(ca, [&](Component* c) { c->OnCollisionEnter(for_a); });
        // A's handlers may have disabled or destroyed B, hence the second test.
        if (Live(cb)) ToReceivers(cb, [&](Component* c) { c->OnCollisionEnter(for_b); });
        break;
      case ContactPhase::Stay:
        ToReceivers(ca, [&](Component* c) { c->OnCollisionStay(for_a); });
        if (Live(cb)) ToReceivers(cb, [&](Component* c) { c->OnCollisionStay(for_b); });
        break;
      case ContactPhase::End:
        ToReceivers(ca, [&](Component* c) { c->OnCollisionExit(for_a); });
        if (Live(cb)) ToReceivers(cb, [&](Component* c) { c->OnCollisionExit(for_b); });
        break;
    }
  }
  for (const auto& e : triggers) {
    if (e.removed) continue;
    Collider* trig = collider_of(e.trigger_body, e.trigger_shape);
    Collider* other = collider_of(e.other_body, e.other_shape);
    if (!Live(trig) || !Live(other)) continue;
    // The receiver's components are handed the opposite collider. It is called twice with the
    // roles swapped, so both the trigger and the collider that touched it are told.
    auto call = [&](Collider* receiver, Collider* arg) {
      switch (e.phase) {
        case ContactPhase::Begin: ToReceivers(receiver, [&](Component* c) { c->OnTriggerEnter(arg); }); break;
        case ContactPhase::Stay: ToReceivers(receiver, [&](Component* c) { c->OnTriggerStay(arg); }); break;
        case ContactPhase::End: ToReceivers(receiver, [&](Component* c) { c->OnTriggerExit(arg); }); break;
      }
    };
    call(trig, other);
    // Both are tested again: one is about to receive the call and the other is its argument, and
    // the first round may have changed either.
    if (Live(other) && Live(trig)) call(other, trig);
  }
}

void PhysicsSystem::FixedStep(float dt) {
  // Unconditional, unlike the queries: several steps can fall in one frame, and callbacks of the
  // previous step may have changed the scene since.
  Sync();
  server_->Step(dt);
  WriteBack();
  DeliverEvents();
}

// Physics queries --------------------------------------------------------

namespace {
// Layer masks test each collider's own object (a body's children may sit on other layers).
bool Fill(PhysicsSystem* sys, const engine::RaycastHit& in, uint32_t mask, RaycastHitInfo* out) {
  Collider* c = sys->ColliderById(in.shape_user_data);
  // With mask 4 (binary 100), layer 2 gives (4 >> 2) & 1 = 1 and passes, while layer 3 gives 0.
  // False tells the caller to go on to the next hit.
  if (!Live(c) || !((mask >> c->game_object()->layer()) & 1u)) return false;
  // out may be null when the caller only wants to know whether something was hit. It is written
  // only for accepted hits.
  if (out) {
    out->point = in.point;
    out->normal = in.normal;
    out->distance = in.distance;
    out->collider = c;
    out->transform = c->transform();
    out->rigidbody = c->attached_rigidbody();
    out->game_object = c->game_object();
  }
  return true;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, float max_distance, uint32_t layer_mask, RaycastHitInfo* hit, bool hit_triggers) {
  auto* sys = PhysicsSystem::Current();
  if (!sys) return false;
  sys->SyncIfStale();
  // The server is asked for all layers and all hits, and Fill applies the mask per collider.
  // Passing the mask down would test the body's layer, which is that of its owner, and a
  // single-hit query could end on a collider the mask excludes. The first accepted hit in the
  // server's order wins.
  for (const auto& h : sys->server().RaycastAll(ray.origin, ray.direction, max_distance, kAllLayers, hit_triggers))
    if (Fill(sys, h, layer_mask, hit)) return true;
  return false;
}

std::vector<RaycastHitInfo> Physics::RaycastAll(const Ray& ray, float max_distance, uint32_t layer_mask, bool hit_triggers) {
  std::vector<RaycastHitInfo> out;
  auto* sys = PhysicsSystem::Current();
  if (!sys) return out;
  sys->SyncIfStale();
  for (const auto& h : sys->server().RaycastAll(ray.origin, ray.direction, max_distance, kAllLayers, hit_triggers)) {
    RaycastHitInfo info;
    // Keeps the server's order with one entry per accepted hit; unlike Collect, it does not merge
    // repeated colliders.
    if (Fill(sys, h, layer_mask, &info)) out.push_back(info);
  }
  return out;
}

static std::vector<Collider*> Collect(PhysicsSystem* sys, const std::vector<ShapeRef>& refs, uint32_t mask) {
  std::vector<Collider*> out;
  for (const auto& r : refs) {
    Collider* c = sys->ColliderById(r.shape_user_data);
    // A collider reported more than once is listed once, at its first position. The linear search
    // makes the cost grow with the square of the result count, which matters only for very large
    // overlaps.
    if (Live(c) && ((mask >> c->game_object()->layer()) & 1u) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 half, Quat rot, uint32_t mask, bool hit_triggers) {
  auto* sys = PhysicsSystem::Current();
  if (!sys) return {};
  sys->SyncIfStale();
  return Collect(sys, sys->server().OverlapBox(center, half, rot, kAllLayers, hit_triggers), mask);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t mask, bool hit_triggers) {
  auto* sys = PhysicsSystem::Current();
  if (!sys) return {};
  sys->SyncIfStale();
  return Collect(sys, sys->server().OverlapSphere(center, radius, kAllLayers, hit_triggers), mask);
}

Vec3 Physics::gravity() {
  auto* sys = PhysicsSystem::Current();
  // Without a system callers still get a usable downward gravity. It is only a fallback:
  // SetGravity stores nothing in that case.
  return sys ? sys->server().GetGravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(Vec3 g) {
  if (auto* sys = PhysicsSystem::Current()) sys->server().SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The server's flag means "do collide", so ignore is inverted: ignoring a pair passes false.
  if (auto* sys = PhysicsSystem::Current()) sys->server().SetLayerCollision(a, b, !ignore);
}

// Layers outside 0..31 are dropped, since shifting a 32-bit value by a negative count or by 32 and
// more is undefined. {0, 3, 40} gives 1 | 8 = 9.
uint32_t LayerMask(std::initializer_list<int> layers) {
  uint32_t m = 0;
  for (int l : layers)
    if (l >= 0 && l < 32) m |= 1u << l;
  return m;
}

// Colliders --------------------------------------------------------------

Rigidbody* Collider::attached_rigidbody() const {
  // Starts at the collider's own object and takes the nearest active Rigidbody. A disabled one is
  // passed over, so the collider then belongs to the next one up, or to none. The walk is repeated
  // on each call, so the result follows reparenting.
  for (const Transform* t = transform(); t; t = t->parent()) {
    Rigidbody* rb = t->game_object()->GetComponent<Rigidbody>();
    if (rb && rb->is_active_and_enabled()) return rb;
  }
  return nullptr;
}

// Empty because Sync compares the scene with the bodies and picks up enabled and disabled
// colliders itself.
void Collider::OnEnable() {}
void Collider::OnDisable() {}

namespace {
// Pose of `t` relative to `frame`, and the scale of `t`.
void Relative(const Transform* t, const Transform* frame, Vec3 local_center, Vec3* center, Quat* rot) {
  // A body has no scale, so offsets must be in world units along the frame's axes.
  // InverseTransformPoint divides the frame's scale out and the multiplication puts it back: with
  // t and frame the same unrotated object at the origin with scale 2, center (1, 0, 0) goes to (2,
  // 0, 0), back to (1, 0, 0), and ends as (2, 0, 0).
  Vec3 world_center = t->TransformPoint(local_center);
  *center = frame->InverseTransformPoint(world_center) * frame->lossy_scale();
  *rot = glm::inverse(frame->rotation()) * t->rotation();
}
}  // namespace

bool BoxCollider::BuildShape(ShapeDesc& out, const Transform* frame) const {
  out.type = ShapeType::Box;
  // size is the full edge length: size 2 at scale 3 gives a half extent of 3.
  out.half_extents = Safe(size * transform()->lossy_scale() * 0.5f);
  Relative(transform(), frame, center, &out.center, &out.rotation);
  out.is_trigger = is_trigger;
  out.friction = friction;
  out.restitution = bounciness;
  return true;
}

bool SphereCollider::BuildShape(ShapeDesc& out, const Transform* frame) const {
  out.type = ShapeType::Sphere;
  Vec3 s = glm::abs(transform()->lossy_scale());
  // A sphere cannot stretch, so the largest axis decides: radius 0.5 with scale (1, 3, 2) gives
  // 1.5.
  out.radius = std::max(1e-4f, radius * std::max({s.x, s.y, s.z}));
  Relative(transform(), frame, center, &out.center, &out.rotation);
  out.is_trigger = is_trigger;
  out.friction = friction;
  out.restitution = bounciness;
  return true;
}

bool CapsuleCollider::BuildShape(ShapeDesc& out, const Transform* frame) const {
  out.type = ShapeType::Capsule;
  Vec3 s = glm::abs(transform()->lossy_scale());
  // Clamped because d indexes the scale vector below.
  int d = std::clamp(direction, 0, 2);
  // The radius follows the larger of the two axes across the capsule, and the height follows the
  // axis along it.
  float radial = d == 0 ? std::max(s.y, s.z) : d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  out.radius = std::max(1e-4f, radius * radial);
  // Height is the full length with both caps, so it cannot be less than the diameter. Direction 1,
  // radius 0.5, height 2 and scale (3, 1, 1) give radius 1.5 and height max(3, 2) = 3, which is a
  // sphere.
  out.height = std::max(out.radius * 2, height * s[d]);
  out.axis = d;
  Relative(transform(), frame, center, &out.center, &out.rotation);
  out.is_trigger = is_trigger;
  out.friction = friction;
  out.restitution = bounciness;
  return true;
}

bool MeshCollider::BuildShape(ShapeDesc& out, const Transform* frame) const {
  // False means there is no shape to build; out is still untouched at this point.
  if (!mesh || mesh->positions.empty()) return false;
  Vec3 s = transform()->lossy_scale();
  out.type = convex ? ShapeType::ConvexHull : ShapeType::TriangleMesh;
  out.points.reserve(mesh->positions.size());
  // The scale is baked into the points, because the description has no scale field.
  for (const Vec3& p : mesh->positions) out.points.push_back(p * s);
  // A hull is defined by its points alone; only the triangle mesh needs indices.
  if (!convex) out.indices = mesh->indices;
  // Mesh points are already relative to the object's origin, so there is no extra center offset.
  Relative(transform(), frame, Vec3(0), &out.center, &out.rotation);
  out.is_trigger = is_trigger;
  out.friction = friction;
  out.restitution = bounciness;
  return true;
}

// Rigidbody --------------------------------------------------------------

namespace {
// Runs fn on the body of rb. BodyOf may create that body, so a force can be applied before the
// next sync. With no system or no body fn is not called, so getters set their fallback value
// beforehand.
template <class Fn>
void WithBody(const Rigidbody* rb, Fn&& fn) {
  auto* sys = PhysicsSystem::Current();
  if (!sys) return;
  BodyHandle h = sys->BodyOf(rb);
  if (h && sys->server().IsValid(h)) fn(sys->server(), h);
}
}  // namespace

// Copies settings only. Velocity and sleep state live in the server's body, and the copy gets a
// body of its own.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o), mass_(o.mass_), drag_(o.drag_), angular_drag_(o.angular_drag_), use_gravity_(o.use_gravity_),
      kinematic_(o.kinematic_), continuous_(o.continuous_), freeze_rotation_(o.freeze_rotation_),
      freeze_position_(o.freeze_position_) {}

void Rigidbody::SetMass(float m) {
  // The field is set before WithBody, because that call may create the body and Describe reads the
  // field. It also keeps the value when there is no body yet. The setters below that have a field
  // work the same way.
  mass_ = m;
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.SetMass(h, m); });
}
void Rigidbody::SetDrag(float d) {
  drag_ = d;
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.SetDrag(h, d); });
}
void Rigidbody::SetAngularDrag(float d) {
  angular_drag_ = d;
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.SetAngularDrag(h, d); });
}
void Rigidbody::SetUseGravity(bool u) {
  use_gravity_ = u;
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.SetUseGravity(h, u); });
}
void Rigidbody::SetKinematic(bool k) {
  // Not just a shortcut: going on would reset the body's pose and wake it although nothing
  // changed.
  if (kinematic_ == k) return;
  kinematic_ = k;
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) {
    // Start from where the transform is now.
    s.SetPose(h, transform()->position(), transform()->rotation());
    s.SetKinematic(h, k);
    // A body that was asleep would otherwise not react to its new mode.
    s.WakeUp(h);
  });
}
void Rigidbody::SetConstraints(uint8_t fr, uint8_t fp) {
  freeze_rotation_ = fr;
  freeze_position_ = fp;
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.SetFreeze(h, fr, fp); });
}
void Rigidbody::SetContinuous(bool c) {
  continuous_ = c;
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.SetContinuous(h, c); });
}

Vec3 Rigidbody::velocity() const {
  Vec3 v(0);
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { v = s.GetVelocity(h); });
  return v;
}
// No field keeps the velocity, so without a body the value is dropped. Forces and torques behave
// the same way.
void Rigidbody::SetVelocity(Vec3 v) {
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.SetVelocity(h, v); });
}
Vec3 Rigidbody::angular_velocity() const {
  Vec3 v(0);
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { v = s.GetAngularVelocity(h); });
  return v;
}
void Rigidbody::SetAngularVelocity(Vec3 w) {
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.SetAngularVelocity(h, w); });
}
Vec3 Rigidbody::position() const {
  // The transform is the fallback; with a body the server's pose wins. The two can differ, for
  // example after the transform was moved and before the next sync.
  Vec3 p = transform()->position();
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { p = s.GetPosition(h); });
  return p;
}
Quat Rigidbody::rotation() const {
  Quat q = transform()->rotation();
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { q = s.GetRotation(h); });
  return q;
}
Vec3 Rigidbody::world_center_of_mass() const {
  // Without a body the object's origin takes the place of the center of mass.
  Vec3 p = transform()->position();
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { p = s.GetWorldCenterOfMass(h); });
  return p;
}
Vec3 Rigidbody::GetPointVelocity(Vec3 wp) const {
  Vec3 v(0);
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { v = s.GetPointVelocity(h, wp); });
  return v;
}
void Rigidbody::AddForce(Vec3 f, ForceMode m) {
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.AddForce(h, f, m, ForceSpace::World); });
}
void Rigidbody::AddRelativeForce(Vec3 f, ForceMode m) {
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.AddForce(h, f, m, ForceSpace::Local); });
}
void Rigidbody::AddTorque(Vec3 t, ForceMode m) {
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.AddTorque(h, t, m, ForceSpace::World); });
}
void Rigidbody::AddRelativeTorque(Vec3 t, ForceMode m) {
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.AddTorque(h, t, m, ForceSpace::Local); });
}
void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 p, ForceMode m) {
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.AddForceAtPosition(h, f, p, m); });
}
void Rigidbody::MovePosition(Vec3 p) {
  // Only the server is told here. The transform follows in WriteBack after a step.
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.MovePosition(h, p); });
}
void Rigidbody::MoveRotation(Quat q) {
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.MoveRotation(h, q); });
}
void Rigidbody::WakeUp() {
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.WakeUp(h); });
}
void Rigidbody::Sleep() {
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { s.Sleep(h); });
}
bool Rigidbody::IsSleeping() const {
  bool sl = false;
  WithBody(this, [&](PhysicsServer3D& s, BodyHandle h) { sl = s.IsSleeping(h); });
  return sl;
}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}

}  // namespace engine
