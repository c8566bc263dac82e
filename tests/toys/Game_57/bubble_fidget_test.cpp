// Bubble pop fidget on its real scene: touches where bubbles are drawn,
// frames at 60 fps, then pop states, clicks, buzzes, the model's half turns
// and the model and colour buttons asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_automation.hpp"
#include "toys/Game_57/bubble.hpp"
#include "toys/Game_57/bubble_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Color;
using engine::TouchPhase;
using engine::TouchPoint;
using engine::Vec2;
using Game_57::Bubble;
using Game_57::BubbleController;

class BubbleFidgetTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();  // the buttons are user-interface widgets
    LoadToy(57);
    controller_ = BubbleController::Instance();
    ASSERT_NE(controller_, nullptr);
  }

  Bubble* bubble(int i) { return controller_->bubbles().at(i).get(); }
  std::string name(int i) { return "Bubble_" + std::to_string(i); }
  engine::GameObject* model() { return controller_->_currentFidgetBubble.get(); }
  float yaw() { return std::fmod(model()->transform()->euler_angles().y + 360.0f, 360.0f); }
  Color colour(Bubble* b) { return b->mesh_renderer()->shared_material()->color; }
  size_t clicks() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "fidget_pop";
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }
  // One finger touching bubble i for one frame, lifted in the next.
  void Touch(int i) {
    const Vec2 at = ScreenPointOf(name(i));
    Touches({{0, TouchPhase::Began, at}});
    Touches({{0, TouchPhase::Ended, at}});
    Lift();
  }
  // No finger on the screen from the next frame on.
  void Lift() {
    input_.touches.clear();
    input_.pointer_down = false;
    Frame();
  }
  void TapButton(const std::string& button) {
    engine::RectTransform* rt = engine::FindUiRect(button);
    ASSERT_NE(rt, nullptr) << button;
    Tap(engine::ScreenRectOf(rt).Center());
  }

  BubbleController* controller_ = nullptr;
};

TEST_F(BubbleFidgetTest, StartsOnTheRainbowModelWithItsRowsInTheSixColours) {
  ASSERT_EQ(model()->name(), controller_->nameDefaultStart);
  ASSERT_EQ(controller_->bubbles().size(), 28u);
  const int rows[] = {3, 5, 6, 6, 5, 3};
  int i = 0;
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < rows[r]; ++k, ++i) EXPECT_EQ(colour(bubble(i)), controller_->colors[r]) << "bubble " << i;
  EXPECT_TRUE(controller_->btn_TypeDefault->active_self());
  EXPECT_NEAR(yaw(), 180.0f, 1e-3f);
  // At least three models besides, each with its own bubbles.
  EXPECT_NE(engine::FindUiRect("Model_Fidget_Heart"), nullptr);
  EXPECT_NE(engine::FindUiRect("Model_Fidget_Star"), nullptr);
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"_bubbles", "canInteractive", "_currentFidgetBubble", "nameDefaultStart", "IsDone",
                            "IsInteractive", "isChange", "targetVertices"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(BubbleFidgetTest, TwoFingersPopTwoBubblesInOneFrame) {
  Touches({{0, TouchPhase::Began, ScreenPointOf(name(4))}, {1, TouchPhase::Began, ScreenPointOf(name(20))}});
  EXPECT_TRUE(bubble(4)->is_interactive());
  EXPECT_TRUE(bubble(20)->is_interactive());
  EXPECT_EQ(clicks(), 2u);
  EXPECT_EQ(buzzes(), 2u);
  // Held still: refused from the popped side, whatever the phase.
  Touches({{0, TouchPhase::Stationary, ScreenPointOf(name(4))}, {1, TouchPhase::Moved, ScreenPointOf(name(20))}});
  Advance(0.4f);
  Touches({{0, TouchPhase::Ended, ScreenPointOf(name(4))}, {1, TouchPhase::Ended, ScreenPointOf(name(20))}});
  Lift();
  EXPECT_EQ(clicks(), 2u);
  EXPECT_TRUE(bubble(4)->is_done());
  // The popped dome is the rest dome mirrored about z = 0.05, and it reached the mesh.
  const auto& rest = bubble(4)->original_vertices();
  for (size_t v = 0; v < rest.size(); ++v) {
    const float z = rest[v].z > Bubble::kMirrorPlane ? 2 * Bubble::kMirrorPlane - rest[v].z : rest[v].z;
    EXPECT_FLOAT_EQ(bubble(4)->mesh_data()->positions[v].z, z);
  }
}

TEST_F(BubbleFidgetTest, TurnsOnceEveryBubbleChangedAndBubblesPushBackFromBehind) {
  const int n = static_cast<int>(controller_->bubbles().size());
  for (int i = 0; i + 1 < n; ++i) Touch(i);
  Advance(0.5f);
  EXPECT_TRUE(controller_->can_interactive()) << "one bubble left: no turn";
  EXPECT_NEAR(yaw(), 180.0f, 1e-3f);

  Touch(n - 1);  // three frames of the last tween have run
  Advance(0.15f);
  EXPECT_TRUE(controller_->can_interactive()) << "the turn waits for the last tween";
  Advance(0.1f);
  EXPECT_FALSE(controller_->can_interactive());
  for (int i = 0; i < n; ++i) EXPECT_FALSE(bubble(i)->is_done()) << i;
  // Touches during the turn do nothing.
  const size_t before = clicks();
  Touches({{0, TouchPhase::Began, ScreenPointOf(name(0))}});
  EXPECT_EQ(clicks(), before);
  EXPECT_TRUE(bubble(0)->is_interactive());
  Advance(0.3f);
  EXPECT_TRUE(controller_->can_interactive());
  EXPECT_NEAR(yaw(), 0.0f, 0.01f);

  // From behind the popped bubbles push back; the model turns back once all have changed.
  for (int i = 0; i < n; ++i) Touch(i);
  for (int i = 0; i < n; ++i) EXPECT_FALSE(bubble(i)->is_interactive()) << i;
  Advance(0.7f);
  EXPECT_NEAR(yaw(), 180.0f, 0.01f);
  EXPECT_EQ(clicks(), before + static_cast<size_t>(n));
}

TEST_F(BubbleFidgetTest, MouseWithoutTouchesCountsAsOneFinger) {
  PointerDown(ScreenPointOf(name(9)));
  PointerUp();
  EXPECT_TRUE(bubble(9)->is_interactive());
  EXPECT_EQ(clicks(), 1u);
}

TEST_F(BubbleFidgetTest, ModelAndColourButtons) {
  Touch(0);  // keeps its state across the switches
  Advance(0.3f);
  engine::GameObject* rainbow = model();
  TapButton("Model_Fidget_Heart");
  ASSERT_EQ(model()->name(), "Fidget_Heart");
  EXPECT_FALSE(rainbow->active_self());
  EXPECT_FALSE(controller_->btn_TypeDefault->active_self());
  const Color heart_body = controller_->current_level_material()->color;
  ASSERT_FALSE(controller_->bubbles().empty());
  for (const auto& b : controller_->bubbles()) EXPECT_EQ(colour(b.get()), heart_body);
  // Pressing the shown model again changes nothing, not even colours.
  Touch(2);
  Advance(0.3f);
  const std::vector<engine::Ref<Bubble>> heart_bubbles = controller_->bubbles();
  TapButton("Model_Fidget_Heart");
  EXPECT_EQ(controller_->bubbles(), heart_bubbles);
  EXPECT_TRUE(bubble(2)->is_interactive());

  // A colour button: plain body and bubbles in its colour.
  TapButton("Color_3");
  const Color green = world().Find("Color_3")->GetComponent<engine::Image>()->color();
  EXPECT_EQ(controller_->current_level_material()->color, green);
  EXPECT_EQ(controller_->current_level_material()->main_texture, controller_->_textureDefault);
  for (const auto& b : controller_->bubbles()) EXPECT_EQ(colour(b.get()), green);

  // Back to the default model while its body is white: the rainbow rows return.
  TapButton("Model_Fidget_Rainbow");
  EXPECT_TRUE(controller_->btn_TypeDefault->active_self());
  EXPECT_EQ(colour(bubble(0)), controller_->colors[0]);
  EXPECT_EQ(colour(bubble(27)), controller_->colors[5]);
  EXPECT_TRUE(bubble(0)->is_interactive()) << "switching models resets nothing";
  // With another body colour, its bubbles take that colour; the rainbow button brings the look back.
  TapButton("Color_6");
  TapButton("Model_Fidget_Star");
  TapButton("Model_Fidget_Rainbow");
  const Color purple = world().Find("Color_6")->GetComponent<engine::Image>()->color();
  EXPECT_EQ(colour(bubble(0)), purple);
  TapButton("btn_TypeDefault");
  EXPECT_EQ(controller_->current_level_material()->main_texture, controller_->_texture7Color);
  EXPECT_EQ(controller_->current_level_material()->color, Color(1, 1, 1, 1));
  EXPECT_EQ(colour(bubble(10)), controller_->colors[2]);
}

TEST_F(BubbleFidgetTest, SoundAndVibrationFollowTheSettings) {
  settings().SetIsSoundOn(false);
  EXPECT_TRUE(controller_->_audioSource->mute());
  Touch(5);
  EXPECT_TRUE(bubble(5)->is_interactive());
  EXPECT_EQ(clicks(), 0u);
  EXPECT_EQ(buzzes(), 1u);
  settings().SetIsSoundOn(true);
  settings().SetIsVibration(false);
  EXPECT_FALSE(controller_->_audioSource->mute());
  Touch(6);
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(buzzes(), 1u);
}

}  // namespace
