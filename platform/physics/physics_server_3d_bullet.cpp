// PhysicsServer3D on Bullet 3 (btDiscreteDynamicsWorld, single precision).
//
// Index
//   1. Conversions and constants
//   2. Internal records (Body, ShapeSlot, pair keys)
//   3. Bullet hooks (contact-added callback, layer filter)
//   4. Impl: bodies and their Bullet objects (Rebuild)
//   5. Impl: step and events
//   6. Impl: queries
//   7. PhysicsServer3D forwarding
//
// Design notes
// - No headless twin: Bullet needs no display or device, so tests run this backend.
// - Every body is one btRigidBody. One solid shape is used directly, with the centre
//   of mass at the shape's local pose; several solid shapes form a btCompoundShape in
//   its principal frame (masses by volume). `Body::com` is that frame in body space,
//   so body pose = rigid-body transform * inverse(com).
// - Trigger shapes are separate btCollisionObjects (kinematic, no contact response)
//   that follow their body; so a body may mix solid and trigger shapes.
// - Bullet's compound and mesh algorithms overwrite a contact point's child index with
//   triangle indices. The contact-added callback walks the wrapper chain to the shape
//   we built (user index >= 0, user pointer = ShapeSlot) and stores our shape index in
//   m_index0/m_index1; it also averages friction and restitution like the common engine.
// - Pairs pass a broadphase filter: the layer matrix; solid pairs need a dynamic body;
//   trigger pairs need one body that is not static; never two parts of one body.
// - Events come from the dispatcher's manifolds after each step. A solid pair touches
//   when a point is within kContactSlop or took impulse; a trigger pair when a point
//   penetrates. Pairs are tracked across steps to make Begin/Stay/End. Destroying or
//   disabling ends the pairs at once (queued End with removed = true).
// - Ray casts walk the broadphase and test each child shape with rayTestSingle, so the
//   shape index and trigger filtering are exact per shape; overlaps use contactTest.
// - Drag is applied by the server (Unity-like law), Bullet's own damping is zero.
// - Kinematic MovePosition sets the body's transform before the step; Bullet derives
//   its velocity from the previous transform (saveKinematicState), so contacts push.
// - Sleep thresholds 0.1 m/s and 0.1 rad/s. Every push, teleport, type change or shape
//   change wakes the body; removing or moving a sleeping/static support wakes what
//   touches it.
#include "platform/physics/physics_server_3d.hpp"
#include "platform/physics/shape_pair_key.hpp"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

namespace engine {

// ===========================================================================
// 1. Conversions and constants
// ===========================================================================
namespace {

btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// Normalises on the way in, because Bullet expects unit rotations. The scalar comes last in
// Bullet's constructor, while ToQuat passes it first for the engine's Quat.
btQuaternion ToBt(Quat q) {
  float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  // An all-zero quaternion has no direction to normalise, so it becomes the identity instead of
  // dividing by zero.
  if (len < 1e-9f) return btQuaternion::getIdentity();
  return btQuaternion(q.x / len, q.y / len, q.z / len, q.w / len);
}
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Stored as the user index of each collision object and read back by Resolve, which treats an
// object with another value, such as the temporary query object in Overlap, as not ours.
constexpr int kKindBody = 1;
constexpr int kKindTrigger = 2;
constexpr float kContactSlop = 0.005f;     // a solid pair within this separation touches
constexpr float kTriggerSlop = 0.0f;       // a trigger pair must overlap
constexpr float kMaxRayLength = 1.0e4f;    // infinite rays are clamped to this
constexpr float kLinearSleep = 0.1f;       // m/s
constexpr float kAngularSleep = 0.25f;     // rad/s (a unit box at Unity-like sleep energy)
// Floor for box half extents and capsule or sphere radii, so degenerate input still gives a shape
// with some volume.
constexpr float kMinSize = 1.0e-4f;

}  // namespace

// ===========================================================================
// 2. Internal records
// ===========================================================================
namespace {

struct Body;

// One shape of a body. Slots are held by unique_ptr and stay in the body's vector after removal,
// so both their address and their index stay fixed. Bullet shapes and trigger objects keep raw
// pointers to the slot, and callers keep the index.
struct ShapeSlot {
  Body* body = nullptr;
  int index = -1;
  bool alive = true;
  ShapeDesc desc;
  std::unique_ptr<btCollisionShape> shape;
  // Holds raw pointers into mesh_indices and mesh_vertices, and the mesh shape in turn points to
  // it. The two vectors must not change while that shape is in use.
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<int> mesh_indices;
  std::vector<btScalar> mesh_vertices;
  // Compared with the wanted form in Rebuild, so a type change between dynamic and non-dynamic
  // rebuilds a mesh even when its description is unchanged.
  bool built_as_hull = false;  // a TriangleMesh built as its convex hull (dynamic body)
  bool dirty = true;           // geometry must be rebuilt
  std::unique_ptr<btCollisionObject> trigger;  // while the body is in the world

  // Solid and Trigger exclude each other, and a removed or disabled shape is neither.
  bool Solid() const { return alive && desc.enabled && !desc.is_trigger; }
  bool Trigger() const { return alive && desc.enabled && desc.is_trigger; }
};

// The plain fields hold the requested state and Rebuild carries them over to `rb`. The body lives
// on the heap because the rigid body's user pointer, every slot and pending_moves keep its raw
// address.
struct Body {
  uint32_t index = 0;
  uint32_t generation = 0;
  BodyType type = BodyType::Dynamic;
  float mass = 1;
  float drag = 0;
  float angular_drag = 0.05f;
  bool use_gravity = true;
  bool enabled = true;
  bool continuous = false;
  uint8_t freeze_rotation = 0;
  uint8_t freeze_position = 0;
  int layer = 0;
  uint64_t user_data = 0;
  std::vector<std::unique_ptr<ShapeSlot>> shapes;
  // Owns the shape of a body with several solids. With no solid it is the empty shape `rb` points
  // to, and with exactly one it is left empty and unused.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  btTransform com = btTransform::getIdentity();
  bool in_world = false;
  int trigger_count = 0;  // trigger objects in the world
  // These two flags also tell whether the body is already in pending_moves, so it is queued once
  // however many moves are requested before a step.
  bool has_move_position = false;
  bool has_move_rotation = false;
  btVector3 move_position{0, 0, 0};
  btQuaternion move_rotation = btQuaternion::getIdentity();
  // Velocity at the start of the step, before drag and the solver change it. Events report impact
  // speed from this.
  btVector3 pre_velocity{0, 0, 0};

  BodyHandle Handle() const { return BodyHandle{index, generation}; }
  // Undoes the centre-of-mass offset. With no rotation, a single shape centred at (0,1,0) and a
  // rigid body at (0,3,0), the body's own origin is (0,2,0).
  btTransform Pose() const { return rb->getWorldTransform() * com.inverse(); }
  // Null for an index out of range and for a removed shape, so callers need one check for both.
  ShapeSlot* Slot(int i) const {
    if (i < 0 || i >= static_cast<int>(shapes.size())) return nullptr;
    ShapeSlot* s = shapes[i].get();
    return s->alive ? s : nullptr;
  }
  // Index of the one solid shape, or -1 when there is none or more than one.
  int SingleSolid() const {
    int found = -1;
    for (const auto& s : shapes) {
      if (!s->Solid()) continue;
      if (found >= 0) return -1;
      found = s->index;
    }
    return found;
  }
};

btTransform LocalTransform(const ShapeDesc& d) { return btTransform(ToBt(d.rotation), ToBt(d.center)); }


// `last` is kept so that an End can be sent after the contact data is gone. `seen` is the number
// of the last step in which the pair touched; an entry whose number lags behind has separated.
struct CollisionPair {
  CollisionEvent last;
  uint64_t seen = 0;
  int event_index = -1;  // index in this step's list, or -1 when not pushed
};
struct TriggerPair {
  TriggerEvent last;
  uint64_t seen = 0;
};

// What a Bullet collision object stands for.
struct Side {
  Body* body = nullptr;
  ShapeSlot* trigger = nullptr;  // set for trigger objects
};

// Maps a Bullet object back to our records. A null `body` means the object is not ours; a set
// `trigger` means it stands for one trigger shape and not for the body's solid part.
Side Resolve(const btCollisionObject* o) {
  if (!o) return {};
  int kind = o->getUserIndex();
  if (kind == kKindBody) return {static_cast<Body*>(o->getUserPointer()), nullptr};
  if (kind == kKindTrigger) {
    auto* s = static_cast<ShapeSlot*>(o->getUserPointer());
    return {s->body, s};
  }
  return {};
}

}  // namespace

// ===========================================================================
// 3. Bullet hooks
// ===========================================================================
namespace {

// Climbs from the innermost wrapper, which may be a single triangle, towards the root. Shapes that
// BuildGeometry did not tag, such as our compound, keep Bullet's default user index of -1 and are
// passed over.
const ShapeSlot* SlotOf(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent) {
    const btCollisionShape* s = w->m_shape;
    if (s && s->getUserIndex() >= 0 && s->getUserPointer()) return static_cast<const ShapeSlot*>(s->getUserPointer());
  }
  return nullptr;
}

// Bullet calls this for a new contact point when either object carries
// CF_CUSTOM_MATERIAL_CALLBACK, which Rebuild and AddToWorld set on their objects.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                    int, int) {
  const ShapeSlot* s0 = SlotOf(w0);
  const ShapeSlot* s1 = SlotOf(w1);
  // With -1 here, CollectEvents falls back to the body's single solid shape, if it has exactly
  // one.
  cp.m_index0 = s0 ? s0->index : -1;
  cp.m_index1 = s1 ? s1->index : -1;
  if (s0 && s1) {
    // Replaces the value Bullet combined from the two bodies, so each shape of a compound keeps
    // its own material. Friction 0.2 against 0.6 gives 0.4.
    cp.m_combinedFriction = 0.5f * (s0->desc.friction + s1->desc.friction);
    cp.m_combinedRestitution = 0.5f * (s0->desc.restitution + s1->desc.restitution);
  }
  return true;
}

}  // namespace

// Bullet asks this when two bounding boxes start to overlap, not on every step. A change of layer,
// type or matrix therefore takes effect for existing pairs only after the body is removed and
// added again.
struct LayerFilter : btOverlapFilterCallback {
  const LayerMatrix* layers = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Side a = Resolve(static_cast<const btCollisionObject*>(p0->m_clientObject));
    Side b = Resolve(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // A body's trigger objects overlap its own solid part, so pairs within one body are dropped
    // here.
    if (!a.body || !b.body || a.body == b.body) return false;
    if (!layers->Collides(a.body->layer, b.body->layer)) return false;
    // Two bodies that the solver cannot move, static or kinematic, need no solid contact. With a
    // trigger involved, a kinematic body is enough.
    if (!a.trigger && !b.trigger) return a.body->type == BodyType::Dynamic || b.body->type == BodyType::Dynamic;
    return a.body->type != BodyType::Static || b.body->type != BodyType::Static;
  }
};

// ===========================================================================
// 4. Impl: bodies and their Bullet objects
// ===========================================================================
// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (3.6 MB, all of it touched at
// creation); a toy has a few hundred pairs at most, and past the pools Bullet allocates from the heap.
namespace {
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}
}  // namespace

struct PhysicsServer3D::Impl {
  // Members are built in this order and destroyed in reverse. The world keeps pointers to the
  // configuration, dispatcher, broadphase and solver, so these must stay above it.
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  LayerFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerMatrix layers;
  Vec3 gravity{0, -9.81f, 0};

  // Indexed by BodyHandle::index. A destroyed body leaves a null entry whose index goes to
  // free_slots, so every loop over this vector must skip nulls.
  std::vector<std::unique_ptr<Body>> bodies;
  // Runs parallel to `bodies` and outlives each body, so that a reused index gets a new generation
  // and old handles stop matching.
  std::vector<uint32_t> generations;
  std::vector<uint32_t> free_slots;
  int body_count = 0;
  // Raw pointers, emptied by each Step that simulates. Destroy removes the body's entry so that
  // none is left dangling.
  std::vector<Body*> pending_moves;

  // The keys hold body indices without generations, so a body's pairs must be ended before its
  // index is reused. Destroy does this through EndPairsOf.
  std::unordered_map<ShapePairKey, CollisionPair, ShapePairKeyHash> collision_pairs;
  std::unordered_map<ShapePairKey, TriggerPair, ShapePairKeyHash> trigger_pairs;
  // The first list of each kind is what callers read until the next Step. The pending list gathers
  // End records made between steps, which the next Step puts at the front.
  std::vector<CollisionEvent> collision_events, pending_collision_ends;
  std::vector<TriggerEvent> trigger_events, pending_trigger_ends;

  uint64_t step_count = 0;
  double last_step_ms = 0;
  bool aabbs_dirty = false;
  int proxies_added = 0;  // since the broadphase trees were last rebuilt
  int sleeping = 0;       // dynamic bodies asleep after the last step (an upper bound)

  // The callback pointer is a Bullet global shared by all worlds in the process. OnContactAdded
  // keeps no state of its own, so several servers can install it.
  Impl() {
    gContactAddedCallback = &OnContactAdded;
    filter.layers = &layers;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Bullet then refreshes the bounding boxes of active objects only. A static or sleeping body
    // that is moved needs its own updateSingleAabb call, as in SetPose.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(gravity));
  }

  // Bodies are destroyed before the world, whose own destructor still walks the objects registered
  // with it. They must be taken out first.
  ~Impl() {
    for (auto& b : bodies)
      if (b) RemoveFromWorld(*b);
  }

  // Turns a handle into a body or null. Generation 0 is never issued, so it always fails; a stale
  // handle fails because its slot is null or carries a newer generation.
  Body* Get(BodyHandle h) const {
    if (h.generation == 0 || h.index >= bodies.size()) return nullptr;
    Body* b = bodies[h.index].get();
    return (b && generations[h.index] == h.generation) ? b : nullptr;
  }

  // --- geometry ---

  static float Volume(const ShapeSlot& s) {
    // Used only to share a body's mass among several solids, so the ratios matter more than exact
    // values.
    const ShapeDesc& d = s.desc;
    constexpr float kPi = 3.14159265f;
    switch (d.type) {
      case ShapeType::Box: return 8.0f * std::max(d.half_extents.x, kMinSize) * std::max(d.half_extents.y, kMinSize) *
                                  std::max(d.half_extents.z, kMinSize);
      case ShapeType::Sphere: return 4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
      case ShapeType::Capsule: {
        float r = std::max(d.radius, kMinSize);
        // `height` includes both caps. Radius 0.5 and height 2 leave a cylinder of length 1, about
        // 0.785 + 0.524 = 1.309 in volume.
        float h = std::max(0.0f, d.height - 2 * r);
        return kPi * r * r * h + 4.0f / 3.0f * kPi * r * r * r;
      }
      default: {
        if (!s.shape) return kMinSize;
        btVector3 lo, hi;
        s.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        // A rough figure for hulls and meshes: half of the bounding box. A box of 2 by 1 by 1
        // counts as 1.
        return std::max(0.5f * e.x() * e.y() * e.z(), kMinSize);
      }
    }
  }

  static std::unique_ptr<btCollisionShape> MakeHull(const std::vector<Vec3>& points) {
    // Without points there is no hull to build. A tiny sphere keeps the slot's shape non-null,
    // which Rebuild relies on.
    if (points.empty()) return std::make_unique<btSphereShape>(0.01f);
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false postpones the bounding-box update for each point; recalcLocalAabb does it once
    // after the loop.
    for (Vec3 p : points) hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(0.01f);
    return hull;
  }

  // Replaces the slot's Bullet shape from its description. The old shape is freed here, so the
  // body must already be out of the world, which Rebuild sees to.
  static void BuildGeometry(ShapeSlot& s, bool dynamic) {
    const ShapeDesc& d = s.desc;
    s.mesh.reset();
    s.built_as_hull = false;
    switch (d.type) {
      case ShapeType::Box: {
        Vec3 h = glm::max(d.half_extents, Vec3(kMinSize));
        s.shape = std::make_unique<btBoxShape>(ToBt(h));
        break;
      }
      case ShapeType::Sphere: s.shape = std::make_unique<btSphereShape>(std::max(d.radius, kMinSize)); break;
      case ShapeType::Capsule: {
        float r = std::max(d.radius, kMinSize);
        // A height below the diameter is clamped to a zero-length cylinder, which leaves a sphere
        // of the given radius.
        float h = std::max(0.0f, d.height - 2 * r);
        if (d.axis == 0)
          s.shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (d.axis == 2)
          s.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        else
          s.shape = std::make_unique<btCapsuleShape>(r, h);
        break;
      }
      case ShapeType::ConvexHull: s.shape = MakeHull(d.points); break;
      case ShapeType::TriangleMesh: {
        // Bullet's BVH triangle mesh is meant for objects that are not simulated dynamically, so a
        // dynamic body uses the convex hull of the same points. Hollows in the mesh are filled in
        // that case.
        if (dynamic) {
          s.shape = MakeHull(d.points);
          s.built_as_hull = true;
          break;
        }
        s.mesh_vertices.clear();
        s.mesh_indices.clear();
        for (Vec3 p : d.points) s.mesh_vertices.insert(s.mesh_vertices.end(), {p.x, p.y, p.z});
        const size_t n = d.points.size();
        // Stops at the last full triple, so 7 indices give two triangles and the odd one is
        // ignored.
        for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
          // Bullet reads vertices without a range check, so a triangle naming a vertex that does
          // not exist is left out.
          if (d.indices[i] >= n || d.indices[i + 1] >= n || d.indices[i + 2] >= n) continue;
          s.mesh_indices.insert(s.mesh_indices.end(),
                                {int(d.indices[i]), int(d.indices[i + 1]), int(d.indices[i + 2])});
        }
        // Reached when no valid triangle is left. The tiny sphere stands in, as it does for an
        // empty hull.
        if (s.mesh_indices.empty()) {
          s.shape = std::make_unique<btSphereShape>(0.01f);
          break;
        }
        // Bullet stores these pointers and does not copy the arrays, so both vectors must be
        // complete before this line. The strides are in bytes.
        s.mesh = std::make_unique<btTriangleIndexVertexArray>(
            int(s.mesh_indices.size() / 3), s.mesh_indices.data(), int(3 * sizeof(int)), int(n),
            s.mesh_vertices.data(), int(3 * sizeof(btScalar)));
        s.shape = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), true);
        break;
      }
    }
    // This tag is how SlotOf and the ray test find their way from a Bullet shape back to the slot.
    // A shape without it is ignored in ray hits and overlaps.
    s.shape->setUserIndex(s.index);
    s.shape->setUserPointer(&s);
    s.dirty = false;
  }

  // --- world membership ---

  void AddToWorld(Body& b) {
    // Does nothing when the body is already in the world or is disabled, so callers such as
    // Rebuild can call it without checking.
    if (b.in_world || !b.enabled) return;
    // Group and mask are all ones because LayerFilter, once installed, replaces Bullet's own mask
    // test. Bullet also puts static bodies to sleep on insertion.
    world.addRigidBody(b.rb.get(), -1, -1);
    b.in_world = true;
    ++proxies_added;
    btTransform pose = b.Pose();
    b.trigger_count = 0;
    for (auto& sp : b.shapes) {
      ShapeSlot& s = *sp;
      if (!s.Trigger()) continue;
      auto obj = std::make_unique<btCollisionObject>();
      obj->setCollisionShape(s.shape.get());
      obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
      // Bullet skips a pair when both objects are inactive. Keeping the trigger object active
      // means its overlaps are still tested while its body and the other one sleep.
      obj->forceActivationState(DISABLE_DEACTIVATION);
      obj->setUserIndex(kKindTrigger);
      obj->setUserPointer(&s);
      // Trigger shapes hang off the body's pose and not off the rigid body's transform, which sits
      // at the centre of mass.
      obj->setWorldTransform(pose * LocalTransform(s.desc));
      world.addCollisionObject(obj.get(), -1, -1);
      s.trigger = std::move(obj);
      ++b.trigger_count;
    }
  }

  // Bullet drops the body's contact manifolds here, so anything that reads them, such as
  // WakeTouching, must run first. Tracked pairs stay in our maps: a body re-added before the next
  // step goes on with Stay instead of a second Begin.
  void RemoveFromWorld(Body& b) {
    if (!b.in_world) return;
    for (auto& sp : b.shapes) {
      if (!sp->trigger) continue;
      world.removeCollisionObject(sp->trigger.get());
      sp->trigger.reset();
    }
    world.removeRigidBody(b.rb.get());
    b.in_world = false;
    b.trigger_count = 0;
  }

  // Bullet does not know that trigger objects belong to a body, so they are placed again after
  // every move: by a step, a kinematic move or a teleport.
  void SyncTriggers(Body& b) {
    if (!b.in_world || b.trigger_count == 0) return;
    btTransform pose = b.Pose();
    for (auto& sp : b.shapes) {
      if (!sp->trigger) continue;
      sp->trigger->setWorldTransform(pose * LocalTransform(sp->desc));
      world.updateSingleAabb(sp->trigger.get());
    }
  }

  // Wakes every body that has a manifold with `b` (used before a support vanishes or moves).
  void WakeTouching(Body& b) {
    // With nobody asleep there is nothing to wake, which saves the walk over all manifolds.
    if (!b.in_world || sleeping == 0) return;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      // Bullet may put either body on either side of a manifold, so both orders are checked below.
      Side s0 = Resolve(m->getBody0()), s1 = Resolve(m->getBody1());
      if (s0.body == &b && s1.body && s1.body != &b && s1.body->type == BodyType::Dynamic) s1.body->rb->activate(true);
      if (s1.body == &b && s0.body && s0.body != &b && s0.body->type == BodyType::Dynamic) s0.body->rb->activate(true);
    }
  }

  // Makes the broadphase ask LayerFilter again about this body. Its neighbours are woken first,
  // while the manifolds that name them still exist.
  void RefreshFilter(Body& b) {
    if (!b.in_world) return;
    WakeTouching(b);
    RemoveFromWorld(b);
    AddToWorld(b);
    if (b.type == BodyType::Dynamic) b.rb->activate(true);
  }

  // Rebuilds the rigid body's shape, mass properties, flags and triggers from the
  // body's fields, keeping its pose. Wakes it.
  void Rebuild(Body& b, bool zero_velocity = false) {
    // Pose, velocity and the old dynamic state are read before anything changes, since Pose
    // depends on the current `com`.
    btTransform pose = b.Pose();
    btVector3 lin = b.rb->getLinearVelocity(), ang = b.rb->getAngularVelocity();
    // Taken from the rigid body's flags because SetType has already overwritten b.type. For a body
    // just made by Create it is false, as `rb` starts with mass 0.
    const bool was_dynamic = !b.rb->isStaticOrKinematicObject();
    RemoveFromWorld(b);

    const bool dynamic = b.type == BodyType::Dynamic;
    for (auto& sp : b.shapes) {
      ShapeSlot& s = *sp;
      if (!s.alive) continue;
      // Only meshes differ between dynamic and other types; the remaining shapes are rebuilt only
      // when dirty or missing.
      bool want_hull = dynamic && s.desc.type == ShapeType::TriangleMesh;
      if (s.dirty || !s.shape || (s.desc.type == ShapeType::TriangleMesh && want_hull != s.built_as_hull))
        BuildGeometry(s, dynamic);
    }

    std::vector<ShapeSlot*> solids;
    for (auto& sp : b.shapes)
      if (sp->Solid()) solids.push_back(sp.get());

    // With no solid shape the rigid body gets this empty compound: it has a pose and velocity but
    // collides with nothing.
    auto compound = std::make_unique<btCompoundShape>(true, int(std::max<size_t>(solids.size(), 1)));
    btCollisionShape* shape = compound.get();
    btVector3 inertia(0, 0, 0);
    btTransform com = btTransform::getIdentity();
    if (solids.size() == 1) {
      // The rigid body's frame is put on the shape's own frame, so the shape needs no compound
      // around it and Bullet's inertia for it is already along the body's axes.
      com = LocalTransform(solids[0]->desc);
      shape = solids[0]->shape.get();
      if (dynamic) shape->calculateLocalInertia(b.mass, inertia);
    } else if (solids.size() > 1) {
      for (ShapeSlot* s : solids) compound->addChildShape(LocalTransform(s->desc), s->shape.get());
      if (dynamic) {
        // Mass is shared by volume: volumes 1 and 3 in a body of mass 8 get 2 and 6.
        float total = 0;
        std::vector<btScalar> masses;
        for (ShapeSlot* s : solids) masses.push_back(Volume(*s)), total += masses.back();
        for (auto& m : masses) m = m / total * b.mass;
        btTransform principal;
        compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        // Moves the children so that the compound's origin is the centre of mass and its axes are
        // the principal ones. Bullet assumes both, since it stores inertia as three diagonal
        // values. `com` records the shift so the visible pose stays put.
        btTransform inv = principal.inverse();
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
          compound->updateChildTransform(i, inv * compound->getChildTransform(i), false);
        // The child updates above passed false to put this off until all of them are placed.
        compound->recalculateLocalAabb();
        com = principal;
      }
    } else if (dynamic) {
      // Bullet reads zero inertia as infinite, which would stop a shapeless dynamic body from
      // turning. A mass of 10 gives 1 on each axis.
      inertia = btVector3(1, 1, 1) * (0.1f * b.mass);
    }

    btRigidBody& rb = *b.rb;
    // The rigid body must point at the new shape before the old compound and the shapes of removed
    // slots are freed below.
    rb.setCollisionShape(shape);
    b.compound = std::move(compound);
    b.com = com;
    for (auto& sp : b.shapes)
      if (!sp->alive) sp->shape.reset();

    // Both flags are cleared first so that a change of type leaves no trace. setMassProps then
    // sets the static flag again when the mass is 0.
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    rb.setMassProps(dynamic ? b.mass : 0.0f, inertia);
    if (dynamic && b.use_gravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(ToBt(gravity));
    } else {
      // The flag is needed as well as the zero gravity, because Bullet applies the world's gravity
      // again to a body without it when AddToWorld inserts it.
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
    ApplyFreeze(b);
    ApplyContinuous(b);
    // Sets the rigid body's own material to match its one shape. With several solids the values
    // come per contact from OnContactAdded.
    if (solids.size() == 1) {
      rb.setFriction(solids[0]->desc.friction);
      rb.setRestitution(solids[0]->desc.restitution);
    }

    // Same body pose as before, expressed with the new centre of mass. The interpolation transform
    // is set too, because Bullet derives a kinematic body's velocity from the difference between
    // the two, and a rebuild must not look like motion.
    btTransform t = pose * com;
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    // Velocity survives only when the body was dynamic and stays so; every other change starts
    // from rest.
    if (dynamic && was_dynamic && !zero_velocity) {
      rb.setLinearVelocity(lin);
      rb.setAngularVelocity(ang);
    } else {
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
    rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
    rb.updateInertiaTensor();

    if (b.type == BodyType::Kinematic) {
      // Bullet does not derive velocity for a sleeping kinematic body, so it must never fall
      // asleep.
      rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      // The forced form is needed to leave DISABLE_DEACTIVATION when a kinematic body becomes
      // dynamic; Bullet's ordinary setter refuses that change.
      rb.forceActivationState(ACTIVE_TAG);
      rb.setDeactivationTime(0);
    }
    // Comes last, because insertion computes bounding boxes and places the triggers from the
    // finished shape, transform and `com`.
    AddToWorld(b);
  }

  // Turns each frozen axis into a factor of 0. Bullet applies these factors to forces and impulses
  // but not to a velocity set directly, so the velocity setters multiply by them on their own.
  static void ApplyFreeze(Body& b) {
    auto factor = [](uint8_t bits) {
      return btVector3((bits & kFreezeX) ? 0.f : 1.f, (bits & kFreezeY) ? 0.f : 1.f, (bits & kFreezeZ) ? 0.f : 1.f);
    };
    b.rb->setLinearFactor(factor(b.freeze_position));
    b.rb->setAngularFactor(factor(b.freeze_rotation));
  }

  // Must run again whenever the shape or type changes, as the values come from the current
  // bounding box.
  static void ApplyContinuous(Body& b) {
    if (!b.continuous || b.type != BodyType::Dynamic) {
      // A zero threshold switches Bullet's swept test off for this body.
      b.rb->setCcdMotionThreshold(0);
      b.rb->setCcdSweptSphereRadius(0);
      return;
    }
    btVector3 lo, hi;
    b.rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = (hi - lo) * 0.5f;
    // The thinnest half extent decides. For half extents 0.5, 0.5 and 0.1 the sweep starts once a
    // step moves the body more than 0.05, using a sphere of radius 0.04 that fits inside.
    float min_extent = std::max(kMinSize, std::min({e.x(), e.y(), e.z()}));
    b.rb->setCcdMotionThreshold(min_extent * 0.5f);
    b.rb->setCcdSweptSphereRadius(min_extent * 0.4f);
  }

  // --- body lifecycle ---

  BodyHandle Create(const BodyDesc& d) {
    uint32_t index;
    if (!free_slots.empty()) {
      index = free_slots.back();
      free_slots.pop_back();
    } else {
      index = uint32_t(bodies.size());
      bodies.emplace_back();
      generations.push_back(0);
    }
    auto b = std::make_unique<Body>();
    b->index = index;
    b->generation = ++generations[index];
    // When the counter wraps round to 0 it is raised once more, since Get rejects generation 0.
    if (b->generation == 0) b->generation = ++generations[index];
    b->type = d.type;
    // Zero, negative and NaN masses all fail the comparison and become 1.
    b->mass = d.mass > 0 ? d.mass : 1.0f;
    b->drag = std::max(0.0f, d.drag);
    b->angular_drag = std::max(0.0f, d.angular_drag);
    b->use_gravity = d.use_gravity;
    b->enabled = d.enabled;
    b->continuous = d.continuous;
    b->freeze_rotation = d.freeze_rotation;
    b->freeze_position = d.freeze_position;
    b->layer = std::clamp(d.layer, 0, kLayerCount - 1);
    b->user_data = d.user_data;
    // A placeholder, because a rigid body needs a shape from the start. Rebuild swaps it for the
    // real one and fills in mass, flags and triggers.
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, b->compound.get());
    ci.m_linearSleepingThreshold = kLinearSleep;
    ci.m_angularSleepingThreshold = kAngularSleep;
    b->rb = std::make_unique<btRigidBody>(ci);
    b->rb->setUserIndex(kKindBody);
    b->rb->setUserPointer(b.get());
    // `com` is still the identity, so this transform equals the body pose that Rebuild reads back.
    b->rb->setWorldTransform(btTransform(ToBt(d.rotation), ToBt(d.position)));
    for (const ShapeDesc& sd : d.shapes) NewSlot(*b, sd);
    Body& ref = *b;
    bodies[index] = std::move(b);
    ++body_count;
    Rebuild(ref);
    // Set after Rebuild, which leaves a new body at rest and has by now installed the freeze
    // factors used here.
    if (ref.type == BodyType::Dynamic) {
      ref.rb->setLinearVelocity(ToBt(d.velocity) * ref.rb->getLinearFactor());
      ref.rb->setAngularVelocity(ToBt(d.angular_velocity) * ref.rb->getAngularFactor());
    }
    return ref.Handle();
  }

  // Appends without touching Bullet. The caller must run Rebuild, which builds the geometry
  // because a new slot starts out dirty.
  static int NewSlot(Body& b, const ShapeDesc& sd) {
    auto s = std::make_unique<ShapeSlot>();
    s->body = &b;
    s->index = int(b.shapes.size());
    s->desc = sd;
    b.shapes.push_back(std::move(s));
    return int(b.shapes.size()) - 1;
  }

  // Neighbours are woken while the manifolds exist, and the pairs are ended while the body and its
  // handle do. The generation is not raised here: the null slot already fails old handles, and
  // Create raises it on reuse.
  void Destroy(BodyHandle h) {
    Body* b = Get(h);
    if (!b) return;
    WakeTouching(*b);
    RemoveFromWorld(*b);
    EndPairsOf(*b, -1);
    pending_moves.erase(std::remove(pending_moves.begin(), pending_moves.end(), b), pending_moves.end());
    const uint32_t index = b->index;
    bodies[index].reset();
    free_slots.push_back(index);
    --body_count;
  }

  void SetEnabled(Body& b, bool enabled) {
    if (b.enabled == enabled) return;
    // The rigid body and its shapes are kept, so enabling again needs only AddToWorld, not a
    // rebuild.
    if (!enabled) {
      WakeTouching(b);
      RemoveFromWorld(b);
      EndPairsOf(b, -1);
      b.enabled = false;
    } else {
      b.enabled = true;
      AddToWorld(b);
      if (b.type == BodyType::Dynamic) b.rb->activate(true);
    }
  }

  // Teleports the body. Unlike ApplyMove it also sets the interpolation transform, so a kinematic
  // body jumps without gaining velocity and does not push what it meets on the way.
  void SetPose(Body& b, const btTransform& pose, bool keep_velocity) {
    // Bodies resting on a static or sleeping one would otherwise stay asleep in mid-air after it
    // has gone.
    const bool wake_others = b.type == BodyType::Static || !b.rb->isActive();
    if (wake_others) WakeTouching(b);
    btTransform t = pose * b.com;
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    if (b.type == BodyType::Kinematic || !keep_velocity) {
      b.rb->setLinearVelocity(btVector3(0, 0, 0));
      b.rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.rb->setInterpolationLinearVelocity(b.rb->getLinearVelocity());
    b.rb->setInterpolationAngularVelocity(b.rb->getAngularVelocity());
    // The inertia tensor is kept in world space and so depends on the new rotation.
    b.rb->updateInertiaTensor();
    if (b.in_world) {
      world.updateSingleAabb(b.rb.get());
      SyncTriggers(b);
    }
    if (b.type == BodyType::Dynamic) b.rb->activate(true);
  }

  // ===========================================================================
  // 5. Impl: step and events
  // ===========================================================================

  // Queues End records (removed = true) for the live pairs of `b` (one shape, or all when shape < 0).
  void EndPairsOf(const Body& b, int shape) {
    for (auto it = collision_pairs.begin(); it != collision_pairs.end();) {
      const CollisionEvent& e = it->second.last;
      bool hit = (e.a == b.Handle() && (shape < 0 || e.shape_a == shape)) ||
                 (e.b == b.Handle() && (shape < 0 || e.shape_b == shape));
      if (!hit) {
        ++it;
        continue;
      }
      // Copied before the erase below, since `e` refers into the map entry.
      CollisionEvent end = e;
      end.phase = ContactPhase::End;
      end.point_count = 0;
      end.impulse = Vec3(0);
      end.removed = true;
      pending_collision_ends.push_back(end);
      it = collision_pairs.erase(it);
    }
    for (auto it = trigger_pairs.begin(); it != trigger_pairs.end();) {
      const TriggerEvent& e = it->second.last;
      bool hit = (e.trigger_body == b.Handle() && (shape < 0 || e.trigger_shape == shape)) ||
                 (e.other_body == b.Handle() && (shape < 0 || e.other_shape == shape));
      if (!hit) {
        ++it;
        continue;
      }
      TriggerEvent end = e;
      end.phase = ContactPhase::End;
      end.removed = true;
      pending_trigger_ends.push_back(end);
      it = trigger_pairs.erase(it);
    }
  }

  // For a dynamic body the solver has already removed the impact speed by the time events are
  // made, so the saved one is used. A body landing at 5 m/s reports 5 and not nearly 0. A
  // kinematic body reports the velocity Bullet derived in this step.
  Vec3 EventVelocity(const Body& b) const {
    if (b.type == BodyType::Dynamic) return ToVec(b.pre_velocity);
    if (b.type == BodyType::Kinematic) return ToVec(b.rb->getLinearVelocity());
    return Vec3(0);
  }

  static bool Awake(const Body& b) { return b.type != BodyType::Static && b.rb->isActive(); }

  // Our shape index on a rigid body side of a point, or -1 when it names no solid shape.
  static int SolidIndex(const Body& b, int index) {
    ShapeSlot* s = b.Slot(index);
    if (s && s->Solid()) return index;
    return b.SingleSolid();
  }

  // One step: publish queued Ends, apply drag, apply queued moves, simulate, count sleepers, move
  // triggers, then build events.
  void Step(float dt) {
    auto t0 = std::chrono::steady_clock::now();
    // After the swap the pending list holds the previous step's events, so it is cleared; both
    // vectors keep their memory for reuse.
    collision_events.swap(pending_collision_ends);
    pending_collision_ends.clear();
    trigger_events.swap(pending_trigger_ends);
    pending_trigger_ends.clear();
    // A zero or negative step still delivers the queued End records but leaves moves, the step
    // count and the bodies as they are.
    if (dt <= 0) return;

    for (auto& bp : bodies) {
      if (!bp || !bp->in_world || bp->type != BodyType::Dynamic) continue;
      btRigidBody& rb = *bp->rb;
      if (!rb.isActive()) {
        bp->pre_velocity.setZero();
        continue;
      }
      bp->pre_velocity = rb.getLinearVelocity();
      // Dividing by 1 + drag * dt can shrink the velocity but not reverse it, however large the
      // drag. With drag 1 and dt 0.02 the factor is about 0.980.
      if (bp->drag > 0) rb.setLinearVelocity(rb.getLinearVelocity() * (1.0f / (1.0f + bp->drag * dt)));
      if (bp->angular_drag > 0)
        rb.setAngularVelocity(rb.getAngularVelocity() * (1.0f / (1.0f + bp->angular_drag * dt)));
    }
    // Must precede the simulation: Bullet derives kinematic velocity inside it, by comparing the
    // new transform with the previous one.
    for (Body* b : pending_moves) ApplyMove(*b);
    pending_moves.clear();

    // A maximum of 0 substeps makes Bullet advance exactly dt in one go, without splitting a long
    // step or interpolating transforms.
    world.stepSimulation(dt, 0, dt);
    // Raised before CollectEvents, so the current step number is at least 1 and differs from the
    // initial `seen` of 0 in a new pair.
    ++step_count;

    sleeping = 0;
    for (auto& bp : bodies) {
      if (!bp || !bp->in_world || bp->type != BodyType::Dynamic) continue;
      if (!bp->rb->isActive())
        ++sleeping;
      else if (bp->trigger_count > 0)
        SyncTriggers(*bp);
    }
    aabbs_dirty = true;
    CollectEvents();
    last_step_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

  // Combines the queued parts with the current pose: a request for position alone keeps the
  // rotation, and the reverse.
  void ApplyMove(Body& b) {
    btTransform pose = b.Pose();
    if (b.has_move_position) pose.setOrigin(b.move_position);
    if (b.has_move_rotation) pose.setRotation(b.move_rotation);
    // Clearing both flags lets the next MovePosition or MoveRotation queue the body again.
    b.has_move_position = b.has_move_rotation = false;
    if (b.type == BodyType::Kinematic) {
      // Only the world transform moves: saveKinematicState turns the difference into velocity.
      b.rb->setWorldTransform(pose * b.com);
      SyncTriggers(b);
    } else {
      SetPose(b, pose, true);
    }
  }

  // Turns manifolds into events in two passes: the first stamps every touching pair with this
  // step's number, the second ends the pairs whose stamp is older.
  void CollectEvents() {
    // The points of one manifold that belong to the same pair of shapes. A compound resting on two
    // of its children can have both in one manifold, and each needs its own event.
    struct Group {
      int s0, s1;
      ContactPoint points[4];
      int count;
      float min_sep;
      float impulse;
      btVector3 impulse_vec;
    };
    const uint64_t step = step_count;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int n = m->getNumContacts();
      // Bullet keeps manifolds for objects whose bounding boxes overlap without touching.
      if (n == 0) continue;
      Side s0 = Resolve(m->getBody0()), s1 = Resolve(m->getBody1());
      if (!s0.body || !s1.body || s0.body == s1.body) continue;

      if (s0.trigger || s1.trigger) {
        for (int p = 0; p < n; ++p) {
          const btManifoldPoint& cp = m->getContactPoint(p);
          if (cp.getDistance() > kTriggerSlop) continue;
          // A trigger object stands for one shape and so knows its index; a solid side must be
          // looked up from the contact point.
          int i0 = s0.trigger ? s0.trigger->index : SolidIndex(*s0.body, cp.m_index0);
          int i1 = s1.trigger ? s1.trigger->index : SolidIndex(*s1.body, cp.m_index1);
          if (i0 < 0 || i1 < 0) continue;
          NoteTrigger(s0, i0, s1, i1, step);
        }
        continue;
      }

      // A Bullet manifold holds at most 4 points, so 4 groups of up to 4 points are enough.
      Group groups[4];
      int group_count = 0;
      for (int p = 0; p < n; ++p) {
        const btManifoldPoint& cp = m->getContactPoint(p);
        int i0 = SolidIndex(*s0.body, cp.m_index0);
        int i1 = SolidIndex(*s1.body, cp.m_index1);
        if (i0 < 0 || i1 < 0) continue;
        Group* g = nullptr;
        for (int k = 0; k < group_count; ++k)
          if (groups[k].s0 == i0 && groups[k].s1 == i1) g = &groups[k];
        if (!g) {
          if (group_count == 4) continue;
          g = &groups[group_count++];
          *g = Group{i0, i1, {}, 0, 1e30f, 0, btVector3(0, 0, 0)};
        }
        ContactPoint& c = g->points[g->count++];
        // The two surfaces differ by the penetration or gap, so the middle between them is
        // reported.
        c.point = ToVec((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from its second object towards its first. The sign is corrected
        // below when the two are swapped.
        c.normal = ToVec(cp.m_normalWorldOnB);
        c.separation = cp.getDistance();
        c.impulse = cp.getAppliedImpulse();
        g->min_sep = std::min(g->min_sep, c.separation);
        g->impulse += c.impulse;
        g->impulse_vec += cp.m_normalWorldOnB * cp.getAppliedImpulse();
      }
      for (int k = 0; k < group_count; ++k) {
        Group& g = groups[k];
        // With no impulse, a gap of 0.003 counts as touching and one of 0.02 does not, but 0.02
        // with an impulse does. A pair that fails here is not stamped, so it gets its End in the
        // second pass.
        if (g.min_sep > kContactSlop && g.impulse <= 0) continue;
        // Bullet's order may change between steps, so the lower body index is made `a` to keep the
        // key stable. With bodies 7 and 3, body 3 becomes `a`, and normals and impulse are
        // negated.
        const bool swap = s0.body->index > s1.body->index;
        Body& a = swap ? *s1.body : *s0.body;
        Body& b = swap ? *s0.body : *s1.body;
        ShapePairKey key{a.index, b.index, swap ? g.s1 : g.s0, swap ? g.s0 : g.s1};
        // A new entry means the pair was not touching before, so it becomes a Begin; an existing
        // one becomes a Stay.
        auto [it, inserted] = collision_pairs.try_emplace(key);
        CollisionPair& pair = it->second;
        const float sign = swap ? -1.0f : 1.0f;
        if (pair.seen == step) {
          // Same pair in a second manifold: merge into this step's record.
          if (pair.event_index < 0) continue;
          CollisionEvent& e = collision_events[pair.event_index];
          for (int p = 0; p < g.count && e.point_count < 4; ++p) {
            e.points[e.point_count] = g.points[p];
            e.points[e.point_count].normal *= sign;
            ++e.point_count;
          }
          // The impulse is added in full even when the event has no room left for more points.
          e.impulse += ToVec(g.impulse_vec) * sign;
          pair.last = e;
          continue;
        }
        CollisionEvent e;
        e.phase = inserted ? ContactPhase::Begin : ContactPhase::Stay;
        e.a = a.Handle();
        e.b = b.Handle();
        e.shape_a = key.sa;
        e.shape_b = key.sb;
        e.user_a = a.user_data;
        e.user_b = b.user_data;
        e.point_count = g.count;
        for (int p = 0; p < g.count; ++p) {
          e.points[p] = g.points[p];
          e.points[p].normal *= sign;
        }
        e.relative_velocity = EventVelocity(a) - EventVelocity(b);
        e.impulse = ToVec(g.impulse_vec) * sign;
        pair.seen = step;
        pair.last = e;
        // Two bodies at rest keep their pair alive but send no Stay, so a sleeping pile produces
        // no events. A Begin is sent even so.
        if (e.phase == ContactPhase::Stay && !Awake(a) && !Awake(b)) {
          pair.event_index = -1;
          continue;
        }
        pair.event_index = int(collision_events.size());
        collision_events.push_back(e);
      }
    }

    // Second pass. The iterator moves on through the value erase returns, because erasing
    // invalidates the current one.
    for (auto it = collision_pairs.begin(); it != collision_pairs.end();) {
      CollisionPair& pair = it->second;
      if (pair.seen == step) {
        // The index refers to this step's list only, which the next step replaces.
        pair.event_index = -1;
        ++it;
        continue;
      }
      CollisionEvent e = pair.last;
      e.phase = ContactPhase::End;
      e.point_count = 0;
      e.impulse = Vec3(0);
      Body* a = Get(e.a);
      Body* b = Get(e.b);
      // Uses the velocities after the step, since these show how the bodies are parting; a handle
      // that no longer resolves counts as 0.
      e.relative_velocity = (a ? ToVec(a->rb->getLinearVelocity()) : Vec3(0)) - (b ? ToVec(b->rb->getLinearVelocity()) : Vec3(0));
      collision_events.push_back(e);
      it = collision_pairs.erase(it);
    }
    for (auto it = trigger_pairs.begin(); it != trigger_pairs.end();) {
      if (it->second.seen == step) {
        ++it;
        continue;
      }
      TriggerEvent e = it->second.last;
      e.phase = ContactPhase::End;
      trigger_events.push_back(e);
      it = trigger_pairs.erase(it);
    }
  }

  // Records one overlap between a trigger and another shape. The caller ensures that at least one
  // side is a trigger.
  void NoteTrigger(Side s0, int i0, Side s1, int i1, uint64_t step) {
    // The trigger side comes first; between two triggers, the lower body index.
    bool swap = !s0.trigger || (s1.trigger && s1.body->index < s0.body->index);
    Side t = swap ? s1 : s0, o = swap ? s0 : s1;
    int ti = swap ? i1 : i0, oi = swap ? i0 : i1;
    ShapePairKey key{t.body->index, o.body->index, ti, oi};
    auto [it, inserted] = trigger_pairs.try_emplace(key);
    TriggerPair& pair = it->second;
    // Several points or manifolds can name the same pair; the first one in a step has already done
    // the work.
    if (!inserted && pair.seen == step) return;
    TriggerEvent e;
    e.phase = inserted ? ContactPhase::Begin : ContactPhase::Stay;
    e.trigger_body = t.body->Handle();
    e.trigger_shape = ti;
    e.trigger_user = t.body->user_data;
    e.other_body = o.body->Handle();
    e.other_shape = oi;
    e.other_user = o.body->user_data;
    pair.seen = step;
    pair.last = e;
    // The pair is stamped above even when nothing is sent, otherwise the second pass would end it.
    if (e.phase == ContactPhase::Stay && !Awake(*t.body) && !Awake(*o.body)) return;
    trigger_events.push_back(e);
  }

  // ===========================================================================
  // 6. Impl: queries
  // ===========================================================================

  // Before a query: bring moved AABBs up to date and, after many insertions (scene
  // set-up), rebuild the broadphase trees top-down; incremental insertion leaves them
  // unbalanced, which doubles the cost of ray casts.
  void RefreshAabbs() {
    // Boxes are refreshed before optimize so that the trees are built from current positions.
    if (proxies_added >= 64) {
      if (aabbs_dirty) world.updateAabbs();
      broadphase.optimize();
      proxies_added = 0;
      aabbs_dirty = false;
      return;
    }
    if (!aabbs_dirty) return;
    world.updateAabbs();
    aabbs_dirty = false;
  }

  // The broadphase calls process for each object whose bounding box the ray meets, in no useful
  // order. In nearest mode `best` shrinks with each hit, so farther shapes are rejected early; in
  // `all` mode every hit is kept.
  struct RayGather : btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform from_t, to_t;
    uint32_t mask = 0;
    bool triggers = true;
    bool all = false;
    float length = 0;
    btScalar best = 1;
    std::optional<RaycastHit> nearest;
    std::vector<RaycastHit>* hits = nullptr;

    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      Side side = Resolve(o);
      // Returning true means carry on with the next object; this ray is never cut short.
      if (!side.body || !LayerInMask(side.body->layer, mask)) return true;
      if (side.trigger) {
        if (triggers) TestShape(o, side.body, o->getCollisionShape(), o->getWorldTransform());
        return true;
      }
      const btCollisionShape* s = o->getCollisionShape();
      if (s->isCompound()) {
        auto* c = static_cast<const btCompoundShape*>(s);
        for (int i = 0; i < c->getNumChildShapes(); ++i)
          TestShape(o, side.body, c->getChildShape(i), o->getWorldTransform() * c->getChildTransform(i));
      } else {
        TestShape(o, side.body, s, o->getWorldTransform());
      }
      return true;
    }

    void TestShape(btCollisionObject* o, const Body* body, const btCollisionShape* s, const btTransform& t) {
      if (s->getUserIndex() < 0 || !s->getUserPointer()) return;
      const auto* slot = static_cast<const ShapeSlot*>(s->getUserPointer());
      // A nearest-hit search accepts only what lies before the best hit so far: after a hit at
      // 0.4, a shape at 0.5 is refused.
      const btScalar limit = all ? btScalar(1) : best;
      btScalar fraction = 0;
      btVector3 n;
      switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
          if (!RayBox(static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin(), t, limit, fraction, n)) return;
          break;
        case SPHERE_SHAPE_PROXYTYPE:
          if (!RaySphere(static_cast<const btSphereShape*>(s)->getRadius(), t, limit, fraction, n)) return;
          break;
        default: {
          // Bullet's convex ray test already ignores a shape that contains the ray origin.
          btCollisionWorld::ClosestRayResultCallback cb(from, to);
          // Triangles are hit from their front side only, so a ray starting behind a mesh surface
          // passes through it.
          cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
          cb.m_closestHitFraction = limit;
          btCollisionWorld::rayTestSingle(from_t, to_t, o, s, t, cb);
          if (!cb.hasHit()) return;
          fraction = cb.m_closestHitFraction;
          n = cb.m_hitNormalWorld;
          if (n.length2() > 1e-12f) n.normalize();
        }
      }
      RaycastHit h;
      h.point = ToVec(from.lerp(to, fraction));
      h.normal = ToVec(n);
      // Fractions run along the clamped ray, so 0.4 of a ray 10 long is a distance of 4.
      h.distance = fraction * length;
      h.body = body->Handle();
      h.shape = slot->index;
      h.user_data = body->user_data;
      h.shape_user_data = slot->desc.user_data;
      if (all) {
        hits->push_back(h);
      } else {
        best = fraction;
        nearest = h;
      }
    }

    // Exact ray tests for the common tap targets. Like Bullet's, they miss a shape that
    // contains the origin. `fraction` is along from..to; true on a hit before `limit`.
    bool RaySphere(btScalar radius, const btTransform& t, btScalar limit, btScalar& fraction, btVector3& n) const {
      const btVector3 d = (to - from) / length;
      const btVector3 oc = from - t.getOrigin();
      const btScalar b = oc.dot(d), c = oc.length2() - radius * radius;
      // Zero or less means the ray starts inside or on the sphere.
      if (c <= 0) return false;
      const btScalar disc = b * b - c;
      if (disc < 0) return false;
      const btScalar dist = -b - std::sqrt(disc);
      if (dist < 0 || dist > limit * length) return false;
      fraction = dist / length;
      n = (oc + d * dist) / radius;
      return true;
    }

    // Slab test in the box's own frame: `enter` is the last plane pair entered and `leave` the
    // first one left. A ray from z = -5 along +z at a box of half extent 1 gives 4 and 6, a hit at
    // 4 on the face at -z.
    bool RayBox(const btVector3& half, const btTransform& t, btScalar limit, btScalar& fraction, btVector3& n) const {
      const btVector3 o = t.invXform(from);
      // The transposed rotation is its inverse and keeps the direction at unit length, so `enter`
      // is also a distance in the world.
      const btVector3 d = t.getBasis().transpose() * ((to - from) / length);
      btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
      int axis = -1;
      for (int k = 0; k < 3; ++k) {
        // Running parallel to a slab, the ray can only miss when it starts outside it; dividing by
        // the tiny component is avoided.
        if (std::abs(d[k]) < btScalar(1e-12)) {
          if (o[k] < -half[k] || o[k] > half[k]) return false;
          continue;
        }
        btScalar t1 = (-half[k] - o[k]) / d[k], t2 = (half[k] - o[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) enter = t1, axis = k;
        leave = std::min(leave, t2);
        if (enter > leave) return false;
      }
      if (axis < 0 || enter <= 0 || enter > limit * length) return false;  // inside, behind or too far
      btVector3 local(0, 0, 0);
      // The face that was entered looks against the ray, so its normal has the opposite sign on
      // that axis.
      local[axis] = d[axis] > 0 ? -1 : 1;
      n = t.getBasis() * local;
      fraction = enter / length;
      return true;
    }

  };

  // Prepares the gatherer and runs the broadphase. Bad input returns early and leaves it
  // untouched, so the caller reports no hit.
  void CastRay(RayGather& g, Vec3 origin, Vec3 direction, float max_distance) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(len > 1e-9f) || !(max_distance > 0)) return;
    Vec3 dir = direction / len;
    float dist = std::min(max_distance, kMaxRayLength);
    g.from = ToBt(origin);
    g.to = ToBt(origin + dir * dist);
    g.from_t = btTransform(btQuaternion::getIdentity(), g.from);
    g.to_t = btTransform(btQuaternion::getIdentity(), g.to);
    g.length = dist;
    btVector3 d = ToBt(dir);
    // Bullet leaves these fields to the caller and uses them to test the ray against tree boxes.
    // As the direction has unit length, m_lambda_max is a plain distance.
    for (int k = 0; k < 3; ++k) {
      g.m_rayDirectionInverse[k] = d[k] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[k];
      g.m_signs[k] = g.m_rayDirectionInverse[k] < 0.0;
    }
    g.m_lambda_max = dist;
    RefreshAabbs();
    broadphase.rayTest(g.from, g.to, g, btVector3(0, 0, 0), btVector3(0, 0, 0));
  }

  struct OverlapGather : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    uint32_t mask = 0;
    bool triggers = true;
    std::vector<ShapeRef>* out = nullptr;

    // Replaces Bullet's group and mask test by our layer mask and trigger choice, before any exact
    // test is done.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      Side side = Resolve(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (!side.body || !LayerInMask(side.body->layer, mask)) return false;
      return !side.trigger || triggers;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Bullet also reports near misses with a positive distance, and those are not overlaps.
      if (cp.getDistance() > 0) return 0;
      // The query object can be on either side, so the other one is the shape that was found.
      const btCollisionObjectWrapper* w = w0->getCollisionObject() == query ? w1 : w0;
      const ShapeSlot* s = SlotOf(w);
      if (!s) return 0;
      BodyHandle h = s->body->Handle();
      // One shape can give several contact points but must appear once in the result.
      for (const ShapeRef& r : *out)
        if (r.body == h && r.shape == s->index) return 0;
      out->push_back(ShapeRef{h, s->index, s->body->user_data, s->desc.user_data});
      return 0;
    }
  };

  std::vector<ShapeRef> Overlap(btCollisionShape& shape, const btTransform& t, uint32_t mask, bool triggers) {
    std::vector<ShapeRef> out;
    RefreshAabbs();
    // Never added to the world and without a user index of ours, so it can live on the stack and
    // Resolve does not take it for a body.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(t);
    OverlapGather g;
    g.query = &query;
    g.mask = mask;
    g.triggers = triggers;
    g.out = &out;
    world.contactTest(&query, g);
    return out;
  }
};

// ===========================================================================
// 7. PhysicsServer3D forwarding
// ===========================================================================

PhysicsServer3D::PhysicsServer3D() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
PhysicsServer3D::~PhysicsServer3D() = default;

void PhysicsServer3D::Step(float dt) { impl_->Step(dt); }

void PhysicsServer3D::SetGravity(Vec3 gravity) {
  impl_->gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));
  // Bullet's setGravity passes the value on only to active bodies in the world. This loop also
  // reaches sleeping and disabled ones, and wakes them so that they react.
  for (auto& b : impl_->bodies)
    if (b && b->type == BodyType::Dynamic) {
      b->rb->setGravity(b->use_gravity ? ToBt(gravity) : btVector3(0, 0, 0));
      b->rb->activate(true);
    }
}
Vec3 PhysicsServer3D::GetGravity() const { return impl_->gravity; }

void PhysicsServer3D::SetLayerCollision(int a, int b, bool collide) {
  if (impl_->layers.Collides(a, b) == collide) return;
  impl_->layers.Set(a, b, collide);
  // Re-adding every body rebuilds the broadphase pairs under the new matrix.
  std::vector<Body*> in_world;
  for (auto& body : impl_->bodies)
    if (body && body->in_world) in_world.push_back(body.get()), impl_->RemoveFromWorld(*body);
  // Bodies return only after all have left, so every pair is judged under the new matrix. Pairs
  // that may no longer collide get their End in the next step.
  for (Body* body : in_world) {
    impl_->AddToWorld(*body);
    if (body->type == BodyType::Dynamic) body->rb->activate(true);
  }
}
bool PhysicsServer3D::GetLayerCollision(int a, int b) const { return impl_->layers.Collides(a, b); }

BodyHandle PhysicsServer3D::CreateBody(const BodyDesc& desc) { return impl_->Create(desc); }
void PhysicsServer3D::DestroyBody(BodyHandle body) { impl_->Destroy(body); }
bool PhysicsServer3D::IsValid(BodyHandle body) const { return impl_->Get(body) != nullptr; }

void PhysicsServer3D::SetEnabled(BodyHandle body, bool enabled) {
  if (Body* b = impl_->Get(body)) impl_->SetEnabled(*b, enabled);
}
bool PhysicsServer3D::IsEnabled(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b && b->enabled;
}

// Neighbours are woken while the old contacts exist. Rebuild then sets flags, mass and activation
// for the new type and builds meshes again where the type calls for it.
void PhysicsServer3D::SetType(BodyHandle body, BodyType type) {
  auto* b = impl_->Get(body);
  if (!b || b->type == type) return;
  impl_->WakeTouching(*b);
  const bool from_kinematic = b->type == BodyType::Kinematic;
  b->type = type;
  impl_->Rebuild(*b, from_kinematic);
}
BodyType PhysicsServer3D::GetType(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b ? b->type : BodyType::Static;
}
void PhysicsServer3D::SetKinematic(BodyHandle body, bool kinematic) {
  // False makes the body dynamic whatever it was, so a static body becomes dynamic too.
  SetType(body, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}
bool PhysicsServer3D::IsKinematic(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b && b->type == BodyType::Kinematic;
}

void PhysicsServer3D::SetUserData(BodyHandle body, uint64_t user_data) {
  if (auto* b = impl_->Get(body)) b->user_data = user_data;
}
uint64_t PhysicsServer3D::GetUserData(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b ? b->user_data : 0;
}

void PhysicsServer3D::SetLayer(BodyHandle body, int layer) {
  auto* b = impl_->Get(body);
  if (!b) return;
  layer = std::clamp(layer, 0, kLayerCount - 1);
  if (b->layer == layer) return;
  b->layer = layer;
  impl_->RefreshFilter(*b);
}
int PhysicsServer3D::GetLayer(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b ? b->layer : 0;
}

// Returns an index that stays valid for the life of the body, since slots are not shifted or
// reused; -1 for an invalid handle.
int PhysicsServer3D::AddShape(BodyHandle body, const ShapeDesc& shape) {
  auto* b = impl_->Get(body);
  if (!b) return -1;
  int index = Impl::NewSlot(*b, shape);
  impl_->Rebuild(*b);
  return index;
}

void PhysicsServer3D::RemoveShape(BodyHandle body, int shape) {
  auto* b = impl_->Get(body);
  if (!b) return;
  auto* s = b->Slot(shape);
  if (!s) return;
  impl_->WakeTouching(*b);
  impl_->EndPairsOf(*b, shape);
  // The slot stays in the vector so that later shapes keep their indices; Rebuild then frees its
  // Bullet shape.
  s->alive = false;
  impl_->Rebuild(*b);
}

void PhysicsServer3D::SetShape(BodyHandle body, int shape, const ShapeDesc& desc) {
  auto* b = impl_->Get(body);
  if (!b) return;
  auto* s = b->Slot(shape);
  if (!s) return;
  impl_->WakeTouching(*b);
  // Collisions and triggers are tracked in separate maps, so a shape that changes sides must end
  // its old pairs. For any other edit the pairs are kept and go on as Stay if they still touch.
  if (s->desc.is_trigger != desc.is_trigger || !desc.enabled) impl_->EndPairsOf(*b, shape);
  s->desc = desc;
  s->dirty = true;
  impl_->Rebuild(*b);
}

void PhysicsServer3D::SetShapeEnabled(BodyHandle body, int shape, bool enabled) {
  auto* b = impl_->Get(body);
  if (!b) return;
  auto* s = b->Slot(shape);
  if (!s || s->desc.enabled == enabled) return;
  impl_->WakeTouching(*b);
  if (!enabled) impl_->EndPairsOf(*b, shape);
  s->desc.enabled = enabled;
  impl_->Rebuild(*b);
}

// The pointer refers to the live slot: it stays good when shapes are added, shows later SetShape
// changes and dies with the body.
const ShapeDesc* PhysicsServer3D::GetShape(BodyHandle body, int shape) const {
  const auto* b = impl_->Get(body);
  const auto* s = b ? b->Slot(shape) : nullptr;
  return s ? &s->desc : nullptr;
}
// Counts removed slots too, so it is the upper bound for a loop over shape indices, where GetShape
// returns null for the gaps.
int PhysicsServer3D::ShapeSlotCount(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b ? int(b->shapes.size()) : 0;
}

void PhysicsServer3D::SetPose(BodyHandle body, Vec3 position, Quat rotation) {
  if (auto* b = impl_->Get(body)) impl_->SetPose(*b, btTransform(ToBt(rotation), ToBt(position)), true);
}
void PhysicsServer3D::SetPosition(BodyHandle body, Vec3 position) {
  if (auto* b = impl_->Get(body)) {
    btTransform t = b->Pose();
    t.setOrigin(ToBt(position));
    impl_->SetPose(*b, t, true);
  }
}
void PhysicsServer3D::SetRotation(BodyHandle body, Quat rotation) {
  if (auto* b = impl_->Get(body)) {
    btTransform t = b->Pose();
    t.setRotation(ToBt(rotation));
    impl_->SetPose(*b, t, true);
  }
}
BodyPose PhysicsServer3D::GetPose(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  if (!b) return {};
  btTransform t = b->Pose();
  return BodyPose{ToVec(t.getOrigin()), ToQuat(t.getRotation())};
}
Vec3 PhysicsServer3D::GetPosition(BodyHandle body) const { return GetPose(body).position; }
Quat PhysicsServer3D::GetRotation(BodyHandle body) const { return GetPose(body).rotation; }

void PhysicsServer3D::SetVelocity(BodyHandle body, Vec3 velocity) {
  auto* b = impl_->Get(body);
  if (!b || b->type != BodyType::Dynamic) return;
  // The factor keeps a frozen axis at 0, which Bullet would not do for a velocity set directly.
  b->rb->setLinearVelocity(ToBt(velocity) * b->rb->getLinearFactor());
  b->rb->activate(true);
}
Vec3 PhysicsServer3D::GetVelocity(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return (b && b->type != BodyType::Static) ? ToVec(b->rb->getLinearVelocity()) : Vec3(0);
}
void PhysicsServer3D::SetAngularVelocity(BodyHandle body, Vec3 angular_velocity) {
  auto* b = impl_->Get(body);
  if (!b || b->type != BodyType::Dynamic) return;
  b->rb->setAngularVelocity(ToBt(angular_velocity) * b->rb->getAngularFactor());
  b->rb->activate(true);
}
Vec3 PhysicsServer3D::GetAngularVelocity(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return (b && b->type != BodyType::Static) ? ToVec(b->rb->getAngularVelocity()) : Vec3(0);
}
Vec3 PhysicsServer3D::GetPointVelocity(BodyHandle body, Vec3 world_point) const {
  const auto* b = impl_->Get(body);
  if (!b || b->type == BodyType::Static) return Vec3(0);
  // Adds the spin's share at the offset from the centre of mass: turning at 2 about z, a point 1
  // along x moves at 2 along y.
  return ToVec(b->rb->getVelocityInLocalPoint(ToBt(world_point) - b->rb->getCenterOfMassPosition()));
}
Vec3 PhysicsServer3D::GetWorldCenterOfMass(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  // For a dynamic body with solids this is the true mass centre. A static or kinematic body with
  // several solids has an identity `com`, so its own origin is returned.
  return b ? ToVec(b->rb->getCenterOfMassPosition()) : Vec3(0);
}

void PhysicsServer3D::AddForce(BodyHandle body, Vec3 force, ForceMode mode, ForceSpace space) {
  auto* b = impl_->Get(body);
  if (!b || b->type != BodyType::Dynamic) return;
  btRigidBody& rb = *b->rb;
  btVector3 f = ToBt(force);
  // Rotated by the body's pose and not by the rigid body's, whose axes may be turned to the
  // principal frame.
  if (space == ForceSpace::Local) f = b->Pose().getBasis() * f;
  // Force and Acceleration add up until the next step uses them, while Impulse and VelocityChange
  // alter the velocity at once.
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    case ForceMode::Acceleration: rb.applyCentralForce(f * b->mass); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
  }
  rb.activate(true);
}

void PhysicsServer3D::AddTorque(BodyHandle body, Vec3 torque, ForceMode mode, ForceSpace space) {
  auto* b = impl_->Get(body);
  if (!b || b->type != BodyType::Dynamic) return;
  btRigidBody& rb = *b->rb;
  btVector3 t = ToBt(torque);
  if (space == ForceSpace::Local) t = b->Pose().getBasis() * t;
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    case ForceMode::Acceleration: {
      const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
      // Builds the world inertia as R * diag * R^T, so the torque gives the requested angular
      // acceleration whatever the shape: inertia 2 about an axis and a request of 3 need a torque
      // of 6.
      btMatrix3x3 inertia = basis.scaled(rb.getLocalInertia()) * basis.transpose();
      rb.applyTorque(inertia * t);
      break;
    }
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
  }
  rb.activate(true);
}

void PhysicsServer3D::AddForceAtPosition(BodyHandle body, Vec3 force, Vec3 world_point, ForceMode mode) {
  auto* b = impl_->Get(body);
  if (!b || b->type != BodyType::Dynamic) return;
  btRigidBody& rb = *b->rb;
  btVector3 f = ToBt(force);
  btVector3 rel = ToBt(world_point) - rb.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: rb.applyForce(f, rel); break;
    case ForceMode::Acceleration: rb.applyForce(f * b->mass, rel); break;
    case ForceMode::Impulse: rb.applyImpulse(f, rel); break;
    // Scaling by mass makes the linear velocity change by exactly `force`; the spin that comes
    // with it still depends on the inertia.
    case ForceMode::VelocityChange: rb.applyImpulse(f * b->mass, rel); break;
  }
  rb.activate(true);
}

void PhysicsServer3D::MovePosition(BodyHandle body, Vec3 position) {
  auto* b = impl_->Get(body);
  if (!b || b->type == BodyType::Static) return;
  // Checked before the flag is set below, so the body enters the queue once. A second call before
  // the step only replaces the target.
  if (!b->has_move_position && !b->has_move_rotation) impl_->pending_moves.push_back(b);
  b->has_move_position = true;
  b->move_position = ToBt(position);
  b->rb->activate(true);
}
void PhysicsServer3D::MoveRotation(BodyHandle body, Quat rotation) {
  auto* b = impl_->Get(body);
  if (!b || b->type == BodyType::Static) return;
  if (!b->has_move_position && !b->has_move_rotation) impl_->pending_moves.push_back(b);
  b->has_move_rotation = true;
  b->move_rotation = ToBt(rotation);
  b->rb->activate(true);
}

void PhysicsServer3D::SetUseGravity(BodyHandle body, bool use_gravity) {
  auto* b = impl_->Get(body);
  if (!b) return;
  b->use_gravity = use_gravity;
  // For other types the choice is only stored; Rebuild applies it when the body becomes dynamic.
  if (b->type != BodyType::Dynamic) return;
  btRigidBody& rb = *b->rb;
  if (use_gravity) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(impl_->gravity));
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  rb.activate(true);
}
bool PhysicsServer3D::GetUseGravity(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b && b->use_gravity;
}

void PhysicsServer3D::SetMass(BodyHandle body, float mass) {
  auto* b = impl_->Get(body);
  // Rejects zero, negative and NaN masses and leaves the old one in place.
  if (!b || !(mass > 0) || b->mass == mass) return;
  b->mass = mass;
  // Inertia scales with mass, so the whole body is rebuilt, not just its mass value.
  if (b->type == BodyType::Dynamic) impl_->Rebuild(*b);
}
float PhysicsServer3D::GetMass(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b ? b->mass : 0.0f;
}
void PhysicsServer3D::SetDrag(BodyHandle body, float drag) {
  if (auto* b = impl_->Get(body)) b->drag = std::max(0.0f, drag);
}
float PhysicsServer3D::GetDrag(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b ? b->drag : 0.0f;
}
void PhysicsServer3D::SetAngularDrag(BodyHandle body, float angular_drag) {
  if (auto* b = impl_->Get(body)) b->angular_drag = std::max(0.0f, angular_drag);
}
float PhysicsServer3D::GetAngularDrag(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b ? b->angular_drag : 0.0f;
}
void PhysicsServer3D::SetContinuous(BodyHandle body, bool continuous) {
  if (auto* b = impl_->Get(body)) {
    b->continuous = continuous;
    Impl::ApplyContinuous(*b);
  }
}
void PhysicsServer3D::SetFreeze(BodyHandle body, uint8_t freeze_rotation, uint8_t freeze_position) {
  if (auto* b = impl_->Get(body)) {
    b->freeze_rotation = freeze_rotation;
    b->freeze_position = freeze_position;
    Impl::ApplyFreeze(*b);
    // The new factors hold back only later impulses, so speed already present on a frozen axis is
    // removed here: (1,2,3) with y frozen becomes (1,0,3).
    b->rb->setLinearVelocity(b->rb->getLinearVelocity() * b->rb->getLinearFactor());
    b->rb->setAngularVelocity(b->rb->getAngularVelocity() * b->rb->getAngularFactor());
    if (b->type == BodyType::Dynamic) b->rb->activate(true);
  }
}

void PhysicsServer3D::WakeUp(BodyHandle body) {
  auto* b = impl_->Get(body);
  if (b && b->type == BodyType::Dynamic) b->rb->activate(true);
}
void PhysicsServer3D::Sleep(BodyHandle body) {
  auto* b = impl_->Get(body);
  if (!b || b->type != BodyType::Dynamic) return;
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->forceActivationState(ISLAND_SLEEPING);
  // Keeps the count an upper bound until the next step recounts; otherwise WakeTouching could
  // return early and leave this body asleep.
  ++impl_->sleeping;
}
bool PhysicsServer3D::IsSleeping(BodyHandle body) const {
  const auto* b = impl_->Get(body);
  return b && b->type == BodyType::Dynamic && !b->rb->isActive();
}

std::optional<RaycastHit> PhysicsServer3D::Raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask,
                                                   bool hit_triggers) const {
  Impl::RayGather g;
  g.mask = layer_mask;
  g.triggers = hit_triggers;
  impl_->CastRay(g, origin, direction, max_distance);
  return g.nearest;
}
std::optional<RaycastHit> PhysicsServer3D::Raycast(const Ray& ray, float max_distance, uint32_t layer_mask,
                                                   bool hit_triggers) const {
  return Raycast(ray.origin, ray.direction, max_distance, layer_mask, hit_triggers);
}
std::vector<RaycastHit> PhysicsServer3D::RaycastAll(Vec3 origin, Vec3 direction, float max_distance,
                                                    uint32_t layer_mask, bool hit_triggers) const {
  std::vector<RaycastHit> hits;
  Impl::RayGather g;
  g.mask = layer_mask;
  g.triggers = hit_triggers;
  g.all = true;
  g.hits = &hits;
  impl_->CastRay(g, origin, direction, max_distance);
  // Hits arrive in tree order, so they are sorted by distance. A body with several shapes on the
  // ray appears once for each.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<ShapeRef> PhysicsServer3D::OverlapBox(Vec3 center, Vec3 half_extents, Quat rotation, uint32_t layer_mask,
                                                  bool hit_triggers) const {
  btBoxShape box(ToBt(glm::max(half_extents, Vec3(kMinSize))));
  return impl_->Overlap(box, btTransform(ToBt(rotation), ToBt(center)), layer_mask, hit_triggers);
}
std::vector<ShapeRef> PhysicsServer3D::OverlapSphere(Vec3 center, float radius, uint32_t layer_mask,
                                                     bool hit_triggers) const {
  btSphereShape sphere(std::max(radius, kMinSize));
  return impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layer_mask, hit_triggers);
}

// The reference stays the same but its contents are replaced by every Step, so events to be kept
// longer must be copied.
const std::vector<CollisionEvent>& PhysicsServer3D::CollisionEvents() const { return impl_->collision_events; }
const std::vector<TriggerEvent>& PhysicsServer3D::TriggerEvents() const { return impl_->trigger_events; }

int PhysicsServer3D::BodyCount() const { return impl_->body_count; }
double PhysicsServer3D::LastStepMilliseconds() const { return impl_->last_step_ms; }
uint64_t PhysicsServer3D::StepCount() const { return impl_->step_count; }

}  // namespace engine
