// Slime toy on its real scene: touches through `touches`, frames at 60 fps,
// then the dent on the mesh, its spring back, the squish loop and the
// texture buttons asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_automation.hpp"
#include "toys/Game_20/mesh_deform_input.hpp"
#include "toys/Game_20/slime_looks.hpp"
#include "toys/mesh_deformer/deformer_mesh.hpp"

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;
using engine::TouchPoint;
using engine::Vec2;
using engine::Vec3;
using Game_20::DeformerMesh;
using Game_20::MeshDeformInput;

class SlimeTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();  // the texture buttons are user-interface widgets
    LoadToy(20);
    slime_ = world().FindObjectOfType<DeformerMesh>();
    input_component_ = world().FindObjectOfType<MeshDeformInput>();
    ASSERT_NE(slime_, nullptr);
    ASSERT_NE(input_component_, nullptr);
    Advance(0.1f);
  }

  // Screen pixel of a point on the slime's top, `x` and `z` world units from its centre, and the surface point.
  Vec2 PixelOn(float x, float z, Vec3* surface = nullptr) {
    engine::Camera* cam = engine::Camera::main();
    engine::Ray down{Vec3(x, 5, z), Vec3(0, -1, 0)};
    engine::RaycastHitInfo hit;
    EXPECT_TRUE(engine::Physics::Raycast(down, &hit));
    if (surface) *surface = hit.point;
    const Vec3 p = cam->WorldToScreenPoint(hit.point);
    return {p.x, p.y};
  }
  // Largest displacement (world units) of the vertices resting within `radius` of `world` (or beyond it, `outside`).
  float Dent(Vec3 world, float radius, bool outside = false) {
    const engine::Transform* t = slime_->transform();
    float m = 0;
    for (size_t i = 0; i < slime_->original_vertices().size(); ++i) {
      const Vec3 rest = t->TransformPoint(slime_->original_vertices()[i]);
      if ((glm::length(rest - world) < radius) == outside) continue;
      m = std::max(m, glm::length(t->TransformPoint(slime_->displaced_vertices()[i]) - rest));
    }
    return m;
  }
  float DepthAt(Vec3 world) {  // how far the vertices right under `world` sank
    const engine::Transform* t = slime_->transform();
    float m = 0;
    for (size_t i = 0; i < slime_->original_vertices().size(); ++i) {
      const Vec3 rest = t->TransformPoint(slime_->original_vertices()[i]);
      if (glm::length(rest - world) < 0.15f) m = std::max(m, rest.y - t->TransformPoint(slime_->displaced_vertices()[i]).y);
    }
    return m;
  }
  engine::AudioSource* squish() { return input_component_->_audio.get(); }
  void Hold(std::vector<TouchPoint> touches, int frames) {
    Touches(touches);
    for (auto& t : touches) t.phase = TouchPhase::Stationary;
    for (int f = 1; f < frames; ++f) Touches(touches);
  }
  void Lift(std::vector<TouchPoint> touches) {
    for (auto& t : touches) t.phase = TouchPhase::Ended;
    Touches(touches);
  }

  DeformerMesh* slime_ = nullptr;
  MeshDeformInput* input_component_ = nullptr;
};

TEST_F(SlimeTest, APressDentsTheTouchedSpotWithTheSquishAndItSpringsBack) {
  Vec3 spot;
  const Vec2 px = PixelOn(0.4f, -0.3f, &spot);
  EXPECT_TRUE(slime_->is_resting());
  EXPECT_FALSE(squish()->is_playing());
  std::vector<TouchPoint> finger{{0, TouchPhase::Began, px, {}}};
  Hold(finger, 30);
  EXPECT_TRUE(squish()->is_playing());
  EXPECT_FALSE(squish()->mute());
  EXPECT_EQ(squish()->clip()->name, "slime_squelch_loop");
  const float depth = DepthAt(spot);
  EXPECT_GT(depth, 0.12f) << "the touched spot sinks";
  EXPECT_LT(Dent(spot, 1.2f, true), depth * 0.1f) << "far parts of the slime barely move";
  // Holding still keeps pressing: the dent settles where the spring balances the force, and stays.
  for (auto& t : finger) t.phase = TouchPhase::Stationary;
  Hold(finger, 90);
  const float settled = DepthAt(spot);
  Hold(finger, 30);
  EXPECT_GT(settled, 0.12f);
  EXPECT_NEAR(DepthAt(spot), settled, settled * 0.05f);
  Lift(finger);
  EXPECT_FALSE(squish()->is_playing()) << "released: the squish pauses";
  // Spring 20, damping 5: back within a few seconds, then the step sleeps at the exact rest shape.
  Advance(1.5f);
  EXPECT_LT(Dent(spot, 10), 0.01f);
  Advance(3.0f);
  EXPECT_TRUE(slime_->is_resting());
  EXPECT_EQ(slime_->deforming_mesh()->positions, slime_->original_vertices());
}

TEST_F(SlimeTest, TwoFingersDentTwoPlacesEachPressingOncePerFrame) {
  Vec3 a, b;
  const Vec2 pa = PixelOn(-0.7f, 0.1f, &a), pb = PixelOn(0.7f, -0.2f, &b);
  // One frame from rest: the velocities are exactly those of one force per finger, lifted along the hit normal.
  Touches({{0, TouchPhase::Began, pa, {}}, {1, TouchPhase::Began, pb, {}}});
  const std::vector<Vec3> pressed = slime_->vertex_velocities();
  slime_->OnDisable();  // back to rest, zero velocities
  engine::Camera* cam = engine::Camera::main();
  for (Vec2 px : {pa, pb}) {
    engine::RaycastHitInfo hit;
    ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay(Vec3(px, 0)), &hit));
    slime_->AddDeformingForce(hit.point + hit.normal * input_component_->forceOffset, input_component_->force);
  }
  ASSERT_EQ(pressed.size(), slime_->vertex_velocities().size());
  for (size_t i = 0; i < pressed.size(); ++i) ASSERT_NEAR(glm::length(pressed[i] - slime_->vertex_velocities()[i]), 0, 1e-6f) << i;
  // Held: two separate dents.
  Hold({{0, TouchPhase::Stationary, pa, {}}, {1, TouchPhase::Stationary, pb, {}}}, 20);
  EXPECT_GT(DepthAt(a), 0.08f);
  EXPECT_GT(DepthAt(b), 0.08f);
  EXPECT_LT(DepthAt((a + b) * 0.5f), DepthAt(a) * 0.3f) << "two dents, not one";
  Lift({{0, TouchPhase::Ended, pa, {}}, {1, TouchPhase::Ended, pb, {}}});
  EXPECT_FALSE(squish()->is_playing());
}

TEST_F(SlimeTest, TouchesOffTheSlimeOrOverButtonsDoNotDentIt) {
  // The tray has a collider but no deformer: nothing happens, not even the sound.
  const engine::Camera* cam = engine::Camera::main();
  const Vec3 tray_px = cam->WorldToScreenPoint(Vec3(0, 0, -1.85f));
  Hold({{0, TouchPhase::Began, Vec2(tray_px.x, tray_px.y), {}}}, 10);
  EXPECT_TRUE(slime_->is_resting());
  EXPECT_FALSE(squish()->is_playing());
  Lift({{0, TouchPhase::Ended, Vec2(tray_px.x, tray_px.y), {}}});
  // A texture button under the finger: the slime behind the overlay is not pressed.
  engine::RectTransform* marbled = engine::FindUiRect("Texture_Marbled");
  ASSERT_NE(marbled, nullptr);
  const Vec2 button = engine::ScreenRectOf(marbled).Center();
  Tap(button);
  EXPECT_TRUE(slime_->is_resting());
  EXPECT_EQ(input_component_->maSlime->main_texture->name, "slime_marbled");
  // A press on the slime, then a finger sliding off into empty space pauses the squish.
  const Vec2 on = PixelOn(0, 0);
  Hold({{0, TouchPhase::Began, on, {}}}, 5);
  EXPECT_TRUE(squish()->is_playing());
  Touches({{0, TouchPhase::Moved, Vec2(on.x, 1250), {}}});
  EXPECT_FALSE(squish()->is_playing());
}

TEST_F(SlimeTest, TheSquishFollowsTheSoundSwitchAndAMouseAlsoPresses) {
  settings().SetIsSoundOn(false);
  EXPECT_TRUE(squish()->mute());
  PointerDown(PixelOn(0.2f, 0.2f));
  EXPECT_FALSE(slime_->is_resting()) << "a mouse press (no touch list) dents too";
  EXPECT_TRUE(squish()->mute()) << "silent while sound is off";
  settings().SetIsSoundOn(true);
  EXPECT_FALSE(squish()->mute());
  PointerUp();
  EXPECT_FALSE(squish()->is_playing());
  // The dump lists both components' state by name.
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"force", "forceOffset", "maSlime", "_audio", "springForce", "damping", "valueChange",
                            "deformingMesh", "originalVertices", "displacedVertices", "vertexVelocities", "uniformScale",
                            "m_isStart"})
    EXPECT_NE(dump.find('"' + std::string(field) + '"'), std::string::npos) << field;
}

}  // namespace
