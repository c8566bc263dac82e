// PhysicsServer3D on Bullet: queries, forces, kinematic motion, sleep, events,
// and how disabled or destroyed bodies drop out.
#include "platform/physics/physics_server_3d.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// The extents are half sizes: Vec3(0.5f) is a cube one unit wide. A box centred at z = 5 therefore
// shows its near face at 4.5, the distance the ray tests expect.
ShapeDesc BoxShape(Vec3 half, bool trigger = false) {
  ShapeDesc s;
  s.type = ShapeType::Box;
  s.half_extents = half;
  s.is_trigger = trigger;
  return s;
}

ShapeDesc SphereShape(float radius, bool trigger = false) {
  ShapeDesc s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  s.is_trigger = trigger;
  return s;
}

// GoogleTest builds a new fixture object for every test, so each test starts with an empty server
// and no body, layer setting or gravity change carries over.
class Physics3D : public ::testing::Test {
 protected:
  // Shorthand for a body with one shape. Velocity, mass, rotation, drag and gravity keep the
  // BodyDesc defaults, so tests that need other values fill a BodyDesc themselves.
  BodyHandle Body(BodyType type, Vec3 pos, ShapeDesc shape, int layer = 0, uint64_t user = 0) {
    BodyDesc d;
    d.type = type;
    d.position = pos;
    d.layer = layer;
    d.user_data = user;
    d.shapes.push_back(std::move(shape));
    return server.CreateBody(d);
  }
  // Centred at y = -0.5 with half height 0.5, the slab has its top face at y = 0. A resting sphere
  // of radius r then settles with its centre near y = r.
  BodyHandle Ground() { return Body(BodyType::Static, {0, -0.5f, 0}, BoxShape({20, 0.5f, 20}), 0, 999); }
  // The event lists describe the last step, so after Steps(n) the counters below see step n and
  // nothing from the earlier ones. Tests that total events over time must loop over Step() and
  // read the lists inside the loop.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) server.Step();
  }
  // Events of the last step that involve `body`.
  int CollisionsOf(BodyHandle body, ContactPhase phase) const {
    // The body may be on either side of the pair, so both are compared and the caller need not
    // know which body the server lists first.
    return int(std::count_if(server.CollisionEvents().begin(), server.CollisionEvents().end(),
                             [&](const CollisionEvent& e) { return e.phase == phase && (e.a == body || e.b == body); }));
  }
  int TriggersOf(BodyHandle body, ContactPhase phase) const {
    return int(std::count_if(server.TriggerEvents().begin(), server.TriggerEvents().end(), [&](const TriggerEvent& e) {
      return e.phase == phase && (e.trigger_body == body || e.other_body == body);
    }));
  }
  // Zero means the body took part in no pair of either kind during the last step, which is how
  // tests show that a pair has fully ended.
  int AnyEventsOf(BodyHandle body) const {
    return CollisionsOf(body, ContactPhase::Begin) + CollisionsOf(body, ContactPhase::Stay) +
           CollisionsOf(body, ContactPhase::End) + TriggersOf(body, ContactPhase::Begin) +
           TriggersOf(body, ContactPhase::Stay) + TriggersOf(body, ContactPhase::End);
  }

  PhysicsServer3D server;
};

// ---------------------------------------------------------------------------
// Ray casts
// ---------------------------------------------------------------------------

TEST_F(Physics3D, RaycastNearestHitWinsWithHitRecord) {
  // Created far to near, so the nearest is not the first body in any list.
  Body(BodyType::Static, {0, 0, 15}, BoxShape(Vec3(0.5f)), 0, 15);
  // Nothing in this test calls Step(), so the dynamic ball has not fallen and still sits on the
  // ray.
  Body(BodyType::Dynamic, {0, 0, 10}, SphereShape(0.5f), 0, 10);
  BodyHandle near = Body(BodyType::Kinematic, {0, 0, 5}, BoxShape(Vec3(0.5f)), 0, 5);

  auto hit = server.Raycast({0, 0, 0}, {0, 0, 2});  // direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, near);
  EXPECT_EQ(hit->user_data, 5u);
  EXPECT_EQ(hit->shape, 0);
  // The distance is in world units although the direction has length 2. Counted in multiples of
  // the direction it would be 2.25.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

  // The hits must come back sorted near to far (4.5, 9.5, 14.5), the reverse of the order in which
  // the bodies were created.
  auto all = server.RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].user_data, 5u);
  EXPECT_EQ(all[1].user_data, 10u);
  EXPECT_EQ(all[2].user_data, 15u);
  EXPECT_NEAR(all[1].distance, 9.5f, 1e-2f);
}

TEST_F(Physics3D, RaycastLayerMaskMaxDistanceAndTriggers) {
  Body(BodyType::Static, {0, 0, 5}, BoxShape(Vec3(0.5f)), /*layer*/ 3, 1);
  Body(BodyType::Static, {0, 0, 8}, BoxShape(Vec3(0.5f), /*trigger*/ true), 0, 2);
  Body(BodyType::Static, {0, 0, 11}, BoxShape(Vec3(0.5f)), kIgnoreRaycastLayer, 3);
  Body(BodyType::Static, {0, 0, 14}, BoxShape(Vec3(0.5f)), 0, 4);

  struct Case {
    const char* name;
    float max_distance;
    uint32_t mask;
    bool triggers;
    uint64_t expected;  // 0: no hit
  };
  // The near faces lie at 4.5, 7.5, 10.5 and 13.5, so each expected value is the first body that
  // the filters let through. Clearing bit 3 removes body 1 and clearing bit 0 removes bodies 2 and
  // 4. That leaves body 3, which kAllLayers reaches and kDefaultRaycastMask does not.
  const Case cases[] = {
      {"everything", 100, kDefaultRaycastMask, true, 1},
      {"mask skips layer 3", 100, kDefaultRaycastMask & ~(1u << 3), true, 2},
      {"trigger skipped when asked", 100, kDefaultRaycastMask & ~(1u << 3), false, 4},
      {"default mask skips ignore-ray layer", 100, kDefaultRaycastMask & ~(1u << 3) & ~1u, true, 0},
      {"all layers reach layer 2", 100, kAllLayers & ~(1u << 3) & ~1u, true, 3},
      {"too short", 4.4f, kAllLayers, true, 0},
      {"just long enough", 4.6f, kAllLayers, true, 1},
      {"zero mask", 100, 0, true, 0},
  };
  for (const Case& c : cases) {
    auto hit = server.Raycast({0, 0, 0}, {0, 0, 1}, c.max_distance, c.mask, c.triggers);
    // A miss is read as 0, which is why the bodies above are numbered from 1.
    EXPECT_EQ(hit ? hit->user_data : 0u, c.expected) << c.name;
  }
  EXPECT_FALSE(server.Raycast({0, 0, 0}, {0, 0, 0})) << "zero direction";
}

TEST_F(Physics3D, RaycastFromInsideSkipsThatShapeAndMeshesAreOneSided) {
  // This box spans -1 to 1 around the ray's origin. It must yield no hit at all, neither at
  // distance 0 nor at its far face, so the sphere behind it is the first result.
  Body(BodyType::Static, {0, 0, 0}, BoxShape(Vec3(1)), 0, 1);
  Body(BodyType::Static, {0, 0, 5}, SphereShape(0.5f), 0, 2);
  auto hit = server.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user_data, 2u);

  // A quad in the plane z = 20 whose front faces -z (clockwise seen from -z).
  ShapeDesc quad;
  quad.type = ShapeType::TriangleMesh;
  quad.points = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  // The mesh points are local, so the body position carries the z = 0 quad to z = 20. At x = 3 it
  // is clear of the box and the sphere above, and nothing else can answer the two rays.
  Body(BodyType::Static, {3, 0, 20}, quad, 0, 3);
  auto front = server.Raycast({3, 0, 10}, {0, 0, 1});
  ASSERT_TRUE(front);
  EXPECT_EQ(front->user_data, 3u);
  EXPECT_NEAR(front->distance, 10.0f, 1e-3f);
  EXPECT_NEAR(front->normal.z, -1.0f, 1e-3f);
  // The ray meets the same quad from behind after 10 units and passes through. With nothing else
  // in that lane, the result is a miss.
  EXPECT_FALSE(server.Raycast({3, 0, 30}, {0, 0, -1})) << "back face";
}

TEST_F(Physics3D, RaycastDistancesAndNormalsPerShapeType) {
  BodyDesc d;
  d.type = BodyType::Static;
  d.position = {0, 0, 5};
  d.rotation = math::AngleAxis(45, math::kUp);  // local +x faces (0.707, 0, -0.707)
  d.shapes.push_back(BoxShape(Vec3(0.5f)));
  server.CreateBody(d);
  Body(BodyType::Static, {10, 0, 5}, SphereShape(1));
  ShapeDesc capsule;
  capsule.type = ShapeType::Capsule;
  capsule.radius = 0.5f;
  capsule.height = 3;
  capsule.axis = 2;  // along z: its cap is 1.5 before its centre
  Body(BodyType::Static, {20, 0, 5}, capsule);

  struct Case {
    Vec3 origin;
    float distance;
    Vec3 normal;
  };
  const float h = 0.70710678f;
  // Box: the turned face satisfies h * x - h * (z - 5) = 0.5, so at x = 0.1 the ray meets it 0.607
  // before the centre, at 4.393. Sphere: 0.6 off centre on radius 1 leaves sqrt(1 - 0.36) = 0.8,
  // so 4.2. Capsule: height 3 includes the caps, so 5 - 1.5 = 3.5.
  const Case cases[] = {
      {{0.1f, 0, 0}, 5 - (0.5f - 0.1f * h) / h, {h, 0, -h}},
      {{10.6f, 0, 0}, 5 - 0.8f, {0.6f, 0, -0.8f}},
      {{20, 0, 0}, 3.5f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    auto hit = server.Raycast(c.origin, {0, 0, 1});
    ASSERT_TRUE(hit) << c.origin.x;
    EXPECT_NEAR(hit->distance, c.distance, 2e-3f) << c.origin.x;
    // The length of the difference catches a wrong direction and a normal that is not unit length
    // in one check.
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-2f) << c.origin.x;
  }
  // The corner of the turned box reaches x = 0.707, so a ray at 0.75 passes just beside it.
  EXPECT_FALSE(server.Raycast({0.75f, 0, 0}, {0, 0, 1})) << "beside the turned box";
}

TEST_F(Physics3D, CompoundBodyReportsTheShapeHitAndKeepsItsPose) {
  BodyDesc d;
  d.type = BodyType::Dynamic;
  d.use_gravity = false;
  d.position = {0, 0, 10};
  d.shapes.push_back(BoxShape(Vec3(0.5f)));
  ShapeDesc side = SphereShape(0.5f);
  // The shape centre is relative to the body, so the sphere starts at world (3, 0, 10) and the ray
  // along x = 3 meets it at 10 - 0.5 = 9.5.
  side.center = {3, 0, 0};
  side.user_data = 77;
  d.shapes.push_back(side);
  BodyHandle b = server.CreateBody(d);

  auto hit = server.Raycast({3, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, b);
  // The shape number is the position in BodyDesc::shapes: the box is 0 and the sphere 1.
  EXPECT_EQ(hit->shape, 1);
  EXPECT_EQ(hit->shape_user_data, 77u);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-2f);

  // The body frame stays where it was put even though the centre of mass is off it.
  EXPECT_NEAR(glm::length(server.GetPosition(b) - Vec3(0, 0, 10)), 0.0f, 1e-4f);
  // The centre of mass must lie between the box at x = 0 and the sphere at x = 3. The loose bounds
  // leave open how the mass is shared between the shapes.
  EXPECT_GT(server.GetWorldCenterOfMass(b).x, 0.1f);
  EXPECT_LT(server.GetWorldCenterOfMass(b).x, 3.0f);
  Quat turn = math::AngleAxis(90, math::kUp);  // +x turns to -z
  server.SetPose(b, {0, 0, 10}, turn);
  EXPECT_NEAR(glm::length(server.GetPosition(b) - Vec3(0, 0, 10)), 0.0f, 1e-4f);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(server.GetRotation(b), turn)), 1.0f, 1e-5f);
  // No step runs between SetPose and this ray, so queries must see the new pose at once. The
  // sphere's front is at 7 - 0.5 = 6.5, ahead of the box's at 9.5.
  auto moved = server.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->shape, 1) << "the sphere now sits at z = 7 in front of the box";
  EXPECT_NEAR(moved->distance, 6.5f, 1e-2f);
}

// ---------------------------------------------------------------------------
// Overlaps
// ---------------------------------------------------------------------------

TEST_F(Physics3D, OverlapBoxAndSphereHonourMaskTriggersAndDisabledShapes) {
  BodyHandle a = Body(BodyType::Static, {0, 0, 0}, BoxShape(Vec3(0.5f)), 0, 1);
  BodyHandle t = Body(BodyType::Static, {1.5f, 0, 0}, SphereShape(0.5f, true), 0, 2);
  BodyHandle c = Body(BodyType::Dynamic, {3, 0, 0}, SphereShape(0.5f), 5, 3);
  Body(BodyType::Static, {10, 0, 0}, BoxShape(Vec3(0.5f)), 0, 4);  // far away

  // Sorting makes the comparison independent of the order in which the server returns overlaps.
  // Duplicates are kept, so a shape reported twice fails the test.
  auto users = [](const std::vector<ShapeRef>& refs) {
    std::vector<uint64_t> u;
    for (const ShapeRef& r : refs) u.push_back(r.user_data);
    std::sort(u.begin(), u.end());
    return u;
  };
  // The query box spans x from -0.5 to 3.5. It covers the box (-0.5 to 0.5), the trigger (1 to 2)
  // and the ball (2.5 to 3.5), and misses the body at 10.
  EXPECT_EQ(users(server.OverlapBox({1.5f, 0, 0}, {2, 1, 1})), (std::vector<uint64_t>{1, 2, 3}));
  // Quat(1, 0, 0, 0) is the identity, since this constructor takes w first. It is passed just to
  // reach the mask and trigger arguments after it.
  EXPECT_EQ(users(server.OverlapBox({1.5f, 0, 0}, {2, 1, 1}, Quat(1, 0, 0, 0), kAllLayers, false)),
            (std::vector<uint64_t>{1, 3}));
  EXPECT_EQ(users(server.OverlapBox({1.5f, 0, 0}, {2, 1, 1}, Quat(1, 0, 0, 0), ~(1u << 5))),
            (std::vector<uint64_t>{1, 2}));
  // The sphere spans x from 0.45 to 1.05, so it reaches 0.05 into the box that ends at 0.5 and
  // 0.05 into the trigger that starts at 1.
  EXPECT_EQ(users(server.OverlapSphere({0.75f, 0, 0}, 0.3f)), (std::vector<uint64_t>{1, 2}));
  EXPECT_TRUE(server.OverlapSphere({0, 3, 0}, 1.0f).empty());
  // A 45-degree box whose corner reaches x = 0.5 + 0.7 from the origin does not reach the trigger at 1.
  EXPECT_EQ(users(server.OverlapBox({0, 0, 0}, Vec3(0.5f), math::AngleAxis(45, math::kUp))),
            (std::vector<uint64_t>{1}));

  // Disabling one shape and disabling a whole body must both hide from queries without a step in
  // between. The trigger, still enabled, is what remains.
  server.SetShapeEnabled(a, 0, false);
  server.SetEnabled(c, false);
  EXPECT_EQ(users(server.OverlapBox({1.5f, 0, 0}, {2, 1, 1})), (std::vector<uint64_t>{2}));
  server.DestroyBody(t);
  EXPECT_TRUE(server.OverlapBox({1.5f, 0, 0}, {2, 1, 1}).empty());
}

// ---------------------------------------------------------------------------
// Forces and motion
// ---------------------------------------------------------------------------

TEST_F(Physics3D, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected_dv;  // for a push of 10 on a 2 kg body over one 0.02 s step
  };
  // The four results are 0.1, 0.2, 5 and 10. Force and Acceleration are scaled by the step time,
  // Force and Impulse are divided by the mass.
  const Case cases[] = {
      {ForceMode::Force, 10 * 0.02f / 2},
      {ForceMode::Acceleration, 10 * 0.02f},
      {ForceMode::Impulse, 10 / 2.0f},
      {ForceMode::VelocityChange, 10},
  };
  for (const Case& c : cases) {
    BodyDesc d;
    d.mass = 2;
    d.use_gravity = false;
    d.angular_drag = 0;
    d.position = {float(int(c.mode)) * 10, 50, 0};
    d.shapes.push_back(SphereShape(0.5f));
    BodyHandle b = server.CreateBody(d);
    server.AddForce(b, {10, 0, 0}, c.mode);
    server.Step();
    EXPECT_NEAR(server.GetVelocity(b).x, c.expected_dv, 1e-4f) << int(c.mode);
    // A second step without a new push must leave the velocity alone. A force still held after the
    // first step would double it, for example from 0.1 to 0.2 in Force mode.
    server.Step();
    EXPECT_NEAR(server.GetVelocity(b).x, c.expected_dv, 1e-4f) << "acts once: " << int(c.mode);
    server.DestroyBody(b);
  }
}

TEST_F(Physics3D, LocalForceDragTorqueAndPointVelocity) {
  BodyDesc d;
  d.use_gravity = false;
  d.rotation = math::AngleAxis(90, math::kUp);  // local +z is world +x
  d.drag = 1;
  d.angular_drag = 0;
  d.shapes.push_back(BoxShape(Vec3(0.5f)));
  BodyHandle b = server.CreateBody(d);
  // The body is turned 90 degrees, so the local push (0, 0, 4) acts as world (4, 0, 0). One step
  // of drag then leaves 4 / 1.02 = 3.92.
  server.AddForce(b, {0, 0, 4}, ForceMode::VelocityChange, ForceSpace::Local);
  server.Step();
  Vec3 v = server.GetVelocity(b);
  EXPECT_NEAR(v.x, 4 / (1 + 0.02f), 1e-4f) << "Unity-like drag: v / (1 + drag * dt)";
  EXPECT_NEAR(v.z, 0, 1e-4f);

  server.SetVelocity(b, Vec3(0));
  server.SetAngularVelocity(b, {0, 2, 0});  // rad/s about +y: +z turns towards +x
  EXPECT_NEAR(server.GetAngularVelocity(b).y, 2, 1e-5f);
  // The velocity of a point is the linear velocity plus the spin crossed with its offset from the
  // centre of mass: (0, 2, 0) x (0, 0, 1) = (2, 0, 0).
  Vec3 pv = server.GetPointVelocity(b, server.GetWorldCenterOfMass(b) + Vec3(0, 0, 1));
  EXPECT_NEAR(pv.x, 2, 1e-4f);
  server.Step();
  Vec3 fwd = server.GetRotation(b) * Vec3(0, 0, 1);
  // The angle is measured from world +x because that is where the body's +z pointed before the
  // spin. One step turns it 2 * 0.02 = 0.04 rad, about 2.29 degrees.
  float turned = math::SignedAngle(Vec3(1, 0, 0), fwd, math::kUp);
  EXPECT_NEAR(turned, 2 * 0.02f * kRad2Deg, 0.05f);

  // An off-centre impulse spins as well as pushes.
  server.SetAngularVelocity(b, Vec3(0));
  // The torque is (0, 0, 0.5) x (1, 0, 0) = (0, 0.5, 0), a spin about +y. Both velocities are read
  // without a step, so an impulse has to act inside the call.
  server.AddForceAtPosition(b, {1, 0, 0}, server.GetWorldCenterOfMass(b) + Vec3(0, 0, 0.5f), ForceMode::Impulse);
  EXPECT_NEAR(server.GetVelocity(b).x, 1, 1e-4f);
  EXPECT_GT(std::abs(server.GetAngularVelocity(b).y), 0.1f);
}

TEST_F(Physics3D, KinematicBodyHoldsThenFallsWhenReleased) {
  BodyHandle b = Body(BodyType::Kinematic, {0, 5, 0}, BoxShape(Vec3(0.5f)));
  server.AddForce(b, {0, 100, 0}, ForceMode::Impulse);  // ignored: kinematic
  Steps(10);
  EXPECT_NEAR(server.GetPosition(b).y, 5.0f, 1e-5f);
  // The ignored impulse must not be stored for later, or the released body would fly upwards. Ten
  // steps of 0.02 s from rest give about -1.96 m/s and a drop of about 0.2.
  server.SetKinematic(b, false);
  EXPECT_FALSE(server.IsKinematic(b));
  Steps(10);
  EXPECT_LT(server.GetVelocity(b).y, -1.5f);
  EXPECT_LT(server.GetPosition(b).y, 4.9f);
}

TEST_F(Physics3D, MovePositionReachesTargetWithVelocityAndPushes) {
  server.SetGravity(Vec3(0));
  BodyHandle pusher = Body(BodyType::Kinematic, {0, 0, 0}, BoxShape(Vec3(0.5f)));
  // The pusher's face is at x = 0.5 and the ball's near side at 0.55. The first move of 0.1 closes
  // that gap of 0.05 and makes contact.
  BodyHandle ball = Body(BodyType::Dynamic, {1.05f, 0, 0}, SphereShape(0.5f));
  server.MovePosition(pusher, {0.1f, 0, 0});
  server.MoveRotation(pusher, math::AngleAxis(10, math::kUp));
  EXPECT_NEAR(server.GetPosition(pusher).x, 0.0f, 1e-6f) << "moves at the step, not at once";
  server.Step();
  EXPECT_NEAR(server.GetPosition(pusher).x, 0.1f, 1e-4f);
  // The velocity follows from the distance moved: 0.1 in 0.02 s is 5 m/s, and 10 degrees in the
  // same time is about 8.73 rad/s. A kinematic body needs this velocity to push what it touches.
  EXPECT_NEAR(server.GetVelocity(pusher).x, 0.1f / 0.02f, 1e-2f);
  EXPECT_NEAR(server.GetAngularVelocity(pusher).y, 10 * kDeg2Rad / 0.02f, 1e-2f);
  // A target lasts for one step, so the pusher is given a new one before each step to keep its
  // speed of 5 m/s.
  for (int i = 2; i <= 5; ++i) {
    server.MovePosition(pusher, {0.1f * i, 0, 0});
    server.Step();
  }
  EXPECT_GT(server.GetVelocity(ball).x, 1.0f) << "a moving kinematic body pushes";
  server.Step();  // no move this step: it stops
  EXPECT_NEAR(server.GetVelocity(pusher).x, 0.0f, 1e-4f);
}

TEST_F(Physics3D, ContinuousCollisionStopsTunnelling) {
  server.SetGravity(Vec3(0));
  Body(BodyType::Static, {0, 0, 5}, BoxShape({2, 2, 0.05f}));  // a thin wall
  for (bool continuous : {false, true}) {
    BodyDesc d;
    d.position = {0, 0, 0};
    // The bullet's discrete positions are 3, 6, 9 and so on. The wall fills 4.95 to 5.05, so a
    // sphere of radius 0.1 touches it at none of them, and only a sweep between positions can find
    // the hit.
    d.velocity = {0, 0, 150};  // 3 m per step
    d.continuous = continuous;
    d.shapes.push_back(SphereShape(0.1f));
    BodyHandle bullet = server.CreateBody(d);
    Steps(5);
    if (continuous)
      EXPECT_LT(server.GetPosition(bullet).z, 5.0f) << "stopped by the wall";
    else
      EXPECT_GT(server.GetPosition(bullet).z, 5.0f) << "a discrete step jumps the wall";
    server.DestroyBody(bullet);
  }
}

TEST_F(Physics3D, SleepingNeverStallsAPushedTeleportedOrUnsupportedBody) {
  Ground();
  BodyHandle low = Body(BodyType::Dynamic, {0, 0.5f, 0}, BoxShape(Vec3(0.5f)));
  BodyHandle top = Body(BodyType::Dynamic, {0, 1.5f, 0}, BoxShape(Vec3(0.5f)));
  // One counter runs through all three waits, so 500, 1500 and 3000 are running totals. A body
  // that stays awake ends the loop at the limit and fails the assertion after it, where an
  // unbounded loop would hang.
  int steps = 0;
  while (!(server.IsSleeping(low) && server.IsSleeping(top)) && steps < 500) server.Step(), ++steps;
  ASSERT_TRUE(server.IsSleeping(top)) << "a resting stack falls asleep";

  // 50 N on 1 kg over 0.02 s adds 1 m/s. The body has to wake in the call itself, because a
  // sleeping body is not simulated and the push would be lost.
  server.AddForce(top, {0, 0, 50}, ForceMode::Force);  // 1 m/s: slides, stays on the stack
  EXPECT_FALSE(server.IsSleeping(top));
  server.Step();
  EXPECT_GT(server.GetVelocity(top).z, 0.5f) << "pushed while asleep";
  while (!server.IsSleeping(top) && steps < 1500) server.Step(), ++steps;
  ASSERT_TRUE(server.IsSleeping(top));

  Vec3 top_pos = server.GetPosition(top);
  // Destroying a body has to wake what rested on it, or the sleeping box would hang in the air.
  // Ten steps of free fall drop it about 0.2, twice the margin checked.
  server.DestroyBody(low);  // the support vanishes: the top box must fall
  Steps(10);
  EXPECT_LT(server.GetPosition(top).y, top_pos.y - 0.1f);

  while (!server.IsSleeping(top) && steps < 3000) server.Step(), ++steps;
  ASSERT_TRUE(server.IsSleeping(top));
  server.SetPosition(top, {5, 4, 0});  // teleported into the air
  Steps(10);
  EXPECT_LT(server.GetPosition(top).y, 3.9f);
}

// ---------------------------------------------------------------------------
// Collision events
// ---------------------------------------------------------------------------

TEST_F(Physics3D, CollisionBeginFiresOncePerContactWithImpulseGrowingWithSpeed) {
  BodyHandle ground = Ground();
  float impulse[2] = {0, 0};
  float approach[2] = {0, 0};
  const float speeds[2] = {2, 8};
  for (int k = 0; k < 2; ++k) {
    BodyDesc d;
    d.position = {float(k) * 4 - 2, 1.0f, 0};
    d.velocity = {0, -speeds[k], 0};
    d.shapes.push_back(SphereShape(0.5f));
    d.user_data = 100 + k;
    BodyHandle ball = server.CreateBody(d);
    int begins = 0, ends = 0, stays = 0;
    // 60 steps are 1.2 s, enough to fall the 0.5 to the ground and then rest. Totals over the
    // whole run show that settling does not end and restart the contact.
    for (int i = 0; i < 60; ++i) {
      server.Step();
      for (const CollisionEvent& e : server.CollisionEvents()) {
        if (!(e.a == ball || e.b == ball)) continue;
        EXPECT_TRUE(e.a == ground || e.b == ground);
        if (e.phase == ContactPhase::Begin) {
          ++begins;
          // The normal and the relative velocity are given from the side of a. The sign turns both
          // into the ball's view, so the checks hold whichever side the ball is on.
          float sign = e.a == ball ? 1.0f : -1.0f;
          impulse[k] = glm::length(e.impulse);
          approach[k] = -sign * e.relative_velocity.y;
          EXPECT_GE(e.point_count, 1);
          EXPECT_NEAR(sign * e.points[0].normal.y, 1.0f, 1e-3f) << "normal from b towards a";
          EXPECT_NEAR(e.points[0].point.y, 0.0f, 0.1f);
          EXPECT_EQ(e.a == ball ? e.user_a : e.user_b, uint64_t(100 + k));
        }
        stays += e.phase == ContactPhase::Stay;
        ends += e.phase == ContactPhase::End;
      }
    }
    EXPECT_EQ(begins, 1) << "speed " << speeds[k];
    EXPECT_EQ(ends, 0);
    EXPECT_GT(stays, 5);

    // The teleport separates the pair without removing a body. The next step reports one End, and
    // the step after that reports nothing for the ball.
    server.SetPosition(ball, {float(k) * 4 - 2, 5, 0});
    server.Step();
    EXPECT_EQ(CollisionsOf(ball, ContactPhase::End), 1) << "lifted away";
    server.Step();
    EXPECT_EQ(AnyEventsOf(ball), 0);
    server.DestroyBody(ball);
  }
  EXPECT_GT(approach[0], 1.5f);
  EXPECT_GT(approach[1], 7.0f) << "relative velocity is the approach velocity";
  EXPECT_GT(impulse[0], 1.0f);
  for (int k = 0; k < 2; ++k) {
    // 1 kg, no bounce: the impulse stops the approach, plus a step of gravity and depenetration.
    EXPECT_GT(impulse[k], 0.9f * approach[k]) << k;
    EXPECT_LT(impulse[k], 1.3f * approach[k]) << k;
  }
  // Falling 0.5 adds to the start speed: sqrt(4 + 9.81) is about 3.7 and sqrt(64 + 9.81) about
  // 8.6. The impulses should differ by about 2.3 times, so 1.8 leaves room for solver error.
  EXPECT_GT(impulse[1], 1.8f * impulse[0]);
}

TEST_F(Physics3D, CompoundContactsNameEachShape) {
  BodyHandle ground = Ground();
  // Shape 0 is a trigger, so the solid shapes 1 and 2 are not Bullet's children 0 and 1.
  BodyDesc d;
  d.position = {0, 1, 0};
  d.shapes.push_back(SphereShape(0.2f, true));
  // The two solid spheres sit evenly about the centre, so the body lands level with its centre at
  // y = 0.3. The trigger of radius 0.2 then stays 0.1 above the ground.
  for (float x : {-1.0f, 1.0f}) {
    ShapeDesc s = SphereShape(0.3f);
    s.center = {x, 0, 0};
    d.shapes.push_back(s);
  }
  BodyHandle bell = server.CreateBody(d);
  std::vector<int> begun;
  for (int i = 0; i < 60; ++i) {
    server.Step();
    for (const CollisionEvent& e : server.CollisionEvents()) {
      // The ground was created first in an empty server and has the lower index, so here the test
      // can demand a fixed order within the pair.
      ASSERT_EQ(e.a, ground) << "lower body index first";
      ASSERT_EQ(e.b, bell);
      EXPECT_EQ(e.shape_a, 0);
      if (e.phase == ContactPhase::Begin) begun.push_back(e.shape_b);
    }
  }
  std::sort(begun.begin(), begun.end());
  EXPECT_EQ(begun, (std::vector<int>{1, 2}));
  EXPECT_NEAR(server.GetPosition(bell).y, 0.3f, 0.02f);
}

TEST_F(Physics3D, LayerMatrixDecidesWhoCollides) {
  // Built by hand because Ground() puts its slab on layer 0, and this test needs a pair of layers
  // of its own.
  Body(BodyType::Static, {0, -0.5f, 0}, BoxShape({20, 0.5f, 20}), 8);
  BodyHandle ball = Body(BodyType::Dynamic, {0, 1, 0}, SphereShape(0.5f), 9);
  server.SetLayerCollision(8, 9, false);
  // The pair is set as (8, 9) and read as (9, 8), because the matrix has to be symmetric.
  EXPECT_FALSE(server.GetLayerCollision(9, 8));
  Steps(40);
  EXPECT_LT(server.GetPosition(ball).y, -1.0f) << "falls through";
  EXPECT_EQ(AnyEventsOf(ball), 0);
  server.SetLayerCollision(8, 9, true);
  server.SetPosition(ball, {0, 1, 0});
  // After 40 steps of falling the ball moves at nearly 8 m/s, and SetPosition does not promise to
  // stop it. Clearing the velocity makes the second drop start from rest.
  server.SetVelocity(ball, Vec3(0));
  Steps(60);
  EXPECT_NEAR(server.GetPosition(ball).y, 0.5f, 0.05f) << "rests on the ground";
}

// ---------------------------------------------------------------------------
// Trigger events
// ---------------------------------------------------------------------------

TEST_F(Physics3D, TriggerEnterAndExitEachFireOnce) {
  BodyHandle zone = Body(BodyType::Static, {0, 0, 0}, BoxShape(Vec3(1), true), 0, 7);
  BodyDesc d;
  d.use_gravity = false;
  d.position = {-3, 0, 0};
  d.velocity = {5, 0, 0};
  d.angular_drag = 0;
  d.shapes.push_back(SphereShape(0.25f));
  BodyHandle ball = server.CreateBody(d);
  int enters = 0, exits = 0, stays = 0, enter_step = -1, exit_step = -1;
  // The ball moves 0.1 per step and overlaps the zone while x is between -1.25 and 1.25. 80 steps
  // carry it to x = 5, well past the exit.
  for (int i = 0; i < 80; ++i) {
    server.Step();
    for (const TriggerEvent& e : server.TriggerEvents()) {
      EXPECT_EQ(e.trigger_body, zone);
      EXPECT_EQ(e.other_body, ball);
      EXPECT_EQ(e.trigger_user, 7u);
      if (e.phase == ContactPhase::Begin) ++enters, enter_step = i;
      if (e.phase == ContactPhase::Stay) ++stays;
      if (e.phase == ContactPhase::End) {
        ++exits, exit_step = i;
        // The removed flag marks pairs that end because a body or shape dropped out. This pair
        // ends by motion, so the flag stays false.
        EXPECT_FALSE(e.removed);
      }
    }
    EXPECT_TRUE(server.CollisionEvents().empty()) << "a trigger makes no collision";
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_LT(enter_step, exit_step);
  // Begin and End take the place of Stay in their own steps. With Begin in step 17 and End in step
  // 42, the steps between give 24 Stays.
  EXPECT_EQ(stays, exit_step - enter_step - 1);
  EXPECT_NEAR(server.GetVelocity(ball).x, 5.0f, 1e-4f) << "passes through undisturbed";
}

TEST_F(Physics3D, TriggerShapeOnAMovingBodyAlongsideASolidShape) {
  Ground();
  // The coin sits above the cart's box, inside the reach of its sensor sphere only.
  BodyHandle coin = Body(BodyType::Static, {1.5f, 1.3f, 0}, SphereShape(0.1f), 0, 5);
  BodyDesc d;
  d.position = {0, 0.5f, 0};
  d.velocity = {6, 0, 0};
  d.shapes.push_back(BoxShape(Vec3(0.49f)));
  // The sensor has radius 0.8 and the coin 0.1, with about 0.8 of height between their centres.
  // They overlap while the cart is within about 0.4 of x = 1.5, whereas the box's top at 0.99
  // stays below the coin's lowest point at 1.2.
  d.shapes.push_back(SphereShape(0.8f, true));
  BodyHandle cart = server.CreateBody(d);
  int enters = 0, exits = 0, ground_stays = 0;
  for (int i = 0; i < 50; ++i) {
    server.Step();
    for (const TriggerEvent& e : server.TriggerEvents()) {
      EXPECT_EQ(e.trigger_body, cart);
      EXPECT_EQ(e.trigger_shape, 1);
      if (e.other_body != coin) continue;  // the sensor also overlaps the ground
      enters += e.phase == ContactPhase::Begin;
      exits += e.phase == ContactPhase::End;
    }
    for (const CollisionEvent& e : server.CollisionEvents()) {
      EXPECT_FALSE(e.a == coin || e.b == coin);
      if (e.phase == ContactPhase::Stay) {
        // Solid contacts must name the box, shape 0, even though the trigger shape on the same
        // body also overlaps the ground.
        EXPECT_EQ(e.a == cart ? e.shape_a : e.shape_b, 0);
        ++ground_stays;
      }
    }
  }
  EXPECT_EQ(enters, 1) << "the trigger shape senses the coin";
  EXPECT_EQ(exits, 1);
  EXPECT_GT(ground_stays, 20) << "the solid shape rests on the ground";
  EXPECT_GT(server.GetPosition(cart).x, 2.0f);
}

// ---------------------------------------------------------------------------
// Disabled and destroyed bodies
// ---------------------------------------------------------------------------

TEST_F(Physics3D, DisabledOrDestroyedBodiesLeaveQueriesAndHandlesReadAbsent) {
  BodyHandle b = Body(BodyType::Static, {0, 0, 5}, BoxShape(Vec3(0.5f)), 0, 1);
  ASSERT_TRUE(server.Raycast({0, 0, 0}, {0, 0, 1}));
  // Body and shape are switched off and on in turn with a ray after each change and no step
  // between, so both switches must take effect at once.
  server.SetEnabled(b, false);
  EXPECT_FALSE(server.Raycast({0, 0, 0}, {0, 0, 1}));
  server.SetEnabled(b, true);
  EXPECT_TRUE(server.Raycast({0, 0, 0}, {0, 0, 1}));
  server.SetShapeEnabled(b, 0, false);
  EXPECT_FALSE(server.Raycast({0, 0, 0}, {0, 0, 1}));
  server.SetShapeEnabled(b, 0, true);
  EXPECT_EQ(server.BodyCount(), 1);

  server.DestroyBody(b);
  EXPECT_FALSE(server.IsValid(b));
  EXPECT_FALSE(server.Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(server.BodyCount(), 0);
  server.SetPosition(b, {1, 1, 1});  // no-ops on an absent handle
  server.AddForce(b, {1, 0, 0});
  // Reads through an absent handle return a zero value, and AddShape reports failure as -1.
  EXPECT_EQ(server.GetPosition(b), Vec3(0));
  EXPECT_EQ(server.AddShape(b, BoxShape(Vec3(1))), -1);

  BodyHandle reused = Body(BodyType::Static, {0, 0, 5}, BoxShape(Vec3(0.5f)));
  // The index alone cannot tell the two bodies apart, so validity has to depend on more than the
  // slot number. Otherwise the old handle would now act on the new body.
  EXPECT_EQ(reused.index, b.index) << "slot reused";
  EXPECT_FALSE(server.IsValid(b)) << "old handle stays absent";
  EXPECT_TRUE(server.IsValid(reused));
}

// Ways to end a pair without the shapes moving apart. DisableOthers takes away the box's partners
// and leaves the box itself in place.
enum class Removal { DestroyBody, DisableBody, DisableShape, RemoveShape, DisableOthers };

class Physics3DRemoval : public Physics3D, public ::testing::WithParamInterface<Removal> {};

TEST_P(Physics3DRemoval, PairsEndOnceWithRemovedFlagThenNothingMore) {
  BodyHandle ground = Ground();
  // The zone spans y from -0.5 to 1.5, so it overlaps the ground as well as the box. The exit
  // count of 1 below relies on these two static bodies making no trigger pair.
  BodyHandle zone = Body(BodyType::Static, {0, 0.5f, 0}, BoxShape({1, 1, 1}, true));
  BodyHandle box = Body(BodyType::Dynamic, {0, 0.5f, 0}, BoxShape(Vec3(0.5f)));
  // Five steps take both pairs past Begin and into Stay, so the removal hits contacts that are
  // already established.
  Steps(5);
  ASSERT_EQ(CollisionsOf(box, ContactPhase::Stay), 1);
  ASSERT_EQ(TriggersOf(box, ContactPhase::Stay), 1);

  switch (GetParam()) {
    case Removal::DestroyBody: server.DestroyBody(box); break;
    case Removal::DisableBody: server.SetEnabled(box, false); break;
    case Removal::DisableShape: server.SetShapeEnabled(box, 0, false); break;
    case Removal::RemoveShape: server.RemoveShape(box, 0); break;
    case Removal::DisableOthers:
      server.SetEnabled(ground, false);
      server.SetEnabled(zone, false);
      break;
  }
  // The End events appear in the step after the removal, not during the call. They must still name
  // the pair even when the box no longer exists.
  server.Step();
  int ends = 0, exits = 0;
  for (const CollisionEvent& e : server.CollisionEvents()) {
    EXPECT_EQ(e.phase, ContactPhase::End);
    EXPECT_TRUE(e.removed);
    EXPECT_EQ(e.point_count, 0);
    ends += e.phase == ContactPhase::End;
  }
  for (const TriggerEvent& e : server.TriggerEvents()) {
    EXPECT_EQ(e.phase, ContactPhase::End);
    EXPECT_TRUE(e.removed);
    exits += e.phase == ContactPhase::End;
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(exits, 1);
  for (int i = 0; i < 20; ++i) {
    server.Step();
    EXPECT_EQ(AnyEventsOf(box), 0) << "step " << i;
  }
  if (GetParam() == Removal::DisableOthers) {
    // The box has had 21 steps of free fall, about 0.9, which takes it from 0.5 to about -0.4. A
    // box left asleep when its support was disabled would still be at 0.5.
    EXPECT_LT(server.GetPosition(box).y, 0.0f) << "the box falls once its support is gone";
  }
}

// A new Removal value has to be added here as well as to the switch above, or no test runs with
// it.
INSTANTIATE_TEST_SUITE_P(All, Physics3DRemoval,
                         ::testing::Values(Removal::DestroyBody, Removal::DisableBody, Removal::DisableShape,
                                           Removal::RemoveShape, Removal::DisableOthers));

}  // namespace
}  // namespace engine
