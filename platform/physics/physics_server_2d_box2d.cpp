// PhysicsServer2D on Box2D 2.4.
//
// Index
//   1. Conversions and internal records
//   2. Impl: bodies, shapes, mass
//   3. Impl: step and events
//   4. PhysicsServer2D forwarding (queries included)
//
// Design notes
// - No headless twin: Box2D needs no display or device, so tests run this backend.
// - Fixtures carry a pointer to their Shape2D; bodies a pointer to their Body2D.
//   Disabled or removed shapes have no fixture, so queries and contacts never see them.
// - Layers go through a b2ContactFilter reading the shared LayerMatrix (Box2D's own
//   filter bits are only 16 wide); changing a layer refilters the body's fixtures.
// - Events are not taken from b2ContactListener: after each step the contact list is
//   scanned for touching contacts and compared with the pairs of the step before, as the
//   3D server does. So Box2D rebuilding contacts (type or layer change) raises nothing,
//   and destroying or disabling ends pairs explicitly (removed = true). Begin carries the
//   velocities from before the step and the normal impulse the solver stored.
// - A given mass rescales the density-derived mass and inertia, keeping the centroid.
// - MovePosition sets the velocity that reaches the target in one step, then restores
//   the previous velocity after the step (a kinematic body also snaps to the target).
// - Box2D's damping law is v *= 1 / (1 + h * damping), the same as the 3D server's drag.
#include "platform/physics/physics_server_2d.hpp"
#include "platform/physics/shape_pair_key.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

namespace engine {

// ===========================================================================
// 1. Conversions and internal records
// ===========================================================================
namespace {

// Runs a flat rigid-body world behind generational handles and turns its contact list into begin
// and end records. A public call that takes a handle resolves it through Get, and does nothing or
// returns a neutral value when that fails. Impl holds the shared state: body slots, the pairs
// known to be touching, queued moves and end records waiting for the next step. Step publishes the
// waiting ends, applies the moves, advances the world, then compares its contacts with the stored
// pairs. Code that takes a body or shape out of the world must end its pairs first.
b2Vec2 ToB2(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 ToVec(const b2Vec2& v) { return Vec2(v.x, v.y); }
// A ray needs a finite end point, so longer or infinite distances are cut to this many metres.
constexpr float kMaxRayLength2D = 1.0e4f;

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    default: return b2_dynamicBody;
  }
}

struct Body2D;

// Fixtures hold the address of this record, so it lives on the heap and must not move while a
// fixture exists. `index` is its position in the body's list; a removed shape keeps its slot with
// `alive` false, so the other indices stay put.
struct Shape2D {
  Body2D* body = nullptr;
  int index = -1;
  bool alive = true;
  ShapeDesc2D desc;
  std::vector<b2Fixture*> fixtures;  // one, or one per segment of a chain
};

// The b2Body belongs to the world, so dropping this record does not free it; Destroy handles both.
// The move targets mean something only while their flag is set.
struct Body2D {
  uint32_t index = 0;
  uint32_t generation = 0;
  BodyType type = BodyType::Dynamic;
  int layer = 0;
  uint64_t user_data = 0;
  float mass = 1;
  b2Body* body = nullptr;
  std::vector<std::unique_ptr<Shape2D>> shapes;
  bool has_move_position = false, has_move_rotation = false;
  b2Vec2 move_position{0, 0};
  float move_angle = 0;  // radians
  // Velocities found at the start of a step that carries out a move, kept so they can be put back
  // afterwards.
  b2Vec2 saved_velocity{0, 0};
  float saved_angular = 0;
  // Taken before queued moves change the velocity, so a Begin record does not include the speed a
  // move adds for one step.
  b2Vec2 pre_velocity{0, 0};

  BodyHandle2D Handle() const { return BodyHandle2D{index, generation}; }
  // Gives nullptr for an index out of range and for a removed shape alike.
  Shape2D* Slot(int i) const {
    if (i < 0 || i >= int(shapes.size())) return nullptr;
    return shapes[i]->alive ? shapes[i].get() : nullptr;
  }
};

Shape2D* ShapeOf(b2Fixture* f) { return reinterpret_cast<Shape2D*>(f->GetUserData().pointer); }


// Keeps the whole Begin record, because the End record is built from it when the bodies or shapes
// may already be going away. `seen` is the number of the last step that found the pair touching.
struct Pair2D {
  bool trigger = false;
  ContactEvent2D contact;  // when !trigger
  TriggerEvent2D sensor;   // when trigger
  uint64_t seen = 0;
};

// Sums the normal impulses of each contact over one step; Box2D reports the TOI
// sub-steps here too, which it does not store in the manifold.
struct ImpulseListener : b2ContactListener {
  std::unordered_map<const b2Contact*, float> impulses;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
    float sum = 0;
    // Contact points of 3 and 2 N s plus a later sub-step of 1 N s leave 6 for the contact.
    for (int i = 0; i < impulse->count; ++i) sum += impulse->normalImpulses[i];
    impulses[contact] += sum;
  }
};

struct LayerFilter2D : b2ContactFilter {
  const LayerMatrix* layers = nullptr;
  // This replaces Box2D's own category and mask test. Layers are read when Box2D asks, so a layer
  // change affects existing contacts only after Refilter makes it ask again.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Shape2D* sa = ShapeOf(a);
    const Shape2D* sb = ShapeOf(b);
    if (!sa || !sb) return false;
    return layers->Collides(sa->body->layer, sb->body->layer);
  }
};

}  // namespace

// ===========================================================================
// 2. Impl: bodies, shapes, mass
// ===========================================================================
struct PhysicsServer2D::Impl {
  b2World world{b2Vec2(0, -9.81f)};
  LayerMatrix layers;
  LayerFilter2D filter;
  ImpulseListener listener;
  std::vector<std::unique_ptr<Body2D>> bodies;
  // Runs parallel to `bodies` and outlives each body, so a reused slot can be told from its former
  // owner.
  std::vector<uint32_t> generations;
  std::vector<uint32_t> free_slots;
  int body_count = 0;
  std::vector<Body2D*> pending_moves;

  std::unordered_map<ShapePairKey, Pair2D, ShapePairKeyHash> pairs;
  // Ends caused between steps wait in the pending list, which leaves the last step's events
  // unchanged for readers until the next Step.
  std::vector<ContactEvent2D> contact_events, pending_contact_ends;
  std::vector<TriggerEvent2D> trigger_events, pending_trigger_ends;
  uint64_t step_count = 0;
  double last_step_ms = 0;

  Impl() {
    filter.layers = &layers;
    world.SetContactFilter(&filter);
    world.SetContactListener(&listener);
  }

  Body2D* Get(BodyHandle2D h) const {
    // Generation 0 is tested first because a default handle has index 0, which may be a live slot.
    // A handle {3, 1} reads absent once slot 3 holds generation 2.
    if (h.generation == 0 || h.index >= bodies.size()) return nullptr;
    Body2D* b = bodies[h.index].get();
    return (b && generations[h.index] == h.generation) ? b : nullptr;
  }

  // Expects a shape without fixtures, or they would be doubled. Box2D recomputes the body's mass
  // as fixtures are added, so callers run ApplyMass afterwards.
  void CreateFixture(Body2D& b, Shape2D& s) {
    const ShapeDesc2D& d = s.desc;
    b2FixtureDef fd;
    fd.friction = d.friction;
    fd.restitution = d.restitution;
    fd.density = std::max(0.0f, d.density);
    fd.isSensor = d.is_trigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    b2CircleShape circle;
    b2PolygonShape box;
    b2EdgeShape edge;
    switch (d.type) {
      case ShapeType2D::Circle:
        // Floors the size so that a zero or negative radius still gives a usable shape.
        circle.m_radius = std::max(d.radius, 1e-4f);
        circle.m_p = ToB2(d.offset);
        fd.shape = &circle;
        break;
      case ShapeType2D::Box:
        // Box2D takes half extents here, and the floor is 1e-3, so a half extent of 1e-4 is
        // raised.
        box.SetAsBox(std::max(d.half_extents.x, 1e-3f), std::max(d.half_extents.y, 1e-3f), ToB2(d.offset),
                     d.angle * kDeg2Rad);
        fd.shape = &box;
        break;
      case ShapeType2D::Edge:
        // The shape keeps its slot and index but gets no fixture, so it touches nothing.
        if (d.points.size() < 2) return;
        edge.SetTwoSided(ToB2(d.points[0]), ToB2(d.points[1]));
        fd.shape = &edge;
        break;
      case ShapeType2D::Chain: {
        // Box2D's chains are one-sided; a chain here is two-sided like an edge, so it is
        // built from one two-sided edge per segment. Near-duplicate points are dropped.
        std::vector<b2Vec2> pts;
        // Each point is measured against the last one kept, so a run of tiny steps still yields a
        // point once it adds up to more than the slop. Both sides are squared, which avoids a
        // root.
        for (Vec2 p : d.points)
          if (pts.empty() || b2DistanceSquared(pts.back(), ToB2(p)) > b2_linearSlop * b2_linearSlop)
            pts.push_back(ToB2(p));
        // Closing needs at least three kept points, and is skipped when the last already meets the
        // first. A square given as four points becomes five entries and four edges.
        if (d.loop && pts.size() > 2 && b2DistanceSquared(pts.back(), pts.front()) > b2_linearSlop * b2_linearSlop)
          pts.push_back(pts.front());
        fd.shape = &edge;
        // Writing the bound as i + 1 avoids unsigned wrap-around on an empty list; a single kept
        // point gives no edge. The one edge object can be refilled each time because CreateFixture
        // clones the shape.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
          edge.SetTwoSided(pts[i], pts[i + 1]);
          s.fixtures.push_back(b.body->CreateFixture(&fd));
        }
        return;
      }
    }
    s.fixtures.push_back(b.body->CreateFixture(&fd));
  }

  void DestroyFixture(Body2D& b, Shape2D& s) {
    // Box2D frees each fixture here, so the list is cleared to leave no dead pointers and to let
    // CreateFixture start afresh. Ending the pairs is the caller's job.
    for (b2Fixture* f : s.fixtures) b.body->DestroyFixture(f);
    s.fixtures.clear();
  }

  static void ApplyMass(Body2D& b) {
    if (b.type != BodyType::Dynamic) return;
    // Starting again from the densities keeps repeated calls from scaling a mass that was already
    // scaled.
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    if (b.mass > 0) {
      bool has_area = false;
      for (auto& s : b.shapes)
        has_area = has_area || (!s->fixtures.empty() && s->desc.density > 0 &&
                                (s->desc.type == ShapeType2D::Circle || s->desc.type == ShapeType2D::Box));
      // A 2 by 1 box of density 1 weighs 2; a requested mass of 6 gives ratio 3, so inertia is
      // tripled too. Only shapes that currently have fixtures count.
      if (has_area && md.mass > 0) {
        float ratio = b.mass / md.mass;
        md.I *= ratio;
      } else {
        // With no area to derive from, the centre goes to the body origin and inertia to a tenth
        // of the mass, so torque can still turn the body. Mass 10 gives inertia 1, or 0 when
        // rotation is fixed.
        md.center = b2Vec2(0, 0);
        md.I = b.body->IsFixedRotation() ? 0.0f : 0.1f * b.mass;
      }
      md.mass = b.mass;
      b.body->SetMassData(&md);
    }
  }

  BodyHandle2D Create(const BodyDesc2D& d) {
    uint32_t index;
    // The slot freed last is reused first; otherwise all three arrays of the scheme stay in step
    // by growing `bodies` and `generations` together.
    if (!free_slots.empty()) {
      index = free_slots.back();
      free_slots.pop_back();
    } else {
      index = uint32_t(bodies.size());
      bodies.emplace_back();
      generations.push_back(0);
    }
    auto b = std::make_unique<Body2D>();
    b->index = index;
    // Counting up before use gives a new slot generation 1 and a reused one the next number.
    b->generation = ++generations[index];
    // After wrapping round, 0 is skipped because it marks a handle that is never valid.
    if (b->generation == 0) b->generation = ++generations[index];
    b->type = d.type;
    b->layer = std::clamp(d.layer, 0, kLayerCount - 1);
    b->user_data = d.user_data;
    // Stored as given; ApplyMass reads zero or less as a wish to keep the mass from the densities.
    b->mass = d.mass;
    b2BodyDef bd;
    bd.type = ToB2(d.type);
    bd.position = ToB2(d.position);
    bd.angle = d.angle * kDeg2Rad;
    bd.linearVelocity = ToB2(d.velocity);
    bd.angularVelocity = d.angular_velocity * kDeg2Rad;
    bd.linearDamping = std::max(0.0f, d.drag);
    bd.angularDamping = std::max(0.0f, d.angular_drag);
    bd.fixedRotation = d.fixed_rotation;
    bd.bullet = d.continuous;
    bd.gravityScale = d.gravity_scale;
    bd.enabled = d.enabled;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(b.get());
    b->body = world.CreateBody(&bd);
    for (const ShapeDesc2D& sd : d.shapes) {
      auto s = std::make_unique<Shape2D>();
      s->body = b.get();
      // Disabled shapes take an index as well, so numbering follows the description whether or not
      // a fixture is made.
      s->index = int(b->shapes.size());
      s->desc = sd;
      if (sd.enabled) CreateFixture(*b, *s);
      b->shapes.push_back(std::move(s));
    }
    // Runs after the last fixture, since each one added can change the mass.
    ApplyMass(*b);
    // The reference is taken before the move, which leaves `b` empty while the record stays at the
    // same address.
    Body2D& ref = *b;
    bodies[index] = std::move(b);
    ++body_count;
    return ref.Handle();
  }

  void Destroy(BodyHandle2D h) {
    Body2D* b = Get(h);
    if (!b) return;
    // The order matters: pairs are ended while the record can still give its handle, and the
    // queued move is dropped so that Step never meets a freed body. The Box2D body goes before the
    // record its fixtures point to.
    EndPairsOf(*b, -1);
    pending_moves.erase(std::remove(pending_moves.begin(), pending_moves.end(), b), pending_moves.end());
    world.DestroyBody(b->body);
    // The empty slot makes old handles read absent at once; the generation only advances when the
    // slot is reused.
    bodies[b->index].reset();
    free_slots.push_back(h.index);
    --body_count;
  }

  void Refilter(Body2D& b) {
    // Refilter marks existing contacts to be tested again and lets new pairs form at the next
    // step. Waking the body keeps a sleeping one from holding on to its old state.
    for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    b.body->SetAwake(true);
  }

  // ===========================================================================
  // 3. Impl: step and events
  // ===========================================================================

  void EndPairsOf(const Body2D& b, int shape) {
    // A negative `shape` selects every pair of the body. Otherwise the index is compared only on
    // this body's side, since the same number on the other body is a different shape.
    const BodyHandle2D h = b.Handle();
    for (auto it = pairs.begin(); it != pairs.end();) {
      Pair2D& p = it->second;
      bool hit;
      if (p.trigger) {
        const TriggerEvent2D& e = p.sensor;
        hit = (e.trigger_body == h && (shape < 0 || e.trigger_shape == shape)) ||
              (e.other_body == h && (shape < 0 || e.other_shape == shape));
      } else {
        const ContactEvent2D& e = p.contact;
        hit = (e.a == h && (shape < 0 || e.shape_a == shape)) || (e.b == h && (shape < 0 || e.shape_b == shape));
      }
      if (!hit) {
        ++it;
        continue;
      }
      if (p.trigger) {
        TriggerEvent2D e = p.sensor;
        e.phase = ContactPhase::End;
        e.removed = true;
        pending_trigger_ends.push_back(e);
      } else {
        ContactEvent2D e = EndOf(p.contact);
        e.removed = true;
        pending_contact_ends.push_back(e);
      }
      // Erasing the pair prevents a second End from CollectEvents, and lets the same shapes begin
      // again if they touch later.
      it = pairs.erase(it);
    }
  }

  static ContactEvent2D EndOf(const ContactEvent2D& begin) {
    // Built from a fresh record so that point, normal, velocity and impulse stay zero instead of
    // repeating the Begin values.
    ContactEvent2D e;
    e.phase = ContactPhase::End;
    e.a = begin.a;
    e.b = begin.b;
    e.shape_a = begin.shape_a;
    e.shape_b = begin.shape_b;
    e.user_a = begin.user_a;
    e.user_b = begin.user_b;
    return e;
  }

  void Step(float dt) {
    auto t0 = std::chrono::steady_clock::now();
    // Swapping publishes the ends gathered since the last step ahead of anything this step finds,
    // and the clear then drops the old events.
    contact_events.swap(pending_contact_ends);
    pending_contact_ends.clear();
    trigger_events.swap(pending_trigger_ends);
    pending_trigger_ends.clear();
    // A zero or negative step still delivers the waiting ends, but moves stay queued and the world
    // does not advance. It also protects the divisions by dt below.
    if (dt <= 0) return;

    // Must come before the moves are applied, as they overwrite the velocity.
    for (auto& bp : bodies)
      if (bp) bp->pre_velocity = bp->body->GetLinearVelocity();
    std::vector<Body2D*> moved;
    // Taking the queue over leaves an empty one for moves requested after this step.
    moved.swap(pending_moves);
    for (Body2D* b : moved) {
      b2Body* body = b->body;
      b->saved_velocity = body->GetLinearVelocity();
      b->saved_angular = body->GetAngularVelocity();
      // From x = 1 to a target of 1.5 with dt 0.02 this sets 25 m/s.
      if (b->has_move_position) body->SetLinearVelocity((1.0f / dt) * (b->move_position - body->GetPosition()));
      // Angles are not wrapped: going from 350 to 10 degrees turns back through 340 degrees rather
      // than on through 20.
      if (b->has_move_rotation) body->SetAngularVelocity((b->move_angle - body->GetAngle()) / dt);
      body->SetAwake(true);
    }

    // Impulses belong to one step and are keyed by contact address, so old entries must not
    // survive into the next.
    listener.impulses.clear();
    world.Step(dt, 8, 3);
    ++step_count;

    for (Body2D* b : moved) {
      b2Body* body = b->body;
      // Only a kinematic body is snapped, which removes any remainder left by the solver. A
      // dynamic body stays where the collisions let it go.
      if (b->type == BodyType::Kinematic) {
        b2Vec2 p = b->has_move_position ? b->move_position : body->GetPosition();
        float a = b->has_move_rotation ? b->move_angle : body->GetAngle();
        body->SetTransform(p, a);
      }
      // Only the part that was moved gets its old velocity back; the other keeps what the solver
      // gave it.
      body->SetLinearVelocity(b->has_move_position ? b->saved_velocity : body->GetLinearVelocity());
      body->SetAngularVelocity(b->has_move_rotation ? b->saved_angular : body->GetAngularVelocity());
      // Clearing both flags allows the next move request to queue the body again.
      b->has_move_position = b->has_move_rotation = false;
    }
    CollectEvents();
    last_step_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

  void CollectEvents() {
    // The first pass stamps each touching pair with this step's number and reports the new ones;
    // the second ends the pairs whose stamp is older.
    const uint64_t step = step_count;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      // The list also holds pairs whose bounding boxes merely overlap, so touching has to be asked
      // for.
      if (!c->IsTouching() || !c->IsEnabled()) continue;
      Shape2D* s0 = ShapeOf(c->GetFixtureA());
      Shape2D* s1 = ShapeOf(c->GetFixtureB());
      if (!s0 || !s1) continue;
      const bool trigger = s0->desc.is_trigger || s1->desc.is_trigger;
      // Fixes one order per pair, whichever way round Box2D lists it, so a rebuilt contact finds
      // the same key. A trigger on body 7 comes before a solid shape on body 2; two triggers or
      // two solids go by lower body index.
      bool swap = trigger ? (!s0->desc.is_trigger || (s1->desc.is_trigger && s1->body->index < s0->body->index))
                          : s0->body->index > s1->body->index;
      Shape2D* sa = swap ? s1 : s0;
      Shape2D* sb = swap ? s0 : s1;
      ShapePairKey key{sa->body->index, sb->body->index, sa->index, sb->index};
      // The segments of a chain share a shape index, so several contacts can meet in one pair. The
      // first in the list fills in the Begin record.
      auto [it, inserted] = pairs.try_emplace(key);
      Pair2D& p = it->second;
      p.seen = step;
      // A pair that was already touching is only stamped; there is no event for staying in
      // contact.
      if (!inserted) continue;
      p.trigger = trigger;
      if (trigger) {
        TriggerEvent2D& e = p.sensor;
        e.phase = ContactPhase::Begin;
        e.trigger_body = sa->body->Handle();
        e.trigger_shape = sa->index;
        e.trigger_user = sa->body->user_data;
        e.other_body = sb->body->Handle();
        e.other_shape = sb->index;
        e.other_user = sb->body->user_data;
        // The stored record and the published one are separate copies, so the pair can still
        // supply the End later.
        trigger_events.push_back(e);
        continue;
      }
      ContactEvent2D& e = p.contact;
      e.phase = ContactPhase::Begin;
      e.a = sa->body->Handle();
      e.b = sb->body->Handle();
      e.shape_a = sa->index;
      e.shape_b = sb->index;
      e.user_a = sa->body->user_data;
      e.user_b = sb->body->user_data;
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      const b2Manifold* m = c->GetManifold();
      // Box2D's normal points from fixture A to B; ours points from b towards a, as in 3D.
      const float sign = swap ? 1.0f : -1.0f;
      e.normal = ToVec(wm.normal) * sign;
      // Without a manifold point, the position of body a stands in.
      e.point = m->pointCount > 0 ? ToVec(wm.points[0]) : ToVec(sa->body->body->GetPosition());
      auto found = listener.impulses.find(c);
      // A contact the solver did not report this step has impulse 0.
      e.impulse = found != listener.impulses.end() ? found->second : 0.0f;
      e.relative_velocity = ToVec(sa->body->pre_velocity - sb->body->pre_velocity);
      contact_events.push_back(e);
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
      Pair2D& p = it->second;
      if (p.seen == step) {
        ++it;
        continue;
      }
      if (p.trigger) {
        TriggerEvent2D e = p.sensor;
        e.phase = ContactPhase::End;
        trigger_events.push_back(e);
      } else {
        // These shapes still exist and have merely separated, so `removed` stays false, unlike in
        // EndPairsOf.
        contact_events.push_back(EndOf(p.contact));
      }
      it = pairs.erase(it);
    }
  }

  // Collects the nearest accepted fixture along a ray; `length` must equal the distance between
  // the two end points given to Box2D.
  struct RayGather : b2RayCastCallback {
    uint32_t mask = 0;
    bool triggers = true;
    float length = 0;
    std::optional<RaycastHit2D> hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      const Shape2D* s = ShapeOf(f);
      // Returning -1 tells Box2D to ignore this fixture and carry on with the ray at its present
      // length.
      if (!s || !LayerInMask(s->body->layer, mask) || (s->desc.is_trigger && !triggers)) return -1.0f;
      RaycastHit2D h;
      h.point = ToVec(point);
      h.normal = ToVec(normal);
      // Box2D reports a share of the ray: 0.25 of a 10 m ray is 2.5 m.
      h.distance = fraction * length;
      h.body = s->body->Handle();
      h.shape = s->index;
      h.user_data = s->body->user_data;
      h.shape_user_data = s->desc.user_data;
      hit = h;
      // Returning the fraction shortens the ray to this hit. Fixtures come in no fixed order, but
      // later reports can only be nearer, so the last one written is the nearest.
      return fraction;
    }
  };

  struct PointGather : b2QueryCallback {
    b2Vec2 point;
    uint32_t mask = 0;
    bool triggers = true;
    std::vector<ShapeRef2D>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      const Shape2D* s = ShapeOf(f);
      // True means continue the query, so a rejected fixture does not end it.
      if (!s || !LayerInMask(s->body->layer, mask) || (s->desc.is_trigger && !triggers)) return true;
      // The query delivers fixtures by bounding box only, so the exact shape is tested here.
      if (f->TestPoint(point)) out->push_back(ShapeRef2D{s->body->Handle(), s->index, s->body->user_data, s->desc.user_data});
      return true;
    }
  };
};

// ===========================================================================
// 4. PhysicsServer2D forwarding
// ===========================================================================

PhysicsServer2D::PhysicsServer2D() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
PhysicsServer2D::~PhysicsServer2D() = default;

void PhysicsServer2D::Step(float dt) { impl_->Step(dt); }
void PhysicsServer2D::SetGravity(Vec2 gravity) {
  impl_->world.SetGravity(ToB2(gravity));
  // A sleeping body is not simulated and would otherwise ignore the new gravity.
  for (auto& b : impl_->bodies)
    if (b) b->body->SetAwake(true);
}
Vec2 PhysicsServer2D::GetGravity() const { return ToVec(impl_->world.GetGravity()); }
void PhysicsServer2D::SetLayerCollision(int a, int b, bool collide) {
  // An unchanged setting returns early, which avoids refiltering and waking every body.
  if (impl_->layers.Collides(a, b) == collide) return;
  impl_->layers.Set(a, b, collide);
  for (auto& body : impl_->bodies)
    if (body) impl_->Refilter(*body);
}
bool PhysicsServer2D::GetLayerCollision(int a, int b) const { return impl_->layers.Collides(a, b); }

BodyHandle2D PhysicsServer2D::CreateBody(const BodyDesc2D& desc) { return impl_->Create(desc); }
void PhysicsServer2D::DestroyBody(BodyHandle2D body) { impl_->Destroy(body); }
bool PhysicsServer2D::IsValid(BodyHandle2D body) const { return impl_->Get(body) != nullptr; }

void PhysicsServer2D::SetEnabled(BodyHandle2D body, bool enabled) {
  auto* b = impl_->Get(body);
  if (!b || b->body->IsEnabled() == enabled) return;
  // Pairs are ended explicitly so their End records carry `removed`; otherwise the next step would
  // report them as ordinary separations.
  if (!enabled) impl_->EndPairsOf(*b, -1);
  b->body->SetEnabled(enabled);
  if (enabled) b->body->SetAwake(true);
}
bool PhysicsServer2D::IsEnabled(BodyHandle2D body) const {
  const auto* b = impl_->Get(body);
  return b && b->body->IsEnabled();
}
void PhysicsServer2D::SetType(BodyHandle2D body, BodyType type) {
  auto* b = impl_->Get(body);
  if (!b || b->type == type) return;
  const bool from_kinematic = b->type == BodyType::Kinematic;
  b->type = type;
  b->body->SetType(ToB2(type));
  // The speed a kinematic body was driven with is dropped, so it starts from rest as a dynamic
  // one.
  if (type == BodyType::Dynamic && from_kinematic) {
    b->body->SetLinearVelocity(b2Vec2(0, 0));
    b->body->SetAngularVelocity(0);
  }
  // Box2D recomputes mass from the densities when the type changes, so the requested mass has to
  // be applied again.
  Impl::ApplyMass(*b);
  b->body->SetAwake(true);
}
BodyType PhysicsServer2D::GetType(BodyHandle2D body) const {
  const auto* b = impl_->Get(body);
  return b ? b->type : BodyType::Static;
}
void PhysicsServer2D::SetUserData(BodyHandle2D body, uint64_t user_data) {
  // Pairs already touching keep the value stored at their Begin, and their End reports that one.
  if (auto* b = impl_->Get(body)) b->user_data = user_data;
}
uint64_t PhysicsServer2D::GetUserData(BodyHandle2D body) const {
  const auto* b = impl_->Get(body);
  return b ? b->user_data : 0;
}
void PhysicsServer2D::SetLayer(BodyHandle2D body, int layer) {
  auto* b = impl_->Get(body);
  if (!b) return;
  // Numbers outside the range are moved to the nearest valid layer instead of being refused.
  b->layer = std::clamp(layer, 0, kLayerCount - 1);
  impl_->Refilter(*b);
}
int PhysicsServer2D::GetLayer(BodyHandle2D body) const {
  const auto* b = impl_->Get(body);
  return b ? b->layer : 0;
}

int PhysicsServer2D::AddShape(BodyHandle2D body, const ShapeDesc2D& shape) {
  auto* b = impl_->Get(body);
  if (!b) return -1;
  auto s = std::make_unique<Shape2D>();
  s->body = b;
  // Removed shapes still occupy their slots, so the list size is an index that was never used.
  s->index = int(b->shapes.size());
  s->desc = shape;
  if (shape.enabled) impl_->CreateFixture(*b, *s);
  b->shapes.push_back(std::move(s));
  Impl::ApplyMass(*b);
  b->body->SetAwake(true);
  return int(b->shapes.size()) - 1;
}
void PhysicsServer2D::RemoveShape(BodyHandle2D body, int shape) {
  auto* b = impl_->Get(body);
  Shape2D* s = b ? b->Slot(shape) : nullptr;
  if (!s) return;
  // Ends the pairs first, then removes the fixtures, then hides the slot; Slot would no longer
  // find the shape after that.
  impl_->EndPairsOf(*b, shape);
  impl_->DestroyFixture(*b, *s);
  s->alive = false;
  Impl::ApplyMass(*b);
  b->body->SetAwake(true);
}
void PhysicsServer2D::SetShapeEnabled(BodyHandle2D body, int shape, bool enabled) {
  auto* b = impl_->Get(body);
  Shape2D* s = b ? b->Slot(shape) : nullptr;
  // Repeating the current state does nothing, which also keeps enabling from adding a second set
  // of fixtures.
  if (!s || s->desc.enabled == enabled) return;
  s->desc.enabled = enabled;
  if (enabled) {
    // The stored description is enough to rebuild the fixtures under the same index.
    impl_->CreateFixture(*b, *s);
  } else {
    impl_->EndPairsOf(*b, shape);
    impl_->DestroyFixture(*b, *s);
  }
  Impl::ApplyMass(*b);
  b->body->SetAwake(true);
}
const ShapeDesc2D* PhysicsServer2D::GetShape(BodyHandle2D body, int shape) const {
  const auto* b = impl_->Get(body);
  const Shape2D* s = b ? b->Slot(shape) : nullptr;
  // The record stays on the heap until its body is destroyed, so the pointer is good for that
  // long.
  return s ? &s->desc : nullptr;
}

void PhysicsServer2D::SetPose(BodyHandle2D body, Vec2 position, float angle_degrees) {
  auto* b = impl_->Get(body);
  if (!b) return;
  // Only the pose changes: velocity is kept, and a queued move still runs at the next step.
  b->body->SetTransform(ToB2(position), angle_degrees * kDeg2Rad);
  b->body->SetAwake(true);
}
Vec2 PhysicsServer2D::GetPosition(BodyHandle2D body) const {
  const auto* b = impl_->Get(body);
  return b ? ToVec(b->body->GetPosition()) : Vec2(0);
}
float PhysicsServer2D::GetAngle(BodyHandle2D body) const {
  const auto* b = impl_->Get(body);
  return b ? b->body->GetAngle() * kRad2Deg : 0.0f;
}
void PhysicsServer2D::SetVelocity(BodyHandle2D body, Vec2 velocity) {
  auto* b = impl_->Get(body);
  if (!b || b->type == BodyType::Static) return;
  b->body->SetLinearVelocity(ToB2(velocity));
  b->body->SetAwake(true);
}
Vec2 PhysicsServer2D::GetVelocity(BodyHandle2D body) const {
  const auto* b = impl_->Get(body);
  return b ? ToVec(b->body->GetLinearVelocity()) : Vec2(0);
}
void PhysicsServer2D::SetAngularVelocity(BodyHandle2D body, float degrees_per_second) {
  auto* b = impl_->Get(body);
  if (!b || b->type == BodyType::Static) return;
  b->body->SetAngularVelocity(degrees_per_second * kDeg2Rad);
  b->body->SetAwake(true);
}
float PhysicsServer2D::GetAngularVelocity(BodyHandle2D body) const {
  const auto* b = impl_->Get(body);
  return b ? b->body->GetAngularVelocity() * kRad2Deg : 0.0f;
}
void PhysicsServer2D::SetMass(BodyHandle2D body, float mass) {
  auto* b = impl_->Get(body);
  // Zero, negative and NaN masses are refused, so the density-based mass can only be chosen at
  // creation.
  if (!b || !(mass > 0)) return;
  // Kept for static and kinematic bodies too, where ApplyMass returns early; it takes effect if
  // the body turns dynamic.
  b->mass = mass;
  Impl::ApplyMass(*b);
  b->body->SetAwake(true);
}
float PhysicsServer2D::GetMass(BodyHandle2D body) const {
  const auto* b = impl_->Get(body);
  return b ? b->body->GetMass() : 0.0f;
}
void PhysicsServer2D::SetGravityScale(BodyHandle2D body, float scale) {
  if (auto* b = impl_->Get(body)) {
    b->body->SetGravityScale(scale);
    b->body->SetAwake(true);
  }
}
void PhysicsServer2D::SetDrag(BodyHandle2D body, float drag, float angular_drag) {
  if (auto* b = impl_->Get(body)) {
    b->body->SetLinearDamping(std::max(0.0f, drag));
    b->body->SetAngularDamping(std::max(0.0f, angular_drag));
  }
}

void PhysicsServer2D::AddForce(BodyHandle2D body, Vec2 force, ForceMode mode) {
  auto* b = impl_->Get(body);
  if (!b || b->type != BodyType::Dynamic) return;
  b2Body* rb = b->body;
  b2Vec2 f = ToB2(force);
  switch (mode) {
    case ForceMode::Force: rb->ApplyForceToCenter(f, true); break;
    // Acceleration is scaled to a force: 5 m/s^2 on a 2 kg body is 10 N.
    case ForceMode::Acceleration: rb->ApplyForceToCenter(rb->GetMass() * f, true); break;
    case ForceMode::Impulse: rb->ApplyLinearImpulseToCenter(f, true); break;
    case ForceMode::VelocityChange:
      // Mass plays no part here, so the velocity is changed directly.
      rb->SetLinearVelocity(rb->GetLinearVelocity() + f);
      rb->SetAwake(true);
      break;
  }
}
void PhysicsServer2D::AddForceAtPosition(BodyHandle2D body, Vec2 force, Vec2 world_point, ForceMode mode) {
  auto* b = impl_->Get(body);
  if (!b || b->type != BodyType::Dynamic) return;
  b2Body* rb = b->body;
  b2Vec2 f = ToB2(force), p = ToB2(world_point);
  switch (mode) {
    case ForceMode::Force: rb->ApplyForce(f, p, true); break;
    case ForceMode::Acceleration: rb->ApplyForce(rb->GetMass() * f, p, true); break;
    case ForceMode::Impulse: rb->ApplyLinearImpulse(f, p, true); break;
    // Mass times the velocity change is the impulse that gives the centre of mass that change,
    // while the offset of the point adds spin.
    case ForceMode::VelocityChange: rb->ApplyLinearImpulse(rb->GetMass() * f, p, true); break;
  }
}
void PhysicsServer2D::AddTorque(BodyHandle2D body, float torque, ForceMode mode) {
  auto* b = impl_->Get(body);
  if (!b || b->type != BodyType::Dynamic) return;
  b2Body* rb = b->body;
  // Inertia about the centre of mass (GetInertia is about the body origin).
  b2Vec2 c = rb->GetLocalCenter();
  // This is the parallel axis rule: inertia 10 about the origin, mass 2 and a centre 1 m away
  // leave 8.
  float inertia = rb->GetInertia() - rb->GetMass() * b2Dot(c, c);
  switch (mode) {
    case ForceMode::Force: rb->ApplyTorque(torque, true); break;
    // Degrees become radians before the inertia turns the acceleration into a torque.
    case ForceMode::Acceleration: rb->ApplyTorque(inertia * torque * kDeg2Rad, true); break;
    case ForceMode::Impulse: rb->ApplyAngularImpulse(torque, true); break;
    case ForceMode::VelocityChange:
      rb->SetAngularVelocity(rb->GetAngularVelocity() + torque * kDeg2Rad);
      rb->SetAwake(true);
      break;
  }
}

void PhysicsServer2D::MovePosition(BodyHandle2D body, Vec2 position) {
  auto* b = impl_->Get(body);
  if (!b || b->type == BodyType::Static) return;
  // The flags are tested before one is set, so a body enters the queue once however many moves are
  // requested. A later call before the step just replaces the target.
  if (!b->has_move_position && !b->has_move_rotation) impl_->pending_moves.push_back(b);
  b->has_move_position = true;
  b->move_position = ToB2(position);
  b->body->SetAwake(true);
}
void PhysicsServer2D::MoveRotation(BodyHandle2D body, float angle_degrees) {
  auto* b = impl_->Get(body);
  if (!b || b->type == BodyType::Static) return;
  // Uses the same test as MovePosition, so moving and turning in one step share a single queue
  // entry.
  if (!b->has_move_position && !b->has_move_rotation) impl_->pending_moves.push_back(b);
  b->has_move_rotation = true;
  b->move_angle = angle_degrees * kDeg2Rad;
  b->body->SetAwake(true);
}

void PhysicsServer2D::WakeUp(BodyHandle2D body) {
  if (auto* b = impl_->Get(body)) b->body->SetAwake(true);
}
bool PhysicsServer2D::IsSleeping(BodyHandle2D body) const {
  const auto* b = impl_->Get(body);
  // A static body never counts as sleeping.
  return b && b->type != BodyType::Static && !b->body->IsAwake();
}

std::vector<ShapeRef2D> PhysicsServer2D::OverlapPoint(Vec2 point, uint32_t layer_mask, bool hit_triggers) const {
  std::vector<ShapeRef2D> out;
  Impl::PointGather g;
  g.point = ToB2(point);
  g.mask = layer_mask;
  g.triggers = hit_triggers;
  g.out = &out;
  b2AABB box;
  // A small margin around the point gives the query a box with some area; PointGather then makes
  // the exact test.
  const b2Vec2 e(1e-4f, 1e-4f);
  box.lowerBound = g.point - e;
  box.upperBound = g.point + e;
  impl_->world.QueryAABB(&g, box);
  return out;
}

std::optional<RaycastHit2D> PhysicsServer2D::Raycast(Vec2 origin, Vec2 direction, float max_distance,
                                                     uint32_t layer_mask, bool hit_triggers) const {
  float len = glm::length(direction);
  // Rejects directions too short to normalise, and NaN in either value.
  if (!(len > 1e-9f) || !(max_distance > 0)) return std::nullopt;
  float dist = std::min(max_distance, kMaxRayLength2D);
  Impl::RayGather g;
  g.mask = layer_mask;
  g.triggers = hit_triggers;
  g.length = dist;
  // The direction is normalised first, so `dist` is the true length of the ray and matches the
  // length RayGather multiplies by.
  b2Vec2 from = ToB2(origin), to = ToB2(origin + direction / len * dist);
  impl_->world.RayCast(&g, from, to);
  return g.hit;
}

const std::vector<ContactEvent2D>& PhysicsServer2D::ContactEvents() const { return impl_->contact_events; }
const std::vector<TriggerEvent2D>& PhysicsServer2D::TriggerEvents() const { return impl_->trigger_events; }
int PhysicsServer2D::BodyCount() const { return impl_->body_count; }
double PhysicsServer2D::LastStepMilliseconds() const { return impl_->last_step_ms; }

}  // namespace engine
