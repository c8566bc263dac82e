// Aquarium on its real scene: frames at 60 fps, taps where fish are drawn,
// then spawns, swim directions, taps, sounds, buzzes, the exits and the
// pool asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_59/aquarium_controller.hpp"
#include "toys/Game_59/fish.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;
using Game_59::AquariumController;
using Game_59::Fish;

class AquariumTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(59);
    controller_ = AquariumController::Instance();
    ASSERT_NE(controller_, nullptr);
  }
  std::vector<Fish*> Swimming() { return world().FindObjectsOfType<Fish>(); }
  size_t Splashes() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.source == "Aquarium" && p.clip.rfind("fish_splash_", 0) == 0;
    return n;
  }
  size_t Buzzes() { return engine::device::RecordedVibrations().size(); }
  Vec2 ScreenOf(Fish* f) {
    const Vec3 p = engine::Camera::main()->WorldToScreenPoint(f->transform()->position());
    return {p.x, p.y};
  }
  // An untapped fish drawn well inside the screen, waiting up to 8 s for one to swim in.
  Fish* OnScreen() {
    for (int wait = 0; wait < 32; ++wait) {
      for (Fish* f : Swimming()) {
        const Vec2 p = ScreenOf(f);
        if (!f->clicked() && p.x > 120 && p.x < 600) return f;
      }
      Advance(0.25f);
    }
    return nullptr;
  }

  AquariumController* controller_ = nullptr;
};

TEST_F(AquariumTest, AFishEntersEverySecondFacingAcrossTheTank) {
  EXPECT_EQ(Swimming().size(), 1u) << "the first fish comes at once";
  Advance(1.02f);
  EXPECT_EQ(Swimming().size(), 2u);
  Advance(1.0f);
  ASSERT_EQ(Swimming().size(), 3u);
  for (Fish* f : Swimming()) {
    const Vec3 p = f->transform()->position();
    EXPECT_GE(p.y, -2.5f);
    EXPECT_LE(p.y, 2.5f);
    EXPECT_GE(f->speed(), 0.01f);
    EXPECT_LE(f->speed(), 0.02f);
    // A fish facing yaw 180 swims right, one facing yaw 0 left, by its speed per frame.
    const Vec3 before = p;
    f->OnMove();
    const float dx = f->transform()->position().x - before.x;
    const float yaw = f->transform()->euler_angles().y;
    EXPECT_NEAR(std::abs(dx), f->speed(), 1e-5f);
    EXPECT_EQ(dx > 0, std::abs(yaw - 180) < 1) << "yaw " << yaw;
  }
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"_rangeCheck", "_layerCheck", "posRight", "fishPrefabs", "poollingFish", "_speed", "tran",
                            "_direction", "isClick"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(AquariumTest, SpawnSideDecidesTheHeading) {
  for (float x : {-3.3f, 3.3f}) {
    Fish* f = Swimming().front();
    f->OnSetup(x);
    EXPECT_NEAR(f->transform()->euler_angles().y, x < 0 ? 180.0f : 0.0f, 1e-3f);
  }
}

TEST_F(AquariumTest, TappedFishTurnsAndDartsThreeTimesFasterOnce) {
  Fish* fish = OnScreen();
  ASSERT_NE(fish, nullptr);
  const float speed = fish->speed();
  const float yaw = fish->transform()->euler_angles().y;
  Tap(ScreenOf(fish));
  EXPECT_TRUE(fish->clicked());
  EXPECT_FLOAT_EQ(fish->speed(), speed * 3);
  EXPECT_NEAR(std::abs(fish->transform()->euler_angles().y - yaw), 180.0f, 1e-3f);
  EXPECT_EQ(Splashes(), 1u);
  EXPECT_EQ(Buzzes(), 1u);
  // Again: the fish keeps its course, but the splash and buzz come every time.
  Tap(ScreenOf(fish));
  EXPECT_FLOAT_EQ(fish->speed(), speed * 3);
  EXPECT_EQ(Splashes(), 2u);
  EXPECT_EQ(Buzzes(), 2u);
  // With sound and vibration off a tap still turns a fish, silently.
  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  Fish* other = OnScreen();
  ASSERT_NE(other, nullptr);
  Tap(ScreenOf(other));
  EXPECT_TRUE(other->clicked());
  EXPECT_EQ(Splashes(), 2u);
  EXPECT_EQ(Buzzes(), 2u);
}

TEST_F(AquariumTest, FishLeavingThroughAHoleReturnToThePoolAndAreReusedFirstInFirstOut) {
  Fish* first = Swimming().front();
  first->OnInteractive();  // turned back towards the hole beside it, three times faster
  int frames = 0;
  while (first->game_object()->active_self() && frames++ < 400) Frame();
  ASSERT_FALSE(first->game_object()->active_self());
  ASSERT_EQ(controller_->pool().size(), 1u);
  EXPECT_EQ(controller_->pool().front().get(), first->game_object());
  controller_->AddPooling(first->game_object());
  EXPECT_EQ(controller_->pool().size(), 1u) << "never pooled twice";
  engine::GameObject* next = controller_->pool().front().get();
  const size_t pooled = controller_->pool().size();
  controller_->SpawnFish();
  EXPECT_TRUE(next->active_self());
  EXPECT_EQ(controller_->pool().size(), pooled - 1);
  Fish* reused = next->GetComponent<Fish>();
  EXPECT_FALSE(reused->clicked());
  EXPECT_GE(reused->speed(), 0.01f);
  EXPECT_LE(reused->speed(), 0.02f);
  // A long visit makes no new fish once the pool has filled.
  Advance(12.0f);
  const size_t made = world().object_count();
  Advance(12.0f);
  EXPECT_LE(world().object_count(), made + 2 * 14) << "at most a couple more fish (14 objects each)";
}

}  // namespace
