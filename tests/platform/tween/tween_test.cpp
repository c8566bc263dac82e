/*
 * Runs tweens on real transforms by stepping simulated frames of 1/60 s, then checks the pose, the
 * completion callback and the handle. Options are chained onto the call that creates the tween,
 * before any frame advances it. The easing curves are evaluated directly, without the fixture.
 */
#include "platform/tween/tween.hpp"

#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Vec3;
using testing_support::EngineTest;

using TweenTest = EngineTest;

// 0.25 s is 15 frames. After 6 of them t = 0.1 / 0.25 = 0.4 and the eased x is 0.4 * 1.6 = 0.64; 9
// more reach the end exactly.
TEST_F(TweenTest, CompletesInTheFrameItsDurationIsReachedWithDefaultEase) {
  GameObject* go = GameObject::Create("t");
  Frame();
  int completed_frame = -1;
  engine::tween::Move(go->transform(), {1, 0, 0}, 0.25f).OnComplete([&] {
    completed_frame = static_cast<int>(engine::Time::FrameCount());
  });
  int start = static_cast<int>(engine::Time::FrameCount());
  Advance(6.0f / 60);  // t = 0.4 of the tween
  float t = 0.4f;
  EXPECT_NEAR(go->transform()->position().x, t * (2 - t), 1e-4);  // out-quadratic
  Advance(9.0f / 60);
  EXPECT_EQ(completed_frame, start + 15);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 1.0f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsStopped) {
  GameObject* go = GameObject::Create("t");
  engine::Time::SetTimeScale(0);
  engine::tween::Scale(go->transform(), 2.0f, 0.5f).SetUnscaled();
  // The scaled tween is the control: with time stopped it must not leave 0.
  engine::tween::Move(go->transform(), {5, 0, 0}, 0.5f).SetEase(Ease::Linear);
  Advance(0.6f);
  EXPECT_FLOAT_EQ(go->transform()->local_scale().x, 2.0f);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 0.0f);
}

TEST_F(TweenTest, DelayReadsStartValueWhenItStarts) {
  GameObject* go = GameObject::Create("t");
  engine::tween::LocalMoveAxis(go->transform(), 1, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Advance(0.25f);
  go->transform()->SetLocalPosition({0, 4, 0});  // moved before the tween starts
  Advance(0.5f);                                 // 0.25 s into the tween
  // Expects 7. A start value read at creation (0) would give 5, well outside the tolerance.
  EXPECT_NEAR(go->transform()->local_position().y, 4 + (10 - 4) * 0.5f, 0.15f);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
  GameObject* go = GameObject::Create("t");
  go->transform()->SetEulerAngles({0, 350, 0});
  engine::tween::Rotate(go->transform(), {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  Advance(0.5f);
  float y = go->transform()->euler_angles().y;
  // Halfway along the 20 degree arc is 0, which may be reported as just under 360. Interpolating
  // the plain numbers would give 180.
  EXPECT_TRUE(y < 1.0f || y > 359.0f) << y;  // through 0, not through 180
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
  GameObject* go = GameObject::Create("t");
  bool completed = false;
  auto h = engine::tween::Move(go->transform(), {1, 1, 1}, 0.3f).OnComplete([&] { completed = true; });
  Frame();
  engine::Destroy(go);
  // Runs past the 0.3 s duration, so a surviving tween would have completed.
  Advance(0.5f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.IsActive());
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
  // Relies on Unset being the first enumerator and InOutFlash the last; a curve added after it is
  // not visited until this bound moves.
  for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutFlash); ++e) {
    EXPECT_NEAR(engine::EvaluateEase(static_cast<Ease>(e), 0, 3, 0), 0.0f, 1e-5) << e;
    EXPECT_NEAR(engine::EvaluateEase(static_cast<Ease>(e), 1, 3, 0), 1.0f, 1e-5) << e;
  }
}

}  // namespace
