// Broken glass on its real scene: one crack per quick tap, one per 0.35 s
// while held (at the finger), a 4 s fade, and recycled cracks that come back
// opaque; crash and buzz only as the settings allow.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_55/broken_glass_controller.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Game_55::BrokenGlassController;

// Taps or holds the pointer on the glass and inspects the sprites named "Crack" that appear. A
// crack is shown, fades out, is deactivated and goes into the controller's pool, from which a
// later one is taken. The tests tell these stages apart by counting active cracks with shown(),
// existing ones with made() and waiting ones with pooled().
class BrokenGlassTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(55);
    ctl_ = world().FindObjectOfType<BrokenGlassController>();
    ASSERT_NE(ctl_, nullptr);
  }
  // Without the "true" argument the search leaves out inactive objects, so pooled cracks are not
  // listed.
  std::vector<engine::SpriteRenderer*> shown() {
    std::vector<engine::SpriteRenderer*> out;
    for (auto* s : world().FindObjectsOfType<engine::SpriteRenderer>())
      if (s->game_object()->name() == "Crack") out.push_back(s);
    return out;
  }
  // Includes inactive objects, so this is the number of cracks ever created and still existing,
  // shown or pooled.
  int made() {
    int n = 0;
    for (auto* s : world().FindObjectsOfType<engine::SpriteRenderer>(true)) n += s->game_object()->name() == "Crack";
    return n;
  }
  size_t crashes() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "glass_crack";
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }
  engine::Vec3 World(engine::Vec2 px) { return engine::Camera::main()->ScreenToWorldPoint({px.x, px.y, 0}); }

  BrokenGlassController* ctl_ = nullptr;
};

TEST_F(BrokenGlassTest, QuickTapMakesOneCrackUnderTheFinger) {
  Tap({250, 700});
  ASSERT_EQ(shown().size(), 1u);
  const engine::Vec3 at = shown().front()->transform()->position();
  const engine::Vec3 want = World({250, 700});
  EXPECT_NEAR(at.x, want.x, 1e-3f);
  EXPECT_NEAR(at.y, want.y, 1e-3f);
  EXPECT_FLOAT_EQ(at.z, 0.0f);
  EXPECT_EQ(crashes(), 1u);
  EXPECT_EQ(buzzes(), 1u);
  // Long enough for two more cracks at 0.35 s apart if the hold had not ended.
  Advance(1.0f);
  EXPECT_EQ(shown().size(), 1u) << "released: no more cracks";
}

TEST_F(BrokenGlassTest, HoldingCracksAtMostEveryThirtyFiveHundredthsAtTheFinger) {
  std::vector<double> times;
  PointerDown({200, 400});
  for (int f = 0; f < 90; ++f) {  // 1.5 s held, the finger sliding right
    const size_t before = shown().size();
    PointerMove({200.0f + f * 3.0f, 400});
    if (shown().size() > before) times.push_back(f / 60.0);
  }
  PointerUp();
  // The press made the first crack before the loop began, so "times" is one short of the number
  // shown.
  ASSERT_EQ(times.size() + 1, shown().size());
  EXPECT_EQ(shown().size(), 5u) << "at 0, ~0.35, ~0.7, ~1.05 and ~1.4 s";
  for (size_t i = 1; i < times.size(); ++i) {
    // 0.35 s is 21 frames at 60 fps. The upper bound allows 2.5 frames more, as a crack can only
    // appear on a frame.
    EXPECT_GE(times[i] - times[i - 1], 0.35 - 1e-6);
    EXPECT_LT(times[i] - times[i - 1], 0.35 + 2.5 / 60);
  }
  // Each crack sits where the finger was when it appeared: they run from left to right.
  auto cracks = shown();
  // Relies on the search listing cracks in the order they appeared; none is recycled within these
  // 1.5 s because a fade takes 4 s.
  for (size_t i = 1; i < cracks.size(); ++i)
    EXPECT_GT(cracks[i]->transform()->position().x, cracks[i - 1]->transform()->position().x);
  EXPECT_EQ(crashes(), 5u);
}

TEST_F(BrokenGlassTest, CracksFadeOverFourSecondsAndComeBackOpaque) {
  Tap({300, 600});
  engine::SpriteRenderer* crack = shown().front();
  Advance(2.0f);
  EXPECT_GT(crack->color.a, 0.05f);
  // At half time the alpha is (1 - 0.5) squared = 0.25.
  EXPECT_LT(crack->color.a, 0.5f) << "out-quadratic fade: a quarter left at half time";
  Advance(2.05f);
  EXPECT_FALSE(crack->game_object()->active_self());
  EXPECT_EQ(ctl_->pooled(), 1u);
  EXPECT_FLOAT_EQ(crack->color.a, 1.0f);
  PointerDown({500, 900});
  EXPECT_TRUE(crack->game_object()->active_self()) << "the pooled crack is reused";
  // One frame of the 240 in a fade leaves (239/240) squared, about 0.99, so the bound tolerates a
  // frame having passed.
  EXPECT_GT(crack->color.a, 0.98f) << "its new fade starts from opaque";
  PointerUp();
  EXPECT_EQ(made(), 1);
  EXPECT_EQ(ctl_->pooled(), 0u);
}

TEST_F(BrokenGlassTest, LongHoldSettlesAtAboutTwelveCracks) {
  PointerDown({360, 640});
  // A fade lasts 4 / 0.35, about 11.4 intervals, so about twelve cracks are needed before the
  // oldest can be reused. Without reuse 12 s would make more than thirty.
  Advance(12.0f);
  PointerUp();
  EXPECT_LE(made(), 13);
  EXPECT_GE(made(), 11);
}

TEST_F(BrokenGlassTest, SilentAndStillWithSoundAndVibrationOff) {
  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  Tap({360, 640});
  EXPECT_EQ(shown().size(), 1u);
  EXPECT_EQ(crashes(), 0u);
  EXPECT_EQ(buzzes(), 0u);
}

}  // namespace
