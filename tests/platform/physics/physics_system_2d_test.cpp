/*
 * Drives 2D physics through the scene: game objects get colliders and, if they should move, a
 * Rigidbody2D, and the checks read transforms, Physics2D queries and component callbacks. Frame()
 * and Advance() from the shared fixture move time on, and the physics steps they run carry body
 * motion into transforms and call the collision and trigger methods. Listener2D records those
 * calls for the tests to read afterwards. Queries are also made between frames, because creating,
 * disabling or destroying an object has to show in them at once. The last test reuses freed
 * objects and checks that no body is left behind.
 */
#include "platform/physics/physics_system_2d.hpp"

#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/scene/world.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;
using testing_support::EngineTest;

// Counts callbacks per object so that a test can check both sides of a pair. The collision is
// copied into last because the reference parameter cannot be relied on after the call.
class Listener2D : public engine::Component {
  PL_COMPONENT(Listener2D)
 public:
  int enters = 0, exits = 0, trigger_enters = 0, trigger_exits = 0;
  engine::Collision2D last;
  Collider2D* last_trigger = nullptr;
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    ++enters;
    last = c;
  }
  void OnCollisionExit2D(const engine::Collision2D&) override { ++exits; }
  void OnTriggerEnter2D(Collider2D* other) override {
    ++trigger_enters;
    last_trigger = other;
  }
  void OnTriggerExit2D(Collider2D*) override { ++trigger_exits; }
};

// Throws from its callback to show that an exception in one receiver is caught and logged, while
// other receivers still get their call.
class Thrower2D : public engine::Component {
  PL_COMPONENT(Thrower2D)
 public:
  void OnCollisionEnter2D(const engine::Collision2D&) override { throw std::runtime_error("boom"); }
};

class PhysicsSystem2DTest : public EngineTest {
 protected:
  // Size is the full width and height: {2, 2} at the origin covers -1 to 1. Without a Rigidbody2D
  // the object is a static collider.
  GameObject* Box(const char* name, Vec3 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider2D>()->size = size;
    return go;
  }
  GameObject* Ball(const char* name, Vec3 pos, float radius, bool dynamic) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<CircleCollider2D>()->radius = radius;
    if (dynamic) go->AddComponent<Rigidbody2D>();
    return go;
  }
};

TEST_F(PhysicsSystem2DTest, FallingCircleHitsTheFloorOnceOnBothWithSpeedGrowingWithHeight) {
  // Two drops side by side on separate floors; impact speed should be close to sqrt(2 g h).
  const float heights[] = {1.0f, 4.0f};
  GameObject* balls[2];
  Listener2D* on_ball[2];
  Listener2D* on_floor[2];
  for (int i = 0; i < 2; ++i) {
    float x = i * 20.0f;
    GameObject* floor = Box("floor", {x, -0.5f, 0}, {10, 1});
    on_floor[i] = floor->AddComponent<Listener2D>();
    // With radius 0.5 and the floor's top at y = 0, the ball's lowest point starts exactly
    // heights[i] above the floor. The z of 3 is there to show that 2D physics leaves it alone.
    balls[i] = Ball("ball", {x, 0.5f + heights[i], 3.0f}, 0.5f, true);
    balls[i]->AddComponent<Thrower2D>();  // a throwing receiver must not stop the others
    on_ball[i] = balls[i]->AddComponent<Listener2D>();
  }
  Advance(3.0f);
  float speeds[2];
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Vec3 p = balls[i]->transform()->position();
    EXPECT_NEAR(p.y, 0.5f, 0.05f);  // resting on the floor
    EXPECT_FLOAT_EQ(p.z, 3.0f);     // z is left alone
    EXPECT_EQ(on_ball[i]->enters, 1);
    EXPECT_EQ(on_floor[i]->enters, 1);
    EXPECT_EQ(on_ball[i]->exits, 0);
    const engine::Collision2D& hit = on_ball[i]->last;
    EXPECT_EQ(hit.game_object, on_floor[i]->game_object());
    // The floor has a collider but no Rigidbody2D, so the ball is told of a null body while the
    // floor is told of the ball's.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(on_floor[i]->last.rigidbody, balls[i]->GetComponent<Rigidbody2D>());
    EXPECT_LT(hit.relative_velocity.y, 0.0f);  // the ball's velocity minus the floor's
    EXPECT_GT(on_floor[i]->last.relative_velocity.y, 0.0f);
    ASSERT_EQ(hit.contact_count(), 1);
    EXPECT_GT(hit.contacts[0].normal.y, 0.9f);  // towards the receiving ball
    EXPECT_LT(on_floor[i]->last.contacts[0].normal.y, -0.9f);
    speeds[i] = glm::length(hit.relative_velocity);
    // Drops of 1 and 4 should land at about 4.43 and 8.86. The 15 percent covers stepping and
    // contact error, and the ratio of 2 explains the 1.6 checked below.
    EXPECT_NEAR(speeds[i], std::sqrt(2 * 9.81f * heights[i]), 0.15f * std::sqrt(2 * 9.81f * heights[i]));
  }
  EXPECT_GT(speeds[1], speeds[0] * 1.6f);
  // One exception for each ball's single landing.
  EXPECT_EQ(log_->Count("boom"), 2);
}

TEST_F(PhysicsSystem2DTest, OverlapPointFindsLiveCollidersOnMaskedLayersAtOnce) {
  GameObject* box = Box("box", {0, 0, 0}, {2, 2});
  GameObject* ball = Ball("ball", {5, 0, 0}, 1.0f, false);
  ball->SetLayer(8);
  GameObject* bar = Box("bar", {10, 0, 0}, {4, 0.5f});
  bar->transform()->SetEulerAngles({0, 0, 90});  // now tall and thin
  Frame();

  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, -0.5f}), box->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f}, 1u << 8), ball->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f}, 1u << 0), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 1.5f}), bar->GetComponent<Collider2D>());
  // Unturned, the bar would cover x from 8 to 12 and contain this point. Turned by 90 degrees it
  // covers 9.75 to 10.25, so the miss proves that the rotation is applied.
  EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 0}), nullptr);

  // A child collider on another layer than its body: the mask tests the child's own layer.
  GameObject* body = GameObject::Create("body");
  body->transform()->SetPosition({0, 10, 0});
  auto* rb = body->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  GameObject* part = Ball("part", {0, 0, 0}, 0.5f, false);
  part->transform()->SetParent(body->transform(), false);
  // With its parent at (0, 10), the local offset of 3 puts the circle at world (3, 10), where the
  // query looks. The collider must also find its body on the parent object.
  part->transform()->SetLocalPosition({3, 0, 0});
  part->SetLayer(9);
  Collider2D* part_collider = Physics2D::OverlapPoint({3, 10}, 1u << 9);  // made this frame: found at once
  ASSERT_EQ(part_collider, part->GetComponent<Collider2D>());
  EXPECT_EQ(part_collider->attached_rigidbody(), rb);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 10}, 1u << 0), nullptr);

  // Moving a transform by code moves its collider.
  box->transform()->SetPosition({0, -5, 0});
  Frame();
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, -0.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, -5.5f}), box->GetComponent<Collider2D>());

  box->SetActive(false);  // drops out at once
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, -5.5f}), nullptr);
  engine::Destroy(ball);
  // A destroyed object has to leave queries before it is freed. The check is repeated after the
  // next frame to show that it does not come back.
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f}, 1u << 8), nullptr);
  Frame();
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f}, 1u << 8), nullptr);
  box->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, -5.5f}), box->GetComponent<Collider2D>());
}

TEST_F(PhysicsSystem2DTest, RaycastSkipsCollidersOutsideTheMaskToTheNextOne) {
  GameObject* near_box = Box("near", {5, 0, 0}, {1, 1});
  GameObject* far_box = Box("far", {10, 0, 0}, {1, 1});
  far_box->SetLayer(8);
  Frame();
  // The direction has length 2, yet the distance must be 4.5 in world units: the box at x = 5 is
  // one unit wide.
  engine::RaycastHit2DInfo hit = Physics2D::Raycast({0, 0}, {2, 0}, 100, engine::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.game_object, near_box);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4.0f, engine::kAllLayers));
  // The near box is masked out and must not block the ray, which goes on to the far box at 10 -
  // 0.5 = 9.5.
  hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, 1u << 8);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.game_object, far_box);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 9.5f, 1e-3f);
}

TEST_F(PhysicsSystem2DTest, TriggerEnterAndExitFireOnceEachOnBothSides) {
  GameObject* zone = Box("zone", {0, 0, 0}, {2, 2});
  zone->GetComponent<BoxCollider2D>()->is_trigger = true;
  auto* on_zone = zone->AddComponent<Listener2D>();
  GameObject* mover = Ball("mover", {0, 5, 0}, 0.25f, true);
  auto* rb = mover->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  auto* on_mover = mover->AddComponent<Listener2D>();
  // At 10 units per second for one second the ball goes from y = 5 to about -5, so it enters the
  // zone and leaves it within the one Advance.
  rb->SetVelocity({0, -10});
  Advance(1.0f);
  EXPECT_LT(mover->transform()->position().y, -4.0f);  // passed through the zone
  EXPECT_EQ(on_zone->trigger_enters, 1);
  EXPECT_EQ(on_zone->trigger_exits, 1);
  EXPECT_EQ(on_zone->last_trigger, mover->GetComponent<Collider2D>());
  EXPECT_EQ(on_mover->trigger_enters, 1);
  EXPECT_EQ(on_mover->trigger_exits, 1);
  EXPECT_EQ(on_mover->last_trigger, zone->GetComponent<Collider2D>());
  EXPECT_EQ(on_zone->enters + on_mover->enters, 0);
}

TEST_F(PhysicsSystem2DTest, KinematicMovesCarryTheTransformAndSettingsReachTheBody) {
  GameObject* ball = Ball("ball", {0, 3, 0}, 0.5f, true);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetKinematic(true);
  Frame();
  rb->MovePosition({2, 3});
  rb->MoveRotation(90);
  // The targets take effect in a physics step, so a frame of 0.02 s is run before the transform is
  // read. Angles are in degrees here.
  Frame(0.02f);
  EXPECT_NEAR(ball->transform()->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(ball->transform()->euler_angles().z, 90.0f, 1e-2f);
  EXPECT_NEAR(rb->rotation(), 90.0f, 1e-2f);

  rb->SetKinematic(false);  // released: falls from where it is
  rb->SetAngularVelocity(180);
  // Half a second of free fall is about 1.2, taking the ball from 3 to about 1.8. The spin started
  // at 180 degrees per second, and the bound of 100 leaves room for damping.
  Advance(0.5f);
  EXPECT_LT(ball->transform()->position().y, 2.0f);
  EXPECT_GT(rb->angular_velocity(), 100.0f);
  Vec2 v = rb->velocity();
  rb->SetFreezeRotation(true);  // rebuilds the body: keeps the velocity, stops the spin
  Frame(0.02f);
  EXPECT_NEAR(rb->velocity().x, v.x, 1e-3f);
  // Gravity acts during the one step after the rebuild, so y has to be lower than before. A
  // velocity reset to zero would fail here, because v.y is already strongly negative.
  EXPECT_LT(rb->velocity().y, v.y);
  EXPECT_EQ(rb->angular_velocity(), 0.0f);
  EXPECT_EQ(Physics2D::OverlapPoint(rb->position()), ball->GetComponent<Collider2D>());
}

TEST_F(PhysicsSystem2DTest, ObjectsMadeAfterOthersWereDestroyedGetFreshBodies) {
  // New objects often reuse the memory of destroyed ones: nothing of the old body may leak into them.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    // Alternating dynamic and static rounds means a static ball can land on the memory of a moving
    // one. State kept by address would show up as motion in it.
    bool dynamic = round % 2 == 0;
    GameObject* ball = Ball("ball", {0, 0, 0}, 0.5f, dynamic);
    if (dynamic) {
      auto* rb = ball->GetComponent<Rigidbody2D>();
      rb->SetGravityScale(0);
      rb->SetVelocity({5, 0});
    }
    Frame(0.05f);
    Vec3 p = ball->transform()->position();
    if (dynamic) {
      EXPECT_GT(p.x, 0.05f);
    } else {
      EXPECT_EQ(p.x, 0.0f);  // a static object never moves, whatever lived at its address before
    }
    EXPECT_EQ(Physics2D::OverlapPoint({p.x, p.y}), ball->GetComponent<Collider2D>());
    engine::Destroy(ball);
    EXPECT_EQ(Physics2D::OverlapPoint({p.x, p.y}), nullptr);
    Frame(0.0f);  // frees the object without a physics step: the next one may take its address
  }
  // A frame with a real physics step lets pending removals finish. The count of 0 then shows that
  // none of the 20 rounds left a body in the server.
  Frame(0.02f);
  EXPECT_EQ(engine_->GetSystem<engine::PhysicsSystem2D>()->server().BodyCount(), 0);
}

}  // namespace
