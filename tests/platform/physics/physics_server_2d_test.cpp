// PhysicsServer2D on Box2D: point and ray queries, forces, kinematic moves,
// contact and trigger events, and removal.
#include "platform/physics/physics_server_2d.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

ShapeDesc2D Circle(float r, Vec2 offset = Vec2(0), bool trigger = false) {
  ShapeDesc2D s;
  s.type = ShapeType2D::Circle;
  s.radius = r;
  s.offset = offset;
  s.is_trigger = trigger;
  return s;
}
ShapeDesc2D Box(Vec2 half, bool trigger = false) {
  ShapeDesc2D s;
  s.type = ShapeType2D::Box;
  s.half_extents = half;
  s.is_trigger = trigger;
  return s;
}

class Physics2D : public ::testing::Test {
 protected:
  // Creates a body with one shape and leaves other settings at their defaults. The user value is
  // what UsersAt later reports, so tests can name bodies by small numbers.
  BodyHandle2D Body(BodyType type, Vec2 pos, ShapeDesc2D shape, uint64_t user = 0, int layer = 0) {
    BodyDesc2D d;
    d.type = type;
    d.position = pos;
    d.user_data = user;
    d.layer = layer;
    d.shapes.push_back(std::move(shape));
    return server.CreateBody(d);
  }
  // Sorts the result so that the expectations do not depend on the order in which the query
  // reports shapes.
  std::vector<uint64_t> UsersAt(Vec2 p, uint32_t mask = kDefaultRaycastMask, bool triggers = true) const {
    std::vector<uint64_t> u;
    for (const ShapeRef2D& r : server.OverlapPoint(p, mask, triggers)) u.push_back(r.user_data);
    std::sort(u.begin(), u.end());
    return u;
  }
  PhysicsServer2D server;
};

TEST_F(Physics2D, PointQueryFindsTheShapesContainingThePoint) {
  Body(BodyType::Dynamic, {0, 0}, Circle(1), 1);
  BodyDesc2D d;
  d.type = BodyType::Static;
  d.position = {3, 0};
  d.angle = 45;
  d.user_data = 2;
  d.shapes.push_back(Box({1, 0.2f}));
  Body(BodyType::Static, {3, 0}, Circle(0.5f, {0, 0}, true), 3);
  server.CreateBody(d);
  ShapeDesc2D edge;
  edge.type = ShapeType2D::Edge;
  edge.points = {{-5, -2}, {5, -2}};
  Body(BodyType::Static, {0, 0}, edge, 4);
  // The offset puts the circle around (0, 5) although its body sits at the origin, so the queries
  // below also check that shape offsets are applied.
  Body(BodyType::Static, {0, 0}, Circle(0.5f, {0, 5}), 5, kIgnoreRaycastLayer);

  EXPECT_EQ(UsersAt({0.5f, 0.5f}), (std::vector<uint64_t>{1}));
  EXPECT_EQ(UsersAt({1.5f, 0}), (std::vector<uint64_t>{})) << "outside the circle";
  EXPECT_EQ(UsersAt({3, 0}), (std::vector<uint64_t>{2, 3}));
  EXPECT_EQ(UsersAt({3, 0}, kDefaultRaycastMask, false), (std::vector<uint64_t>{2})) << "trigger skipped";
  // From the centre (3, 0) this point lies 0.85 along the 45 degree axis, within the half length
  // of 1. The next point, (3.7, 0), is about 0.49 off that axis, beyond the half width of 0.2.
  EXPECT_EQ(UsersAt({3.6f, 0.6f}), (std::vector<uint64_t>{2})) << "along the rotated box";
  EXPECT_EQ(UsersAt({3.7f, 0}), (std::vector<uint64_t>{})) << "beside the rotated box";
  EXPECT_EQ(UsersAt({0, -2}), (std::vector<uint64_t>{})) << "edges contain no point";
  EXPECT_EQ(UsersAt({0, 5}), (std::vector<uint64_t>{})) << "default mask skips layer 2";
  EXPECT_EQ(UsersAt({0, 5}, kAllLayers), (std::vector<uint64_t>{5}));
}

TEST_F(Physics2D, RaycastNearestHitAndFilters) {
  Body(BodyType::Static, {9, 0}, Box({0.5f, 0.5f}), 9);
  Body(BodyType::Static, {6, 0}, Circle(0.5f, {0, 0}, true), 6);
  BodyHandle2D near = Body(BodyType::Static, {3, 0}, Box({0.5f, 0.5f}), 3, 4);
  // The direction has length 2, yet the expected distance is 2.5, from the origin to the box face
  // at x = 3 - 0.5. Distances are therefore in world units, not multiples of the direction.
  auto hit = server.Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, near);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
  // The mask clears bit 4, the layer of the nearest box, so the ray reaches the trigger circle.
  // Leaving triggers out as well moves the hit on to the box at x = 9.
  EXPECT_EQ(server.Raycast({0, 0}, {1, 0}, 100, ~(1u << 4))->user_data, 6u);
  EXPECT_EQ(server.Raycast({0, 0}, {1, 0}, 100, ~(1u << 4), false)->user_data, 9u);
  // The face is 2.5 away, just past this range.
  EXPECT_FALSE(server.Raycast({0, 0}, {1, 0}, 2.4f));
  EXPECT_EQ(server.Raycast({3, 0}, {1, 0})->user_data, 6u) << "starting inside a box skips it";
}

TEST_F(Physics2D, ForceImpulseAndKinematicMoves) {
  // Without gravity the velocities below come from the applied forces alone.
  server.SetGravity(Vec2(0));
  BodyDesc2D d;
  d.mass = 2;
  d.angular_drag = 0;
  d.shapes.push_back(Circle(0.5f));
  BodyHandle2D b = server.CreateBody(d);
  EXPECT_NEAR(server.GetMass(b), 2.0f, 1e-5f);
  server.AddForce(b, {10, 0}, ForceMode::Force);
  server.Step();
  // A force acts over one step of 0.02 s: 10 * 0.02 / 2 kg gives 0.1.
  EXPECT_NEAR(server.GetVelocity(b).x, 10 * 0.02f / 2, 1e-5f);
  server.AddForce(b, {0, 10}, ForceMode::Impulse);
  // An impulse changes the velocity at once, so it is read before any Step: 10 / 2 kg gives 5.
  EXPECT_NEAR(server.GetVelocity(b).y, 5.0f, 1e-5f);
  server.AddTorque(b, 90, ForceMode::VelocityChange);
  server.Step();
  EXPECT_NEAR(server.GetAngularVelocity(b), 90, 1e-3f);
  EXPECT_NEAR(server.GetAngle(b), 90 * 0.02f, 1e-3f) << "degrees, counter-clockwise";

  BodyHandle2D k = Body(BodyType::Kinematic, {0, 10}, Box({0.5f, 0.5f}));
  // Moves are requests that the next Step carries out. Covering one unit in 0.02 s takes a speed
  // of 50, which must not remain afterwards or the body would drift on.
  server.MovePosition(k, {1, 10});
  server.MoveRotation(k, 30);
  server.Step();
  EXPECT_NEAR(server.GetPosition(k).x, 1.0f, 1e-5f);
  EXPECT_NEAR(server.GetAngle(k), 30.0f, 1e-3f);
  EXPECT_NEAR(server.GetVelocity(k).x, 0.0f, 1e-5f) << "stops after the move";

  server.SetGravity({0, -9.81f});
  server.SetType(k, BodyType::Dynamic);
  for (int i = 0; i < 10; ++i) server.Step();
  // Ten steps of 0.02 s under 9.81 give about -1.96, so the limit leaves some slack.
  EXPECT_LT(server.GetVelocity(k).y, -1.5f) << "released from kinematic, it falls";
}

TEST_F(Physics2D, ContactBeginOnceWithRelativeVelocityThenEnd) {
  // The ground's top lies at y = 0, so the ball with radius 0.5 comes to rest at y = 0.5.
  BodyHandle2D ground = Body(BodyType::Static, {0, -0.5f}, Box({10, 0.5f}), 1);
  BodyDesc2D d;
  d.position = {0, 1};
  d.velocity = {0, -6};
  d.user_data = 2;
  d.shapes.push_back(Circle(0.5f));
  BodyHandle2D ball = server.CreateBody(d);
  int begins = 0, ends = 0;
  for (int i = 0; i < 50; ++i) {
    server.Step();
    for (const ContactEvent2D& e : server.ContactEvents()) {
      EXPECT_TRUE((e.a == ball && e.b == ground) || (e.a == ground && e.b == ball));
      if (e.phase == ContactPhase::Begin) {
        ++begins;
        // An event may list the two bodies in either order. The sign turns the normal and the
        // relative velocity into the ball's view, so one set of checks serves both. The approach
        // speed exceeds the initial 6 because gravity has added to it before the impact.
        float sign = e.a == ball ? 1.0f : -1.0f;
        EXPECT_GT(-sign * e.relative_velocity.y, 6.0f) << "approach speed, before the step";
        EXPECT_NEAR(sign * e.normal.y, 1.0f, 1e-3f) << "from b towards a";
        EXPECT_NEAR(e.point.y, 0.0f, 0.05f);
        EXPECT_GT(e.impulse, 3.0f);
      } else {
        ++ends;
      }
    }
    EXPECT_TRUE(server.TriggerEvents().empty());
  }
  EXPECT_EQ(begins, 1);
  // The ball stays on the ground for the remaining steps, and a resting contact must not end and
  // begin again.
  EXPECT_EQ(ends, 0);
  EXPECT_NEAR(server.GetPosition(ball).y, 0.5f, 0.02f);

  // Lifting the ball out of contact reports nothing by itself; the End event arrives with the next
  // Step. Its removed flag is false because both bodies still exist and are enabled.
  server.SetPose(ball, {0, 5}, 0);
  server.Step();
  ASSERT_EQ(server.ContactEvents().size(), 1u);
  EXPECT_EQ(server.ContactEvents()[0].phase, ContactPhase::End);
  EXPECT_FALSE(server.ContactEvents()[0].removed);
}

TEST_F(Physics2D, TriggerEnterExitOnceAndRemovalEndsPairs) {
  BodyHandle2D zone = Body(BodyType::Static, {0, 0}, Box({1, 1}, true), 7);
  // In 80 steps of 0.02 s at speed 5 the ball travels 8 units, from x = -3 to 5. That takes it
  // right through the zone between -1 and 1, so both an enter and an exit occur.
  BodyDesc2D d;
  d.position = {-3, 0};
  d.velocity = {5, 0};
  d.gravity_scale = 0;
  d.shapes.push_back(Circle(0.25f));
  BodyHandle2D ball = server.CreateBody(d);
  int enters = 0, exits = 0;
  for (int i = 0; i < 80; ++i) {
    server.Step();
    // The events have to be read after each Step, since the list does not carry them over to later
    // steps.
    for (const TriggerEvent2D& e : server.TriggerEvents()) {
      EXPECT_EQ(e.trigger_body, zone);
      EXPECT_EQ(e.other_body, ball);
      enters += e.phase == ContactPhase::Begin;
      exits += e.phase == ContactPhase::End;
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_NEAR(server.GetVelocity(ball).x, 5.0f, 1e-4f) << "passes through";

  // Destroying or disabling ends live pairs once (removed), then nothing more.
  for (int how = 0; how < 3; ++how) {
    // This setup stands at x = 20, well away from the ball. That ball keeps flying, but the 33
    // steps of the three rounds take it only to about 8.3, so it adds no events to the exact
    // counts below.
    BodyHandle2D ground = Body(BodyType::Static, {20, -0.5f}, Box({3, 0.5f}));
    BodyHandle2D sensor = Body(BodyType::Static, {20, 0.5f}, Box({1, 1}, true));
    BodyHandle2D box = Body(BodyType::Dynamic, {20, 0.5f}, Box({0.5f, 0.5f}));
    // These steps let the box begin its contact with the ground and its overlap with the sensor;
    // without them there would be no pairs to end.
    for (int i = 0; i < 5; ++i) server.Step();
    if (how == 0) server.DestroyBody(box);
    if (how == 1) server.SetEnabled(box, false);
    if (how == 2) server.SetShapeEnabled(box, 0, false);
    // Queries must reflect the removal before the next Step, although the End events come only
    // with that Step. Triggers are left out because the sensor also covers this point.
    EXPECT_TRUE(server.OverlapPoint({20, 0.5f}, kAllLayers, false).empty()) << how;
    server.Step();
    ASSERT_EQ(server.ContactEvents().size(), 1u) << how;
    EXPECT_EQ(server.ContactEvents()[0].phase, ContactPhase::End);
    EXPECT_TRUE(server.ContactEvents()[0].removed);
    ASSERT_EQ(server.TriggerEvents().size(), 1u) << how;
    EXPECT_TRUE(server.TriggerEvents()[0].removed);
    for (int i = 0; i < 5; ++i) {
      server.Step();
      EXPECT_TRUE(server.ContactEvents().empty()) << how;
      EXPECT_TRUE(server.TriggerEvents().empty()) << how;
    }
    server.DestroyBody(ground);
    server.DestroyBody(sensor);
    // In the first round the box was destroyed above already, so this repeats DestroyBody on a
    // stale handle, and the rounds after it need the server to keep working.
    server.DestroyBody(box);
    EXPECT_FALSE(server.IsValid(box));
  }
}

TEST_F(Physics2D, LayerMatrixAndChainsCollide) {
  ShapeDesc2D floor;
  floor.type = ShapeType2D::Chain;
  floor.points = {{-5, 1}, {-2, 0}, {2, 0}, {5, 1}};
  Body(BodyType::Static, {0, 0}, floor, 0, 8);
  // The circles start 1.5 apart with radii of 0.5, so they fall side by side without touching.
  BodyHandle2D a = Body(BodyType::Dynamic, {0, 2}, Circle(0.5f), 0, 8);
  BodyHandle2D b = Body(BodyType::Dynamic, {1.5f, 2}, Circle(0.5f), 0, 9);
  // Switching the pair off after the bodies exist is enough here, as no Step has run yet. The
  // chain is on layer 8, so only the body on layer 9 loses its floor.
  server.SetLayerCollision(8, 9, false);
  for (int i = 0; i < 80; ++i) server.Step();
  EXPECT_NEAR(server.GetPosition(a).y, 0.5f, 0.05f) << "rests on the chain";
  // Free fall for 80 steps, or 1.6 s, covers about 12.5 units, far below the limit of -1.
  EXPECT_LT(server.GetPosition(b).y, -1.0f) << "layer 9 passes through layer 8";
}

}  // namespace
}  // namespace engine
