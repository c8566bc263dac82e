// Pencil sharpener on its real scene: the finger circles the pencil through
// the interface's drag events at 60 fps; the turn, the sharpening of the
// left half, the used-up count and the fresh pencil are asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_48/got_but_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;
using engine::Vec3;
using Game_48::GotButController;

constexpr float kPi = 3.14159265358979f;

class PencilSharpenerTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();  // the controller takes the interface's pointer events
    LoadToy(48);
    sharpener_ = GotButController::Instance();
    ASSERT_NE(sharpener_, nullptr);
  }
  engine::Transform* holder() { return sharpener_->pencilTr->parent(); }
  float scale() { return sharpener_->pencilScale->local_scale().y; }
  float yaw() { return holder()->local_euler_angles().y; }
  Vec2 center() { return ScreenPointOf("Pencil"); }
  // Presses `radius` pixels from the pencil at `from` degrees clockwise from straight above and
  // sweeps `degrees` (clockwise for positive) in `steps` frames, then lifts the finger.
  void Sweep(float from, float degrees, int steps, float radius = 180) {
    const Vec2 c = center();
    auto at = [&](float deg) { return c + radius * Vec2(std::sin(deg * kPi / 180), std::cos(deg * kPi / 180)); };
    PointerDown(at(from));
    for (int i = 1; i <= steps; ++i) PointerMove(at(from + degrees * static_cast<float>(i) / steps));
    PointerUp();
  }
  int done_sounds() {
    int n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "pencil_done";
    return n;
  }

  GotButController* sharpener_ = nullptr;
};

TEST_F(PencilSharpenerTest, CirclingTurnsThePencilWithTheFingerAndOnlyTheLeftHalfSharpens) {
  const float rest = holder()->position().y;
  EXPECT_NEAR(rest, GotButController::kRestY, 1e-4f);
  const Vec3 top = sharpener_->pencilScale->TransformPoint(Vec3(0, 6, 0));

  // Down the right half, clockwise: turns, no shavings, no shortening.
  Sweep(10, 160, 20);
  EXPECT_NEAR(sharpener_->wheelAngle, 160.0f, 0.01f);
  EXPECT_NEAR(yaw(), 200.0f, 0.01f) << "-160 about y";
  EXPECT_EQ(scale(), 1.0f);
  EXPECT_FALSE(sharpener_->par->is_playing());
  // Back up the right half, anticlockwise: turns back.
  Sweep(170, -100, 12);
  EXPECT_NEAR(sharpener_->wheelAngle, 60.0f, 0.01f);

  // Down the left half (clockwise there is upwards): sharpens on every drag event.
  Sweep(190, 160, 20);
  EXPECT_NEAR(sharpener_->wheelAngle, 220.0f, 0.01f);
  EXPECT_TRUE(sharpener_->par->is_playing()) << "shavings fly";
  EXPECT_LT(scale(), 1.0f - 15.0f / 60.0f);
  EXPECT_GT(scale(), 1.0f - 22.0f / 60.0f);
  EXPECT_GT(holder()->position().y, rest);
  const Vec3 top_now = sharpener_->pencilScale->TransformPoint(Vec3(0, 6, 0));
  EXPECT_NEAR(top_now.y, top.y, 1e-3f) << "the point stays in the blade";
  EXPECT_FALSE(sharpener_->wheel_being_held());
  EXPECT_EQ(sharpener_->used_up(), 0);
}

TEST_F(PencilSharpenerTest, NearTheCentreNothingTurnsOrSharpens) {
  Sweep(200, 140, 20, 14);
  EXPECT_EQ(sharpener_->wheelAngle, 0.0f);
  EXPECT_EQ(scale(), 1.0f);
}

TEST_F(PencilSharpenerTest, AUsedUpPencilCountsOnceAndAFreshOneSlidesIn) {
  // Back and forth on the left half until the pencil is used up (about 54 drag events).
  for (int i = 0; i < 4 && sharpener_->is_shatter(); ++i) Sweep(i % 2 ? 340 : 200, i % 2 ? -140 : 140, 20);
  ASSERT_FALSE(sharpener_->is_shatter());
  EXPECT_EQ(sharpener_->used_up(), 1);
  EXPECT_EQ(world().Find("PencilCount")->GetComponent<engine::Text>()->text(), "1");
  EXPECT_EQ(done_sounds(), 1);

  // While it is replaced, drags neither turn nor sharpen.
  const float angle = sharpener_->wheelAngle;
  Sweep(200, 60, 6);
  EXPECT_EQ(sharpener_->wheelAngle, angle);
  float lowest = holder()->position().y;
  for (int i = 0; i < 60 && !sharpener_->is_shatter(); ++i) {
    Frame();
    lowest = std::min(lowest, holder()->position().y);
  }
  EXPECT_LT(lowest, -34.0f) << "the stub dropped out of sight";
  EXPECT_TRUE(sharpener_->is_shatter());
  EXPECT_EQ(scale(), 1.0f);
  EXPECT_NEAR(holder()->position().y, GotButController::kRestY, 1e-4f);
  EXPECT_EQ(sharpener_->used_up(), 1) << "counted once";
  EXPECT_EQ(done_sounds(), 1);

  // With sound off the next one is used up in silence.
  settings().SetIsSoundOn(false);
  for (int i = 0; i < 4 && sharpener_->is_shatter(); ++i) Sweep(i % 2 ? 340 : 200, i % 2 ? -140 : 140, 20);
  EXPECT_EQ(sharpener_->used_up(), 2);
  EXPECT_EQ(done_sounds(), 1);
}

}  // namespace
