// Balloon pop on its real scene: a held finger pops a balloon once, a sweep
// pops every balloon it passes (also a fast one), the board refills with the
// last pop, and bursts return to their pool after 2 s and are reused.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_56/balloon_controller.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Game_56::BalloonController;

// Pops balloons by tapping, holding or sweeping over objects named Balloon_row_column, and checks
// the board, the popped count, sounds and vibrations. A popped balloon is hidden rather than
// destroyed, and the pop that empties the board shows them all again with newly drawn pictures and
// sets the count back to zero. Burst effects have their own cycle: they are active for 2 s, then
// idle and hidden until another pop takes one.
class BalloonPopTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(56);
    ctl_ = BalloonController::Instance();
    ASSERT_NE(ctl_, nullptr);
  }
  // False both for a hidden balloon and for a name that is not found; the lookup skips inactive
  // objects, as the idle bursts below show.
  bool shown(const std::string& name) {
    engine::GameObject* go = world().Find(name);
    return go && go->active_in_hierarchy();
  }
  int board() {
    int n = 0;
    for (const auto& r : ctl_->spriteRenderers) n += r->game_object()->active_self();
    return n;
  }
  size_t pops() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "balloon_pop";
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }
  // The "true" argument includes hidden bursts, so reusing an idle one leaves this number
  // unchanged.
  int bursts_made() {
    int n = 0;
    for (auto* ps : world().FindObjectsOfType<engine::ParticleSystem>(true)) n += ps->game_object()->name() == "BalloonBurst";
    return n;
  }
  // Pops every balloon of the board with single taps, in order.
  void PopAll() {
    // Goes forward through the list once. The last pop refills the board behind the loop, so the
    // refilled balloons are not popped again.
    for (const auto& r : ctl_->spriteRenderers) {
      engine::GameObject* go = r->game_object();
      if (!go->active_self()) continue;
      Tap(ScreenPointOf(go->name()));
    }
  }

  BalloonController* ctl_ = nullptr;
};

TEST_F(BalloonPopTest, BoardOfBalloonsWithPictures) {
  // The numbers in the later tests build on this size: 24 - 8 = 16 after two swept rows, and 24
  // pops to empty the board.
  EXPECT_EQ(board(), 24);
  for (const auto& r : ctl_->spriteRenderers) {
    ASSERT_NE(r->sprite, nullptr);
    bool known = false;
    for (const auto& t : ctl_->spritesBalloon) known |= t == r->sprite;
    EXPECT_TRUE(known);
  }
  const std::string dump = world().DumpScenes().dump();
  for (const char* f : {"spritesBalloon", "spriteRenderers", "balloonPop", "_particles", "_layerCheck"})
    EXPECT_NE(dump.find(f), std::string::npos) << f;
}

TEST_F(BalloonPopTest, HeldFingerPopsTheBalloonUnderItOnce) {
  PointerDown(ScreenPointOf("Balloon_2_1"));
  EXPECT_FALSE(shown("Balloon_2_1"));
  // The finger stays on the emptied spot for about 30 frames without adding a pop, sound or
  // vibration.
  Advance(0.5f);
  PointerUp();
  EXPECT_EQ(ctl_->popped(), 1u);
  EXPECT_EQ(pops(), 1u);
  EXPECT_EQ(buzzes(), 1u);
  ASSERT_NE(world().Find("BalloonBurst"), nullptr);
  EXPECT_GT(world().Find("BalloonBurst")->GetComponent<engine::ParticleSystem>()->particle_count(), 0);
}

TEST_F(BalloonPopTest, SweepPopsEveryBalloonItPasses) {
  // Across the third row, slowly and then fast (two frames for the whole fourth row).
  const engine::Vec2 a = ScreenPointOf("Balloon_2_0"), b = ScreenPointOf("Balloon_2_3");
  // The sweep starts 40 pixels before the first balloon's centre and ends 40 pixels past the last
  // one's.
  PointerDown(a + engine::Vec2(-40, 0));
  Drag(a + engine::Vec2(-40, 0), b + engine::Vec2(40, 0), 30);
  PointerUp();
  const engine::Vec2 c = ScreenPointOf("Balloon_3_0"), d = ScreenPointOf("Balloon_3_3");
  PointerDown(c + engine::Vec2(-40, 0));
  // With two steps for four balloons the finger cannot stop on each of them, so this passes only
  // if the path between two pointer positions is checked too.
  Drag(c + engine::Vec2(-40, 0), d + engine::Vec2(40, 0), 2);
  PointerUp();
  for (int col = 0; col < 4; ++col) {
    EXPECT_FALSE(shown("Balloon_2_" + std::to_string(col))) << col;
    EXPECT_FALSE(shown("Balloon_3_" + std::to_string(col))) << col;
  }
  EXPECT_EQ(ctl_->popped(), 8u);
  EXPECT_EQ(pops(), 8u);
  EXPECT_EQ(board(), 16);
}

TEST_F(BalloonPopTest, LastPopRefillsTheWholeBoardAtOnce) {
  std::vector<engine::TexturePtr> before;
  // Keeps the old pictures in board order for the comparison after the refill.
  for (const auto& r : ctl_->spriteRenderers) before.push_back(r->sprite);
  PopAll();
  EXPECT_EQ(board(), 24) << "refilled in the frame of the last pop";
  EXPECT_EQ(ctl_->popped(), 0u);
  EXPECT_EQ(pops(), 24u);
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) changed += ctl_->spriteRenderers[i]->sprite != before[i];
  // With nine pictures a new draw can repeat the old one, about 1 time in 9. Around 21 of 24 would
  // be expected to change, so more than 6 leaves a wide margin.
  EXPECT_GT(changed, 6) << "new random pictures (nine to draw from)";
}

TEST_F(BalloonPopTest, BurstsComeBackAfterTwoSecondsAndAreReused) {
  Tap(ScreenPointOf("Balloon_0_0"));
  Tap(ScreenPointOf("Balloon_0_1"));
  EXPECT_EQ(bursts_made(), 2);
  // Both bursts are still running 1.9 s after the second tap; at 2.1 s both have become idle.
  Advance(1.9f);
  EXPECT_EQ(ctl_->idle_effects(), 0u);
  Advance(0.2f);
  EXPECT_EQ(ctl_->idle_effects(), 2u);
  EXPECT_EQ(world().Find("BalloonBurst"), nullptr) << "idle bursts are hidden";
  Tap(ScreenPointOf("Balloon_0_2"));
  EXPECT_EQ(bursts_made(), 2) << "the oldest idle burst is reused";
  // One of the two idle bursts was taken for the third pop, leaving 2 - 1 = 1. It is active again,
  // so the lookup by name finds it.
  EXPECT_EQ(ctl_->idle_effects(), 1u);
  ASSERT_NE(world().Find("BalloonBurst"), nullptr);
  EXPECT_GT(world().Find("BalloonBurst")->GetComponent<engine::ParticleSystem>()->particle_count(), 0);
}

TEST_F(BalloonPopTest, SilentAndStillWithSoundAndVibrationOff) {
  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  Tap(ScreenPointOf("Balloon_1_1"));
  // The balloon must still vanish; the settings silence the pop but do not stop it.
  EXPECT_FALSE(shown("Balloon_1_1"));
  EXPECT_EQ(pops(), 0u);
  EXPECT_EQ(buzzes(), 0u);
}

}  // namespace
