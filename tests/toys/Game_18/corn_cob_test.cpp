// Corn cob on its real scene: the show slides the cob in and peels the leaf
// while input is ignored, kernels under a rubbing finger pop off once each
// with a crunch and a buzz, and the cob is restored 1 s after the last one.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_18/corn_controller.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using Game_18::Corn;
using Game_18::CornController;

class CornCobTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(180);
    cob_ = world().FindObjectsOfType<CornController>().front();
    Frame();
  }
  int Popped() {
    int n = 0;
    for (const auto& c : cob_->_corns) n += c->popped();
    return n;
  }
  size_t Crunches() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "corn_kernel_pop";
    return n;
  }
  Vec2 Screen(engine::Vec3 world) {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  CornController* cob_ = nullptr;
};

TEST_F(CornCobTest, TheShowSlidesTheCobInAndPeelsTheLeafWhileInputWaits) {
  EXPECT_FALSE(cob_->is_start());
  EXPECT_LT(cob_->transform()->position().y, -8.0f);  // still coming in from below
  PointerDown(Screen(cob_->_defaultPos));  // a finger during the show pops nothing
  Advance(0.5f);
  EXPECT_EQ(Popped(), 0);
  PointerUp();
  Advance(1.1f);
  EXPECT_TRUE(cob_->is_start());
  EXPECT_LT(glm::length(cob_->transform()->position() - cob_->_defaultPos), 0.1f);
  EXPECT_LT(cob_->_trans_Leaf->position().y, -10.0f);  // flown away
  EXPECT_EQ(cob_->number_total(), static_cast<int>(cob_->_corns.size()));
}

TEST_F(CornCobTest, KernelsUnderARubbingFingerPopOnceWithACrunchAndABuzz) {
  Advance(1.6f);
  ASSERT_TRUE(cob_->is_start());
  engine::device::ClearRecorded();
  const Vec2 mid = Screen(cob_->_defaultPos);
  PointerDown(mid);
  const int first = Popped();
  EXPECT_GT(first, 0);
  EXPECT_EQ(Crunches(), static_cast<size_t>(first));
  EXPECT_EQ(engine::device::RecordedVibrations().size(), static_cast<size_t>(first));
  EXPECT_EQ(cob_->number_total(), static_cast<int>(cob_->_corns.size()) - first);
  PointerMove(mid);  // held still: those kernels are gone, nothing more pops
  EXPECT_EQ(Popped(), first);
  PointerMove(mid + Vec2(0, 80));  // moving on pops the next ones
  EXPECT_GT(Popped(), first);
  const int before_off = Popped();
  PointerMove({30, 600});  // off the cob: the ray finds nothing
  EXPECT_EQ(Popped(), before_off);
  PointerUp();
  // With sound and vibration off, kernels still pop, silently.
  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  const size_t crunches = Crunches(), buzzes = engine::device::RecordedVibrations().size();
  PointerDown(mid + Vec2(0, -120));
  EXPECT_GT(Popped(), before_off);
  EXPECT_EQ(Crunches(), crunches);
  EXPECT_EQ(engine::device::RecordedVibrations().size(), buzzes);
  PointerUp();
}

TEST_F(CornCobTest, TheCobIsRestoredOneSecondAfterTheLastKernel) {
  settings().SetIsSoundOn(false);
  Advance(1.6f);
  ASSERT_TRUE(cob_->is_start());
  // Rub over every kernel left until the cob is bare.
  PointerDown(Screen(cob_->_corns.front()->transform()->position()));
  for (int pass = 0; pass < 3 && cob_->is_start(); ++pass)
    for (const auto& c : cob_->_corns)
      if (!c->popped() && cob_->is_start()) PointerMove(Screen(c->transform()->position()));
  PointerUp();
  ASSERT_FALSE(cob_->is_start());
  EXPECT_EQ(Popped(), static_cast<int>(cob_->_corns.size()));
  EXPECT_LE(cob_->number_total(), 0);
  Advance(0.9f);
  EXPECT_EQ(Popped(), static_cast<int>(cob_->_corns.size())) << "restored too early";
  Advance(0.15f);
  EXPECT_EQ(Popped(), 0);
  EXPECT_EQ(cob_->number_total(), static_cast<int>(cob_->_corns.size()));
  EXPECT_LT(cob_->transform()->position().y, -8.0f);  // back at the start of the show
}

}  // namespace
