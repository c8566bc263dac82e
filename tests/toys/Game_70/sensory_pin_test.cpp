// Sensory pin spinner on its real scene: taps off the piece press the push
// button and spin the piece up to its maximum, the spin decays by itself,
// and a touch on the piece stops it at once.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_70/sensory_pin_controller.hpp"
#include "toys/Game_70/spin_hum.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using Game_70::SensoryPinController;

class SensoryPinTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(70);
    pin_ = world().Find("SensoryPin")->GetComponent<SensoryPinController>();
    ASSERT_NE(pin_, nullptr);
  }
  float button_z() { return pin_->_btnTrans->local_position().z; }
  int clicks() {
    int n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "pin_button";
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }
  // Taps beside the piece and lets the whole 0.2 s press run.
  void Press() {
    Tap(kBeside);
    Advance(0.25f);
  }

  SensoryPinController* pin_ = nullptr;
  const Vec2 kBeside{80, 150};
};

TEST_F(SensoryPinTest, ATapOffThePiecePressesTheButtonAndAddsSpinAtTheBottom) {
  EXPECT_FLOAT_EQ(button_z(), 1.97f);
  Tap(kBeside);
  EXPECT_TRUE(pin_->is_pin());
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(buzzes(), 1u);
  // Before the bottom of the press no spin is added; a tap meanwhile is ignored.
  Tap(kBeside);
  EXPECT_EQ(pin_->current_speed(), 0.0f);
  EXPECT_LT(button_z(), 1.97f);
  Advance(0.08f);
  EXPECT_NEAR(pin_->current_speed(), pin_->_speedAdd, 10.0f) << "added at the bottom, then slowing";
  EXPECT_TRUE(pin_->is_pin());
  Advance(0.12f);
  EXPECT_FALSE(pin_->is_pin());
  EXPECT_NEAR(button_z(), 1.97f, 1e-4f);
  EXPECT_EQ(clicks(), 1) << "the tap during the press made no sound";
  EXPECT_EQ(buzzes(), 1u);

  // The piece turns about its local z by speed x frame time.
  const float before = pin_->_pinTrans->local_euler_angles().z;
  const float speed = pin_->current_speed();
  Frame();
  EXPECT_NEAR(std::remainder(pin_->_pinTrans->local_euler_angles().z - before, 360.0f), speed / 60.0f, 0.05f);
}

TEST_F(SensoryPinTest, ManyQuickPressesNeverPassTheMaximum) {
  float top = 0;
  for (int i = 0; i < 7; ++i) {
    Press();
    top = std::max(top, pin_->current_speed());
    EXPECT_LE(pin_->current_speed(), pin_->_maxSpeed);
  }
  EXPECT_GT(top, pin_->_maxSpeed - 50.0f) << "reaches the maximum";
  EXPECT_EQ(clicks(), 7);
}

TEST_F(SensoryPinTest, SpinDecaysByItselfAndThePieceComesToRest) {
  Press();
  Press();
  const float start = pin_->current_speed();
  Advance(1.0f);
  EXPECT_NEAR(pin_->current_speed(), start - pin_->_speedDegree, 3.0f);
  auto* hum = world().Find("SpinHum")->GetComponent<Game_70::SpinHum>();
  EXPECT_GT(hum->spin(), 100.0f);
  EXPECT_TRUE(hum->audioSource->is_playing()) << "whirrs while it spins";
  auto* trails = world().Find("PinSmear")->GetComponent<engine::MeshRenderer>();
  EXPECT_TRUE(trails->enabled());
  EXPECT_GT(trails->material()->color.a, 0.1f) << "and trails colour behind its pins";
  Advance(start / pin_->_speedDegree);
  EXPECT_EQ(pin_->current_speed(), 0.0f);
  const engine::Quat still = pin_->_pinTrans->local_rotation();
  Advance(0.5f);
  EXPECT_EQ(pin_->_pinTrans->local_rotation(), still);
  EXPECT_FALSE(hum->audioSource->is_playing());
  EXPECT_FALSE(trails->enabled());
}

TEST_F(SensoryPinTest, ATouchOnThePieceStopsItAtOnceWithABuzzAndNoClick) {
  Press();
  Press();
  ASSERT_GT(pin_->current_speed(), 500.0f);
  const size_t buzzes_before = buzzes();
  PointerDown(ScreenPointOf("PinPiece") + Vec2(60, -90));
  EXPECT_EQ(pin_->current_speed(), 0.0f);
  EXPECT_FALSE(pin_->is_pin());
  EXPECT_EQ(clicks(), 2);
  EXPECT_EQ(buzzes(), buzzes_before + 1);
  PointerUp();

  settings().SetIsVibration(false);
  settings().SetIsSoundOn(false);
  Press();
  EXPECT_GT(pin_->current_speed(), 0.0f) << "spins silently";
  Tap(ScreenPointOf("PinPiece"));
  EXPECT_EQ(pin_->current_speed(), 0.0f);
  EXPECT_EQ(clicks(), 2);
  EXPECT_EQ(buzzes(), buzzes_before + 1);
}

}  // namespace
