/*
 * Runs coroutine routines frame by frame and checks in which frame each kind of wait ends and what
 * stops a routine early. The components record progress in public fields, which the tests read
 * between frames. Deactivating or destroying the owning object ends its routines, as does stopping
 * one by its handle.
 */
#include "platform/routine/routine.hpp"

#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Routine;
using testing_support::EngineTest;

class Runner : public Component {
  PL_COMPONENT(Runner)
 public:
  std::vector<std::pair<int, uint64_t>> marks;  // step, frame
  bool flag = false;
  // Each mark is taken right after a wait ends, so the number of marks shows how far the routine
  // got and the stored frames show when.
  Routine Steps() {
    marks.push_back({0, engine::Time::FrameCount()});
    co_await engine::NextFrame();
    marks.push_back({1, engine::Time::FrameCount()});
    co_await engine::WaitForSeconds(0.5f);
    marks.push_back({2, engine::Time::FrameCount()});
    co_await engine::WaitUntil([this] { return flag; });
    marks.push_back({3, engine::Time::FrameCount()});
  }
  // Has no end of its own, so it must be stopped from outside. A count that no longer rises means
  // the routine is not being resumed.
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame();
    }
  }
  int ticks = 0;
};

class Pair : public Component {
  PL_COMPONENT(Pair)
 public:
  bool scaled = false, real = false;
  Routine A() {
    co_await engine::WaitForSeconds(0.2f);
    scaled = true;
  }
  Routine B() {
    co_await engine::WaitForSecondsRealtime(0.2f);
    real = true;
  }
};

using RoutineTest = EngineTest;

TEST_F(RoutineTest, WaitsResumeInTheFramesTheEngineDefines) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  Frame();  // frame 1
  r->StartRoutine(r->Steps());
  ASSERT_EQ(r->marks.size(), 1u);  // runs at once up to the first wait
  Frame();                         // frame 2: next-frame wait ends
  ASSERT_EQ(r->marks.size(), 2u);
  EXPECT_EQ(r->marks[1].second, 2u);
  // 0.5 s from time 2/60: first frame whose time reaches 32/60 is frame 32.
  Advance(29.0f / 60);
  EXPECT_EQ(r->marks.size(), 2u);
  // Frame 2 plus the 29 frames just run makes 31, one short of the deadline; this one is frame 32.
  Frame();
  ASSERT_EQ(r->marks.size(), 3u);
  EXPECT_EQ(r->marks[2].second, 32u);
  Advance(0.2f);
  EXPECT_EQ(r->marks.size(), 3u);
  r->flag = true;
  Frame();
  EXPECT_EQ(r->marks.size(), 4u);
}

TEST_F(RoutineTest, RoutinesStopWithDeactivationDestructionOrHandle) {
  GameObject* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  auto h = r->StartRoutine(r->Forever());
  Advance(0.1f);
  int before = r->ticks;
  EXPECT_TRUE(h.running());
  go->SetActive(false);
  EXPECT_FALSE(h.running());
  go->SetActive(true);
  Advance(0.1f);
  EXPECT_EQ(r->ticks, before);  // reactivation does not restart it

  auto h2 = r->StartRoutine(r->Forever());
  Advance(0.05f);
  r->StopRoutine(h2);
  int at_stop = r->ticks;
  Advance(0.05f);
  EXPECT_EQ(r->ticks, at_stop);

  auto h3 = r->StartRoutine(r->Forever());
  engine::Destroy(go);
  Frame();
  EXPECT_FALSE(h3.running());
  Advance(0.05f);  // must not resume a dead component
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  GameObject* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  go->SetActive(false);
  auto h = r->StartRoutine(r->Forever());
  EXPECT_FALSE(h);
  // A started routine runs at once up to its first wait, so zero ticks shows the body was never
  // entered.
  EXPECT_EQ(r->ticks, 0);
  EXPECT_TRUE(log_->Contains("inactive"));
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroRealtimeDoesNot) {
  auto* p = GameObject::Create("p")->AddComponent<Pair>();
  p->StartRoutine(p->A());
  p->StartRoutine(p->B());
  // Both 0.2 s waits are already pending when scaled time stops, so the 0.5 s that follow count
  // for the realtime wait alone.
  engine::Time::SetTimeScale(0);
  Advance(0.5f);
  EXPECT_FALSE(p->scaled);
  EXPECT_TRUE(p->real);
}

}  // namespace
