/*
 * Places a camera and a box in a small scene, runs a frame, and checks the lines that the
 * inspector returns for a screen point over the box and for one over nothing.
 */
#include "app/debug_inspector.hpp"

#include "platform/engine/screen.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/world.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::EngineTest;

using DebugInspectorTest = EngineTest;

TEST_F(DebugInspectorTest, ListsTheObjectUnderThePointerWithItsFields) {
  engine::Screen::SetResolution(720, 1280, false);
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({0, 0, 5});
  target->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
  Frame();

  // (360, 640) is the middle of the 720 by 1280 screen, in line with the box straight ahead.
  auto lines = plumora::DebugInspector::Describe({360, 640});
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  EXPECT_NE(all.find("3D Target"), std::string::npos) << all;
  EXPECT_NE(all.find("BoxCollider"), std::string::npos) << all;
  EXPECT_NE(all.find("size=[2.0,2.0,2.0]"), std::string::npos) << all;

  // A miss still gives two lines, the second being the notice.
  auto empty = plumora::DebugInspector::Describe({10, 10});
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[1], "(nothing under the pointer)");
}

}  // namespace
