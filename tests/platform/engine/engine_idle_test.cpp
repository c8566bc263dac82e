// When the engine says the world next needs a frame, and how skipped idle time reaches its clocks.
#include "platform/engine/engine.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/graphics/render_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "platform/tween/tween.hpp"
#include "support/engine_fixture.hpp"

#include <cmath>

namespace {

// Checks how long the engine says it can go without a frame: infinity when nothing is pending, the
// time left to the earliest timed wait, or 0 while something has to be looked at every frame. Each
// test puts work into the world, runs frames through the fixture and reads the answer again with
// Needed(). Waiter supplies the coroutine waits, and its woke flag shows that a routine got past
// its wait.
class Waiter : public engine::Component {
  PL_COMPONENT(Waiter)
 public:
  bool flag = false;
  bool woke = false;
  engine::Routine Seconds(float s) {
    co_await engine::WaitForSeconds(s);
    woke = true;
  }
  engine::Routine RealSeconds(float s) {
    co_await engine::WaitForSecondsRealtime(s);
    woke = true;
  }
  engine::Routine Until() {
    co_await engine::WaitUntil([this] { return flag; });
    woke = true;
  }
};

class EngineIdleTest : public testing_support::EngineTest {
 protected:
  double Needed() const { return engine_->SecondsUntilNeeded(); }
  Waiter* MakeWaiter() { return engine::GameObject::Create("Waiter")->AddComponent<Waiter>(); }
};

TEST_F(EngineIdleTest, AnEmptyWorldNeedsNoFrameUntilInput) {
  Frame();
  EXPECT_TRUE(std::isinf(Needed()));
}

TEST_F(EngineIdleTest, TimedWaitsGiveTheirTimeAndSkippedIdleTimeBringsThemDue) {
  Frame();
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->Seconds(2.0f));
  w->Invoke("Nothing", 1.25f);
  Frame();
  // The Frame() above used 1/60 s of both waits, leaving about 1.233 s for the invoke and 1.983 s
  // for the routine; the smaller one counts.
  EXPECT_NEAR(Needed(), 1.25 - 1.0 / 60, 1e-3) << "the invoke is due first";
  w->CancelInvoke("");
  EXPECT_NEAR(Needed(), 2.0 - 1.0 / 60, 1e-3);
  engine::Time::SetTimeScale(0.5f);
  // At half speed the remaining 1.983 scaled seconds take about 3.967 real ones.
  EXPECT_NEAR(Needed(), 2 * (2.0 - 1.0 / 60), 1e-3) << "scaled waits run slower in real time";
  engine::Time::SetTimeScale(1.0f);
  engine_->SkipIdleTime(Needed());
  Frame();
  EXPECT_TRUE(w->woke) << "after the idle time the routine is due";
  EXPECT_TRUE(std::isinf(Needed()));

  Waiter* real = MakeWaiter();
  // Scaled time stands still at 0, so a finite answer must come from the real-time wait.
  engine::Time::SetTimeScale(0.0f);
  real->StartRoutine(real->RealSeconds(0.5f));
  EXPECT_NEAR(Needed(), 0.5, 1e-3) << "real-time waits ignore the time scale";
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(EngineIdleTest, WhatMovesNeedsEveryFrame) {
  Frame();
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->Until());
  EXPECT_EQ(Needed(), 0) << "a condition is looked at every frame";
  w->flag = true;
  Frame();
  EXPECT_TRUE(std::isinf(Needed()));

  // Both lambdas hold a copy of the pointer, so the float lives as long as the tween needs it.
  auto value = std::make_shared<float>(0.0f);
  engine::tween::Float(nullptr, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.1f);
  EXPECT_EQ(Needed(), 0) << "a tween";
  Advance(0.2f);
  EXPECT_TRUE(std::isinf(Needed()));

  engine_->AddSystem<engine::RenderSystem>(nullptr);
  auto* ps = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
  ps->Emit(5);
  Frame();
  EXPECT_EQ(Needed(), 0) << "live particles";
  ps->Stop(true);
  Frame();
  EXPECT_TRUE(std::isinf(Needed()));

  auto* box = engine::GameObject::Create("Box");
  box->AddComponent<engine::BoxCollider>();
  auto* rb = box->AddComponent<engine::Rigidbody>();
  Advance(0.1f);
  EXPECT_EQ(Needed(), 0) << "a falling body";
  rb->Sleep();
  EXPECT_TRUE(std::isinf(Needed())) << "asleep";
}

}  // namespace
