// Pea pod on its real scene: a held, moved and lifted pointer over the pods,
// frames at 60 fps, then squeeze values, shapes, the pea's pose, pops and
// the spring-back asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_71/bean_pea_script.hpp"
#include "toys/Game_71/pea_script.hpp"
#include "toys/pop_effect/press_pop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;
using Game_71::BeanPeaScript;
using Game_71::PeaScript;

// Drives the pods mostly through the pointer: a press puts the pod under it in the controller's
// now_click list, and the entry at the same index in now_time_click grows with holding and sets
// how far that pod squeezes. The tests read the result from the pod's vertices, its pea's position
// and its flags, and one test calls the pod's OnEnter and OnReset directly. Pops and buzzes are
// counted from recorded sounds and vibrations, so each expected number is a running total for the
// test, not the change since the last check.
class PeaPodTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(71);
    controller_ = BeanPeaScript::Instance();
    ASSERT_NE(controller_, nullptr);
    // At speed 1 the squeeze value equals the seconds held, so 0.5 s gives 0.5 and the 0.9 pop
    // point falls at 0.9 s. The timings below depend on this.
    controller_->speedChange = 1.0f;
  }

  PeaScript* pod(int i) { return world().Find("Pod_" + std::to_string(i))->GetComponent<PeaScript>(); }
  Vec2 at(int i) { return ScreenPointOf("Pod_" + std::to_string(i)); }
  size_t pops() {
    size_t n = 0;
    // rfind from position 0 is a starts-with test, so any clip with this prefix counts as a pop.
    for (const auto& p : audio().plays()) n += p.clip.rfind("pea_pop_", 0) == 0;
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }
  Vec3 pea(int i) { return pod(i)->_currentPea->local_position(); }
  // Largest distance between matching vertices of two shapes.
  static float Gap(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    // Shapes of different size count as far apart, which fails the closeness checks and keeps the
    // loop from indexing past the end of b.
    if (a.size() != b.size()) return 1e9f;
    float g = 0;
    for (size_t i = 0; i < a.size(); ++i) g = std::max(g, glm::length(a[i] - b[i]));
    return g;
  }
  // Reads the mesh's own positions, so it holds only once the rest shape has been written back
  // there.
  bool AtRest(int i) { return Gap(pod(i)->mesh_data()->positions, pod(i)->original_vertices()) < 1e-5f; }

  BeanPeaScript* controller_ = nullptr;
};

TEST_F(PeaPodTest, HeldStillThePodSqueezesPopsOnceAt09AndSpringsBackIn015s) {
  PeaScript* p = pod(1);
  ASSERT_EQ(p->original_vertices().size(), p->target_vertices().size());
  PointerDown(at(1));
  ASSERT_EQ(controller_->now_click().size(), 1u);
  Advance(0.5f);
  EXPECT_NEAR(controller_->now_time_click()[0], 0.5f, 1e-3f);
  EXPECT_TRUE(p->is_change());
  EXPECT_FALSE(AtRest(1)) << "the pod squeezes while held";
  // The pea moves linearly between its two poses: a value of 0.5 puts it halfway.
  const Vec3 half = p->_defaultPos + (p->_targetPos - p->_defaultPos) * controller_->now_time_click()[0];
  EXPECT_NEAR(glm::length(pea(1) - half), 0.0f, 1e-4f) << "the pea slides out with the squeeze";
  EXPECT_EQ(pops(), 0u);
  Advance(0.38f);  // 0.88 s: not yet
  EXPECT_EQ(pops(), 0u);
  Advance(0.05f);  // past 0.9 s
  EXPECT_EQ(pops(), 1u);
  EXPECT_EQ(buzzes(), 1u);
  EXPECT_TRUE(p->is_done());
  Advance(1.0f);  // holding on changes nothing more
  EXPECT_EQ(pops(), 1u);
  EXPECT_LT(Gap(p->displaced_vertices(), p->target_vertices()), 1e-5f) << "the shape stops at full squeeze";
  EXPECT_NEAR(glm::length(pea(1) - p->_targetPos), 0.0f, 1e-4f);

  const engine::TexturePtr look = p->maTarget->main_texture;
  int changed = 0;
  // Each round releases a popped pod, checks the spring-back on both sides of 0.15 s (0.1 s, then
  // 0.17 s), and presses for 0.95 s so that the next round again starts from a popped pod.
  for (int round = 0; round < 6 && !changed; ++round) {  // the new look is random; some draw differs
    PointerUp();
    EXPECT_TRUE(controller_->now_click().empty());
    EXPECT_NEAR(glm::length(pea(1) - p->_defaultPos), 0.0f, 1e-4f) << "the pea is home after the first update";
    Advance(0.1f);
    EXPECT_TRUE(p->is_change()) << "still springing back";
    Advance(0.07f);
    EXPECT_FALSE(p->is_change());
    EXPECT_FALSE(p->is_done());
    EXPECT_TRUE(AtRest(1));
    changed += p->maTarget->main_texture != look;
    PointerDown(at(1));
    Advance(0.95f);
  }
  EXPECT_GT(changed, 0) << "the pea takes a new look after a release";
}

TEST_F(PeaPodTest, PressValuesPopOnlyOnceAndActAsOneAboveOne) {
  PeaScript* p = pod(2);
  struct Step {
    float value;
    size_t pops;
  };
  const Step steps[] = {{0.5f, 0}, {0.8f, 0}, {0.95f, 1}, {1.2f, 1}};
  for (const Step& s : steps) {
    p->OnEnter(s.value);
    EXPECT_EQ(pops(), s.pops) << s.value;
  }
  EXPECT_LT(Gap(p->displaced_vertices(), p->target_vertices()), 1e-5f);
  // A new press during the spring-back finishes it at once and may pop again.
  p->OnReset();
  // One frame is about 0.017 s of the 0.15 s spring-back, so the next press arrives while the pod
  // is still moving.
  Frame();
  p->OnEnter(0.92f);
  EXPECT_EQ(pops(), 2u);
  EXPECT_TRUE(p->is_change());
  // Twice the spring-back time: a leftover one would have ended by now and cleared is_change.
  Advance(0.3f);
  EXPECT_TRUE(p->is_change()) << "the old spring-back no longer ends the new press";
}

TEST_F(PeaPodTest, MovingPausesTheSqueezeAndSlidingToAnotherPodSwapsThem) {
  PointerDown(at(0));
  Advance(0.3f);
  const float before = controller_->now_time_click()[0];
  PointerMove(at(0) + Vec2(12, 0));  // 10 pixels or more: re-aim, no growth this frame
  EXPECT_FLOAT_EQ(controller_->now_time_click()[0], before);
  // The distance is measured from the re-aimed point, not from the press: 16 - 12 = 4 pixels.
  PointerMove(at(0) + Vec2(16, 0));  // within 10 pixels of the new position: growing again
  EXPECT_GT(controller_->now_time_click()[0], before);

  // Off the pods: held, no longer growing.
  PointerMove({700, 20});
  const float held = controller_->now_time_click()[0];
  Advance(0.2f);
  PointerMove({690, 20});
  EXPECT_EQ(controller_->now_click().size(), 1u);
  EXPECT_GT(controller_->now_time_click()[0], held) << "still within 10 pixels: it grows again";
  EXPECT_FALSE(AtRest(0));

  // Onto another pod: the first springs back at once, the second starts from 0.
  PointerMove(at(3));
  // The new pod replaces the old entry instead of joining it, so index 0 now refers to pod 3.
  ASSERT_EQ(controller_->now_click().size(), 1u);
  EXPECT_EQ(controller_->now_click()[0].get(), pod(3));
  EXPECT_FLOAT_EQ(controller_->now_time_click()[0], 0.0f);
  // Long enough for pod 0 to finish its 0.15 s return, yet it brings pod 3 only to about 0.2, well
  // short of a pop.
  Advance(0.2f);
  EXPECT_TRUE(AtRest(0));
  EXPECT_FALSE(AtRest(3));
  PointerUp();
  Advance(0.2f);
  EXPECT_TRUE(AtRest(3));
  EXPECT_EQ(pops(), 0u);
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"_nowClick", "nowTimeClick", "_posMouse", "speedChange", "isDone", "_targetPos",
                            "textureChange", "targetVertices"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(PeaPodTest, SoundOffThePopIsSilentButBuzzes) {
  settings().SetIsSoundOn(false);
  EXPECT_TRUE(controller_->_audioSource->mute());
  PointerDown(at(2));
  // Holds past 0.9 s so the pop point is reached; the single buzz shows that it was.
  Advance(1.0f);
  PointerUp();
  EXPECT_TRUE(pops() == 0u);
  EXPECT_EQ(buzzes(), 1u);
}

}  // namespace
