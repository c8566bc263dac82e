/*
 * Builds colliders and rigidbodies through the engine fixture and checks what game code can
 * observe: callbacks counted by a listener component, transforms after simulated time, and raycast
 * results. Frame and Advance move the simulation on between a change and its check. Where a test
 * queries without a frame in between, it demands that the change is already visible to rays.
 */
#include "platform/physics/physics_system.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::Rigidbody;
using engine::Vec3;
using testing_support::EngineTest;

// Counts the callbacks its object receives, so tests can tell a single event from one that repeats
// or never comes.
class Listener : public engine::Component {
  PL_COMPONENT(Listener)
 public:
  int enters = 0, exits = 0, trigger_enters = 0, trigger_exits = 0;
  float last_impulse = 0;
  void OnCollisionEnter(const engine::Collision& c) override {
    ++enters;
    // Keeps just the magnitude of the latest impulse; a later contact overwrites it.
    last_impulse = glm::length(c.impulse);
  }
  void OnCollisionExit(const engine::Collision&) override { ++exits; }
  void OnTriggerEnter(engine::Collider*) override { ++trigger_enters; }
  void OnTriggerExit(engine::Collider*) override { ++trigger_exits; }
};

class PhysicsSystemTest : public EngineTest {
 protected:
  // Without a Rigidbody the collider has no body of its own to move it, which is what floors,
  // zones and ray targets need.
  GameObject* Box(const char* name, Vec3 pos, Vec3 size, bool dynamic) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->size = size;
    if (dynamic) go->AddComponent<Rigidbody>();
    return go;
  }
};

TEST_F(PhysicsSystemTest, FallingBodyFollowsItsTransformAndHitsTheFloorOnce) {
  // A height of 1 centred at -0.5 puts the floor's top at y = 0, so the unit box must come to rest
  // with its centre at 0.5.
  GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10}, false);
  GameObject* box = Box("box", {0, 2, 0}, {1, 1, 1}, true);
  auto* on_box = box->AddComponent<Listener>();
  auto* on_floor = floor->AddComponent<Listener>();
  Advance(2.0f);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
  // Exactly one enter on each side: a box that stays in contact must not report the collision
  // again on later steps.
  EXPECT_EQ(on_box->enters, 1);
  EXPECT_EQ(on_floor->enters, 1);
  EXPECT_GT(on_box->last_impulse, 0.0f);
}

TEST_F(PhysicsSystemTest, RaysSeeActiveCollidersOnlyAndHonourMasksAndTriggers) {
  GameObject* near_box = Box("near", {0, 0, 5}, {1, 1, 1}, false);
  GameObject* far_box = Box("far", {0, 0, 10}, {1, 1, 1}, false);
  far_box->SetLayer(8);
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  engine::RaycastHitInfo hit;
  // No frame has run since the boxes were made, so new colliders must be visible to queries
  // straight away. The near box's front face is at 5 - 0.5 = 4.5.
  ASSERT_TRUE(Physics::Raycast(ray, 100, engine::kAllLayers, &hit));
  EXPECT_EQ(hit.game_object, near_box);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(ray, 4.0f, engine::kAllLayers, &hit));  // beyond max length
  // The mask admits layer 8 alone, so the ray passes through the closer box.
  ASSERT_TRUE(Physics::Raycast(ray, 100, engine::LayerMask({8}), &hit));
  EXPECT_EQ(hit.game_object, far_box);

  near_box->GetComponent<BoxCollider>()->is_trigger = true;
  Frame();
  EXPECT_TRUE(Physics::Raycast(ray, 100, engine::kAllLayers, &hit, /*hit_triggers=*/true));
  EXPECT_EQ(hit.game_object, near_box);
  ASSERT_TRUE(Physics::Raycast(ray, 100, engine::kAllLayers, &hit, /*hit_triggers=*/false));
  EXPECT_EQ(hit.game_object, far_box);

  near_box->SetActive(false);  // drops out at once
  // No frame runs after the deactivation, unlike the destruction below, which is checked a frame
  // later.
  ASSERT_TRUE(Physics::Raycast(ray, 100, engine::kAllLayers, &hit));
  EXPECT_EQ(hit.game_object, far_box);
  engine::Destroy(far_box);
  Frame();
  EXPECT_FALSE(Physics::Raycast(ray, 100, engine::kAllLayers, &hit));
}

TEST_F(PhysicsSystemTest, ChildCollidersMoveWithTheParentBodyAndTeleportFollowsTheTransform) {
  GameObject* body = GameObject::Create("body");
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  GameObject* part = GameObject::Create("part", body->transform());
  part->transform()->SetLocalPosition({0, 0, 3});
  part->AddComponent<BoxCollider>();
  part->SetLayer(9);  // a child on another layer than its body
  Frame();
  body->transform()->SetPosition({5, 0, 0});
  engine::RaycastHitInfo hit;
  // The ray drops from y = 5 onto the part's new world position, (5, 0, 0) + (0, 0, 3). No frame
  // separates the move from the query, so the raycast has to pick up the changed parent transform
  // itself.
  ASSERT_TRUE(Physics::Raycast(Ray{{5, 5, 3}, {0, -1, 0}}, 20, engine::LayerMask({9}), &hit));
  EXPECT_EQ(hit.game_object, part);
  EXPECT_EQ(hit.rigidbody, rb);
  // Filtering goes by the layer of the part that carries the collider, so a mask without layer 9
  // misses it.
  EXPECT_FALSE(Physics::Raycast(Ray{{5, 5, 3}, {0, -1, 0}}, 20, engine::LayerMask({0}), &hit));
}

TEST_F(PhysicsSystemTest, TriggerEnterAndExitFireOnceEach) {
  GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, false);
  zone->GetComponent<BoxCollider>()->is_trigger = true;
  auto* on_zone = zone->AddComponent<Listener>();
  GameObject* mover = Box("mover", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, true);
  auto* rb = mover->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  Frame();
  // Moves from y = 5 to -5 in steps of 0.2. The zone reaches 1 and the mover 0.25 from their
  // centres, so they overlap while |y| < 1.25: from i = 19 (y = 1.2) to i = 31 (y = -1.2).
  for (int i = 0; i <= 50; ++i) {
    rb->MovePosition({0, 5 - i * 0.2f, 0});
    Frame(0.02f);
  }
  EXPECT_EQ(on_zone->trigger_enters, 1);
  EXPECT_EQ(on_zone->trigger_exits, 1);
}

TEST_F(PhysicsSystemTest, ObjectsMadeAfterOthersWereDestroyedGetFreshBodies) {
  // New objects often reuse the memory of destroyed ones: nothing of the old body may leak into them.
  for (int round = 0; round < 20; ++round) {
    GameObject* box = Box("box", {0, 0, 5}, {1, 1, 1}, round % 2 == 0);
    // Even rounds have a body; without gravity it stays in the ray's path.
    if (auto* rb = box->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
    Frame(0.02f);
    engine::RaycastHitInfo hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, engine::kAllLayers, &hit)) << round;
    EXPECT_EQ(hit.game_object, box);
    engine::Destroy(box);
    Frame(0.02f);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, engine::kAllLayers, &hit)) << round;
  }
}

TEST_F(PhysicsSystemTest, ReleasedKinematicBodyFalls) {
  GameObject* box = Box("box", {0, 3, 0}, {1, 1, 1}, true);
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(box->transform()->position().y, 3.0f);
  rb->SetKinematic(false);
  Advance(0.5f);
  // Falling more than 1 unit in half a second from rest takes an acceleration above 8, so the body
  // must be fully under gravity again.
  EXPECT_LT(box->transform()->position().y, 2.0f);
}

}  // namespace
