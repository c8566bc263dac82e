// The shredder scene: picking the waiting object, steering it within the
// drag area, dropping it onto the blades (it shatters, plays the demolition
// sound once, and a new object comes 5 s later) or beside the machine (it
// does not shatter).
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_65/shred_object.hpp"
#include "toys/Game_65/shredding_controller.hpp"
#include "toys/shatter/shatter_tool.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Game_65::ShreddingController;
using engine::Vec2;
using engine::Vec3;

class ShredderTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine::Random::InitState(2);
    LoadToy(65);
    audio().ClearPlays();
  }
  ShreddingController* ctrl() { return ShreddingController::Instance(); }
  Vec2 Screen(Vec3 world) { return Vec2(ctrl()->_mainCamera->WorldToScreenPoint(world)); }
  // The objects and pieces of the current cycle.
  std::vector<engine::GameObject*> CycleObjects() {
    std::vector<engine::GameObject*> out;
    if (!ctrl()->_currentParent) return out;
    for (engine::Transform* t : ctrl()->_currentParent->transform()->children())
      if (!t->game_object()->destroy_pending()) out.push_back(t->game_object());
    return out;
  }
  int plays(const std::string& clip) {
    int n = 0;
    for (const auto& p : audio().plays()) n += p.clip == clip;
    return n;
  }
  // Picks the waiting object and waits for the fly-in to end.
  engine::GameObject* Pick() {
    engine::GameObject* obj = CycleObjects().at(0);
    PointerDown(Screen(obj->transform()->position()));
    Advance(0.25f);
    return obj;
  }
};

TEST_F(ShredderTest, TouchFliesTheObjectToTheHoldingPointAndDragStaysInTheArea) {
  ASSERT_EQ(CycleObjects().size(), 1u);
  engine::GameObject* obj = Pick();
  EXPECT_EQ(ctrl()->_currentShred.get(), obj->transform());
  EXPECT_TRUE(ctrl()->isDrag);
  EXPECT_LT(glm::distance(obj->transform()->position(), ctrl()->pointDragDefault->position()), 1e-3f);
  // Far to the right and up, whatever the finger does: clamped to the rectangle.
  const Vec2 at(ctrl()->mousePosition);
  Drag(at, at + Vec2(2000, 2000), 30);
  const Vec3 p = obj->transform()->position();
  EXPECT_FLOAT_EQ(p.x, ctrl()->pointTopRight->position().x);
  EXPECT_FLOAT_EQ(p.z, ctrl()->pointTopRight->position().z);
  EXPECT_FLOAT_EQ(p.y, ctrl()->pointDragDefault->position().y);
  EXPECT_TRUE(obj->GetComponent<engine::Rigidbody>()->is_kinematic());
}

TEST_F(ShredderTest, DroppedOnTheBladesItShattersAndANewObjectComesFiveSecondsLater) {
  engine::GameObject* obj = Pick();
  engine::Ref<engine::GameObject> parent(ctrl()->_currentParent.get());
  PointerUp();
  EXPECT_FALSE(obj->GetComponent<engine::Rigidbody>()->is_kinematic());
  EXPECT_EQ(obj->layer(), 1);
  float t = 0;
  while (!ctrl()->IsReset && t < 2) {
    Frame();
    t += 1.0f / 60;
  }
  ASSERT_TRUE(ctrl()->IsReset);
  Frame();
  std::vector<engine::GameObject*> pieces = CycleObjects();
  EXPECT_GE(pieces.size(), 4u);
  for (auto* p : pieces) EXPECT_GE(p->GetComponent<shatter::ShatterTool>()->generation, 2);
  EXPECT_EQ(plays("shred_grind"), 1);
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 1u);
  // Pieces fall through the blades and settle in the bin.
  Advance(3.0f);
  EXPECT_EQ(plays("shred_grind"), 1);  // further breaking of pieces is silent
  for (auto* p : CycleObjects()) {
    const Vec3 c = p->GetComponent<engine::MeshRenderer>()->bounds().center;
    EXPECT_LT(c.y, 0.3f) << p->name();
    EXPECT_GT(c.y, -1.6f) << p->name();
    EXPECT_LT(std::abs(c.x), 2.3f) << p->name();
  }
  Advance(1.8f);
  EXPECT_TRUE(parent);
  Advance(0.4f);
  EXPECT_FALSE(parent);  // the cycle with all its pieces is gone
  EXPECT_FALSE(ctrl()->IsReset);
  ASSERT_EQ(CycleObjects().size(), 1u);
  EXPECT_LT(glm::distance(CycleObjects()[0]->transform()->position(), ctrl()->pointStart->position()), 1e-3f);
}

TEST_F(ShredderTest, DroppedBesideTheMachineItDoesNotShatter) {
  engine::GameObject* obj = Pick();
  const Vec2 at(ctrl()->mousePosition);
  Drag(at, at + Vec2(-2000, 0), 20);  // to the left edge of the area, beside the housing
  PointerUp();
  Advance(2.0f);
  EXPECT_FALSE(ctrl()->IsReset);
  ASSERT_EQ(CycleObjects().size(), 1u);
  EXPECT_EQ(CycleObjects()[0], obj);
  EXPECT_LT(obj->transform()->position().y, -0.5f);  // on the ground
  EXPECT_TRUE(audio().plays().empty());
}

TEST_F(ShredderTest, TouchThatMissesDoesNothingAndSoundOffStillResets) {
  Tap({20, 700});
  EXPECT_EQ(ctrl()->_currentShred.get(), nullptr);
  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  Pick();
  PointerUp();
  Advance(2.0f);
  EXPECT_TRUE(ctrl()->IsReset);
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());
  Advance(5.0f);
  EXPECT_FALSE(ctrl()->IsReset);
}

}  // namespace
