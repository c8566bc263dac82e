// Light-bulb smash on its real scene: launches once a second from either
// side, taps that smash, count and burst once, expiry after 4 s, and the two
// pools reusing their oldest entries.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_34/light_bulb.hpp"
#include "toys/Game_34/light_bulb_controller.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Game_34::LightBulb;
using Game_34::LightBulbController;

class LightBulbTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(34);
    ctl_ = LightBulbController::Instance();
    ASSERT_NE(ctl_, nullptr);
  }

  std::vector<LightBulb*> flying() { return world().FindObjectsOfType<LightBulb>(); }
  int all_bulbs() { return static_cast<int>(world().FindObjectsOfType<LightBulb>(true).size()); }
  int bursts_made() {
    int n = 0;
    for (auto* ps : world().FindObjectsOfType<engine::ParticleSystem>(true)) n += ps->game_object()->name() == "ShatterBurst";
    return n;
  }
  size_t sounds() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "bulb_smash";
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }
  // The highest flying bulb, which is well inside the view.
  LightBulb* highest() {
    LightBulb* best = nullptr;
    for (LightBulb* b : flying())
      if (!best || b->transform()->position().y > best->transform()->position().y) best = b;
    return best;
  }
  engine::Vec2 ScreenOf(LightBulb* b) {
    engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(b->transform()->position() + engine::Vec3(0, 0.3f, 0));
    return {p.x, p.y};
  }
  // Taps the highest bulb; returns it.
  LightBulb* SmashOne() {
    LightBulb* b = highest();
    EXPECT_NE(b, nullptr);
    if (b) Tap(ScreenOf(b));
    return b;
  }

  LightBulbController* ctl_ = nullptr;
};

TEST_F(LightBulbTest, ABulbEverySecondFromARandomSide) {
  const engine::Vec3 left = world().Find("LeftSpawn")->transform()->position();
  const engine::Vec3 right = world().Find("RightSpawn")->transform()->position();
  Advance(0.95f);
  EXPECT_TRUE(flying().empty()) << "the first bulb comes 1 s after opening";
  std::set<int> sides;
  for (int second = 1; second <= 8; ++second) {
    Advance(0.1f);  // just past the launch
    int fresh = 0;
    // A fresh bulb is next to its launcher and still rising fast (falling ones may pass by too).
    for (LightBulb* b : flying()) {
      const engine::Vec3 p = b->transform()->position();
      if (b->body()->velocity().y < 8.0f) continue;
      if (glm::length(p - left) < 1.5f) { ++fresh; sides.insert(0); }
      if (glm::length(p - right) < 1.5f) { ++fresh; sides.insert(1); }
    }
    EXPECT_EQ(fresh, 1) << "second " << second;
    Advance(0.9f);
  }
  EXPECT_EQ(sides.size(), 2u) << "both launchers are used";
  EXPECT_LE(flying().size(), 4u) << "bulbs live 4 s, one launched a second";
}

TEST_F(LightBulbTest, TapSmashesCountsOnceWithBurstSoundAndBuzz) {
  Advance(1.6f);
  LightBulb* b = SmashOne();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->game_object()->active_self());
  EXPECT_EQ(ctl_->smashed(), 1);
  EXPECT_EQ(ctl_->pooled_bulbs(), 1u);
  EXPECT_EQ(world().Find("numberText")->GetComponent<engine::Text>()->text(), "1");
  EXPECT_EQ(sounds(), 1u);
  EXPECT_EQ(buzzes(), 1u);
  engine::GameObject* burst = world().Find("ShatterBurst");
  ASSERT_NE(burst, nullptr);
  EXPECT_LT(glm::length(burst->transform()->position() - b->transform()->position()), 1.2f) << "where it was hit";
  Advance(0.1f);
  EXPECT_GT(burst->GetComponent<engine::ParticleSystem>()->particle_count(), 20);

  // The same spot again: nothing is there any more.
  Tap(ScreenOf(b));
  EXPECT_EQ(ctl_->smashed(), 1);
  EXPECT_EQ(sounds(), 1u);
  // Its expiry was stopped: it is not pooled a second time when its 4 s are up.
  // A double entry would make the pool longer than the number of idle bulbs.
  Advance(4.0f);
  EXPECT_EQ(ctl_->pooled_bulbs(), static_cast<size_t>(all_bulbs()) - flying().size());
}

TEST_F(LightBulbTest, UntappedBulbGoesFourSecondsAfterLaunchAndIsReused) {
  Advance(1.05f);
  ASSERT_EQ(flying().size(), 1u);
  LightBulb* first = flying().front();
  Advance(3.85f);  // 3.9 s after launch
  EXPECT_TRUE(first->game_object()->active_self());
  Advance(0.15f);  // 4.05 s
  EXPECT_FALSE(first->game_object()->active_self());
  EXPECT_EQ(ctl_->pooled_bulbs(), 1u);
  // The launch due at the same moment came first and found the pool still empty.
  EXPECT_EQ(all_bulbs(), 5);
  // The next launch takes the pooled bulb: no fifth copy, a fresh flight with zero velocity plus the push.
  Advance(1.0f);
  EXPECT_TRUE(first->game_object()->active_self());
  EXPECT_EQ(all_bulbs(), 5);
  EXPECT_GT(first->body()->velocity().y, 8.0f);
  // In a long run the pool keeps the count at what 4 s of launches need.
  Advance(10.0f);
  EXPECT_LE(all_bulbs(), 5);
}

TEST_F(LightBulbTest, BurstsComeBackToThePoolAfterThreeSecondsAndAreReused) {
  Advance(1.6f);
  SmashOne();
  Advance(0.4f);
  SmashOne();
  EXPECT_EQ(bursts_made(), 2) << "a second burst while the first still plays";
  EXPECT_EQ(ctl_->pooled_bursts(), 0u);
  Advance(3.0f);
  EXPECT_EQ(ctl_->pooled_bursts(), 2u);
  EXPECT_EQ(world().Find("ShatterBurst"), nullptr) << "pooled bursts are inactive";
  SmashOne();
  EXPECT_EQ(bursts_made(), 2) << "the oldest pooled burst is reused";
  EXPECT_EQ(ctl_->pooled_bursts(), 1u);
  EXPECT_EQ(ctl_->smashed(), 3);
}

TEST_F(LightBulbTest, SilentAndStillWithSoundAndVibrationOff) {
  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  Advance(1.6f);
  SmashOne();
  EXPECT_EQ(ctl_->smashed(), 1);
  EXPECT_NE(world().Find("ShatterBurst"), nullptr);
  EXPECT_EQ(sounds(), 0u);
  EXPECT_EQ(buzzes(), 0u);
}

}  // namespace
