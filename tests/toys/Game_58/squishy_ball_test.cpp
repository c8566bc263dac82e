// Squishy ball on its real scene: the pointer pressed and dragged on the
// ball and on the turn pad, frames at 60 fps, then the nubs' scales, the
// squish loop, the toy's rotation and the texture buttons asserted.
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
#include "platform/graphics/mesh_renderer.hpp"
#include "toys/Game_58/disease_ball_toy_controller.hpp"
#include "toys/Game_58/nub_culler.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vec2;
using engine::Vec3;
using Game_58::DiseaseBallToyController;

class SquishyBallTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();  // the turn pad and texture buttons are user-interface widgets
    LoadToy(58);
    ball_ = world().FindObjectOfType<DiseaseBallToyController>();
    ASSERT_NE(ball_, nullptr);
  }
  // Screen pixel of the ball's surface point nearest the camera, shifted by `offset` pixels; the hit point.
  Vec2 OnBall(Vec2 offset, Vec3* hit_point = nullptr) {
    engine::Camera* cam = engine::Camera::main();
    const Vec3 centre = cam->WorldToScreenPoint(ball_->fixgetTrans->position());
    const Vec2 px = Vec2(centre.x, centre.y) + offset;
    engine::RaycastHitInfo hit;
    EXPECT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay(Vec3(px, 0)), ball_->_rangeCheck, ball_->_layerCheck, &hit));
    if (hit_point) *hit_point = hit.point;
    return px;
  }
  float Scale(size_t i) { return ball_->_tranBalls[i]->local_scale().x; }
  // The nub's sphere is drawn (it is culled while too small to show out of its bump).
  bool Drawn(size_t i) {
    return ball_->_tranBalls[i]->game_object()->GetComponent<engine::MeshRenderer>()->is_active_and_enabled();
  }
  size_t DrawnNubs() {
    size_t n = 0;
    for (size_t i = 0; i < ball_->_tranBalls.size(); ++i) n += Drawn(i);
    return n;
  }
  float Distance(size_t i, Vec3 p) { return glm::length(ball_->_tranBalls[i]->position() - p); }
  engine::AudioSource* squish() { return ball_->audioSource.get(); }
  Vec2 Pad() { return engine::ScreenRectOf(engine::FindUiRect("TurnPad")).Center(); }

  DiseaseBallToyController* ball_ = nullptr;
};

TEST_F(SquishyBallTest, NubsNearTheFingerSwellFarOnesStaySmallAndAllShrinkBackOnRelease) {
  ASSERT_GT(ball_->_tranBalls.size(), 100u);
  for (size_t i = 0; i < ball_->_tranBalls.size(); ++i) ASSERT_FLOAT_EQ(Scale(i), 0.01f);
  Advance(0.02f);
  EXPECT_EQ(DrawnNubs(), 0u) << "resting nubs hide inside their bumps";
  Vec3 p;
  const Vec2 px = OnBall({40, 30}, &p);
  PointerDown(px);
  // Every nub follows 0.35 / (0.9 d), clamped: the closest ones at the maximum, the far side near the minimum.
  int swollen = 0;
  for (size_t i = 0; i < ball_->_tranBalls.size(); ++i) {
    const float d = Distance(i, p);
    ASSERT_NEAR(Scale(i), std::clamp(0.35f / (0.9f * d), 0.01f, 0.35f), 1e-5f) << "nub " << i << " at " << d;
    if (d < 1.11f) {
      EXPECT_FLOAT_EQ(Scale(i), 0.35f);
    }
    if (d > 9.0f) {
      EXPECT_LT(Scale(i), 0.045f) << "a far nub stays inside its resting bump";
    }
    swollen += Scale(i) >= 0.2f;
  }
  EXPECT_GE(swollen, 3);
  EXPECT_LE(swollen, 20) << "only the nubs round the finger bulge";
  // Drawn are the nubs big enough to show out of their bumps, the swollen ones among them.
  const auto* culler = world().FindObjectOfType<Game_58::NubCuller>();
  ASSERT_NE(culler, nullptr);
  ASSERT_EQ(culler->nubs.size(), ball_->_tranBalls.size());
  EXPECT_GT(culler->hiddenBelow, 0.01f);
  EXPECT_LT(culler->hiddenBelow, 0.2f);
  for (size_t i = 0; i < ball_->_tranBalls.size(); ++i) EXPECT_EQ(Drawn(i), Scale(i) >= culler->hiddenBelow) << i;
  EXPECT_GE(DrawnNubs(), size_t(swollen));
  // Sliding the finger moves the swelling and starts the squish.
  Vec3 q;
  const Vec2 px2 = OnBall({-60, -40}, &q);
  PointerMove(px2);
  EXPECT_TRUE(squish()->is_playing());
  EXPECT_FALSE(squish()->mute());
  for (size_t i = 0; i < ball_->_tranBalls.size(); ++i) {
    if (Distance(i, q) < 1.11f) {
      EXPECT_FLOAT_EQ(Scale(i), 0.35f);
    }
  }
  // Released: the squish pauses and every nub shrinks back within a short tween.
  PointerUp();
  EXPECT_FALSE(squish()->is_playing());
  for (size_t i = 0; i < ball_->_tranBalls.size(); ++i) EXPECT_LT(Scale(i), 0.35f);
  Advance(0.1f);
  for (size_t i = 0; i < ball_->_tranBalls.size(); ++i) ASSERT_NEAR(Scale(i), 0.01f, 1e-5f) << i;
  EXPECT_EQ(DrawnNubs(), 0u);
}

TEST_F(SquishyBallTest, TheSquishStartsWithEachPressOnTheBallAndFollowsTheSoundSwitch) {
  const Vec2 px = OnBall({0, 0});
  PointerDown(px);
  EXPECT_TRUE(squish()->is_playing()) << "the first hit of a press starts it";
  EXPECT_EQ(squish()->clip()->name, "squish_loop");
  PointerUp();
  EXPECT_FALSE(squish()->is_playing());
  PointerDown(px + Vec2(3, 0));  // the same spot again
  EXPECT_TRUE(squish()->is_playing());
  PointerUp();
  // A press that misses the ball changes nothing and stays silent.
  PointerDown(Vec2(20, 1200));
  EXPECT_FALSE(squish()->is_playing());
  for (size_t i = 0; i < ball_->_tranBalls.size(); ++i) ASSERT_NEAR(Scale(i), 0.01f, 1e-5f);
  PointerUp();
  settings().SetIsSoundOn(false);
  EXPECT_TRUE(squish()->mute());
  settings().SetIsSoundOn(true);
  EXPECT_FALSE(squish()->mute());
}

TEST_F(SquishyBallTest, ADragOnTheTurnPadTurnsTheToyAndTheBallIgnoresTouchesMeanwhile) {
  const engine::Quat before = ball_->fixgetTrans->rotation();
  const Vec2 pad = Pad();
  PointerDown(pad);
  EXPECT_TRUE(ball_->isRotate);
  EXPECT_EQ(ball_->fixgetTrans->rotation(), before) << "the press itself does not turn";
  // Dragging right: each step turns at most speedRotate about the world y axis, the front going right.
  const Vec3 front_before = ball_->fixgetTrans->InverseTransformDirection(Vec3(0, 0, -1));
  for (int i = 1; i <= 10; ++i) PointerMove(pad + Vec2(12.0f * i, 0));
  const engine::Quat after = ball_->fixgetTrans->rotation();
  const float turned = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(before, after)))));
  EXPECT_NEAR(turned, 10 * ball_->speedRotate, 0.5f);
  // The point that faced the camera has moved to the right (+x).
  EXPECT_GT(ball_->fixgetTrans->TransformDirection(front_before).x, 0.3f);
  // While turning, the ball does not react to the pointer.
  for (size_t i = 0; i < ball_->_tranBalls.size(); ++i) ASSERT_FLOAT_EQ(Scale(i), 0.01f);
  PointerUp();
  EXPECT_FALSE(ball_->isRotate) << "the release ends the turn";
  // Squeezing works again.
  PointerDown(OnBall({0, 0}));
  int swollen = 0;
  for (size_t i = 0; i < ball_->_tranBalls.size(); ++i) swollen += Scale(i) > 0.2f;
  EXPECT_GT(swollen, 0);
  PointerUp();
}

TEST_F(SquishyBallTest, TextureButtonsRetextureBallAndNubs) {
  Tap(engine::ScreenRectOf(engine::FindUiRect("Texture_Galaxy")).Center());
  EXPECT_EQ(ball_->materialBalls->main_texture->name, "ball_galaxy");
  EXPECT_EQ(ball_->materialSquezzyBalls->main_texture->name, "ball_galaxy");
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"speedRotate", "_rangeCheck", "_layerCheck", "mainCamera", "audioSource", "fixgetTrans",
                            "_tranBalls", "isRotate", "posStart", "materialSquezzyBalls", "materialBalls", "currentPos",
                            "_defaultScale"})
    EXPECT_NE(dump.find('"' + std::string(field) + '"'), std::string::npos) << field;
}

}  // namespace
