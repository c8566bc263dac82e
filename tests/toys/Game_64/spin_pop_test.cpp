// Rotating pop fidget on its real scene: presses and drags where the fidget
// is drawn, frames at 60 fps, then pop states, the spin, the automatic
// turn-over and the colour buttons asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_automation.hpp"
#include "toys/Game_64/fidget_pop_controller.hpp"
#include "toys/Game_64/pop_con.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Vec2;
using Game_64::FidgetPopController;
using Game_64::PopCon;

class SpinPopTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();
    LoadToy(64);
    controller_ = FidgetPopController::Instance();
    ASSERT_NE(controller_, nullptr);
  }

  PopCon* bubble(const std::string& name) { return world().Find(name)->GetComponent<PopCon>(); }
  float yaw() { return std::fmod(controller_->transform()->euler_angles().y + 360.0f, 360.0f); }
  size_t clicks() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "fidget_pop_deep";
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }
  // A point beside the fidget, clear of the buttons.
  Vec2 Beside() { return {600, 330}; }

  FidgetPopController* controller_ = nullptr;
};

TEST_F(SpinPopTest, ManualPressOnABubblePopsOnceAndBlocksTheSpin) {
  ASSERT_FALSE(controller_->_autoRotate);
  EXPECT_EQ(controller_->bubbles().size(), 37u);
  PopCon* p = bubble("Bubble_2_3");
  const Vec2 at = ScreenPointOf("Bubble_2_3");
  PointerDown(at);
  EXPECT_TRUE(p->is_interactive());
  EXPECT_TRUE(controller_->is_interactive());
  Drag(at, at + Vec2(200, 0), 10);
  Advance(0.5f);  // still held, still: only the press frame tries
  PointerUp();
  EXPECT_NEAR(yaw(), 0.0f, 1e-3f) << "a press that began on a bubble never spins";
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(buzzes(), 1u);
  EXPECT_TRUE(p->is_done()) << "manual mode sets the flags";
  EXPECT_EQ(controller_->turn_number(), -1) << "and never turns by itself";
  // Every vertex is mirrored about numberMin.
  const auto& rest = p->original_vertices();
  for (size_t v = 0; v < rest.size(); ++v)
    EXPECT_FLOAT_EQ(p->target_vertices()[v].z, 2 * p->numberMin - rest[v].z);
}

TEST_F(SpinPopTest, DragBesideTheBubblesSpinsAboutTheVerticalAxis) {
  // 100 pixels to the right in one frame of 1/60 s at 30 degrees per pixel-second: -50 degrees.
  PointerDown(Beside());
  EXPECT_FALSE(controller_->is_interactive());
  PointerMove(Beside() + Vec2(100, 0));
  EXPECT_NEAR(yaw(), 310.0f, 0.01f);
  PointerMove(Beside() + Vec2(40, 0));  // back to the left
  EXPECT_NEAR(yaw(), 340.0f, 0.01f);
  PointerUp();
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(SpinPopTest, AutomaticModePopsWhatTheFingerPassesAndTurnsOverWhenAllChanged) {
  controller_->_autoRotate = true;
  const auto& all = controller_->bubbles();
  // Drag a held finger across every bubble in turn: each pops once.
  PointerDown(ScreenPointOf(all[0]->game_object()->name()));
  for (size_t i = 1; i + 1 < all.size(); ++i) PointerMove(ScreenPointOf(all[i]->game_object()->name()));
  Advance(0.3f);
  EXPECT_TRUE(controller_->can_interactive()) << "one bubble left: no turn";
  PointerMove(ScreenPointOf(all.back()->game_object()->name()));
  PointerUp();
  EXPECT_EQ(clicks(), all.size());
  Advance(0.25f);
  EXPECT_FALSE(controller_->can_interactive()) << "turning";
  // Input during the turn does nothing.
  Tap(ScreenPointOf("Bubble_0_0"));
  EXPECT_EQ(clicks(), all.size());
  Advance(0.3f);
  EXPECT_TRUE(controller_->can_interactive());
  EXPECT_NEAR(yaw(), 180.0f, 0.01f);
  for (const auto& b : all) EXPECT_FALSE(b->is_done());

  // From the other side the popped bubbles push back, and the fidget turns back to 0.
  for (const auto& b : all) Tap(ScreenPointOf(b->game_object()->name()));
  for (const auto& b : all) EXPECT_FALSE(b->is_interactive()) << b->game_object()->name();
  Advance(0.6f);
  EXPECT_NEAR(yaw(), 0.0f, 0.01f);
  EXPECT_EQ(controller_->turn_number(), 1);
}

TEST_F(SpinPopTest, ModeAndColourButtons) {
  auto tap_button = [&](const std::string& name) {
    engine::RectTransform* rt = engine::FindUiRect(name);
    ASSERT_NE(rt, nullptr) << name;
    Tap(engine::ScreenRectOf(rt).Center());
  };
  tap_button("Mode_Flip");
  EXPECT_TRUE(controller_->_autoRotate);
  tap_button("Color_4");
  const engine::Color teal = world().Find("Color_4")->GetComponent<engine::Image>()->color();
  for (const auto& b : controller_->bubbles()) EXPECT_EQ(b->mesh_renderer()->material()->color, teal);
  tap_button("Mode_Spin");
  EXPECT_FALSE(controller_->_autoRotate);
  EXPECT_NEAR(yaw(), 0.0f, 1e-3f) << "button taps neither pop nor spin";
  EXPECT_EQ(clicks(), 0u);
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"poppops", "canInteractive", "_autoRotate", "number", "mousePos", "isDone", "numberMin"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(SpinPopTest, SoundOffPopsSilentlyButStillBuzzes) {
  settings().SetIsSoundOn(false);
  EXPECT_TRUE(controller_->audioSource->mute());
  Tap(ScreenPointOf("Bubble_1_1"));
  EXPECT_TRUE(bubble("Bubble_1_1")->is_interactive());
  EXPECT_EQ(clicks(), 0u);
  EXPECT_EQ(buzzes(), 1u);
}

}  // namespace
