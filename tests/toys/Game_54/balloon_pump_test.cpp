// Balloon pump on its real scene: each stroke dips and grows the balloon,
// taps during a stroke or on an interface element do nothing, and the
// stroke that ends past the size limit bursts it back to its start size.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_automation.hpp"
#include "toys/Game_54/pump_ballon_controller.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using Game_54::PumpBallonController;

// Pumps the balloon with taps at a fixed screen point and follows its scale, the handle's height,
// the sounds and the vibrations. A stroke takes about a second, during which is_change() is true
// and further taps are dropped, so tests let it finish before the next one. Each completed stroke
// adds 0.12 to the scale until the result passes the limit, when the balloon bursts and starts
// over at 0.15 with a picture from the controller's list.
class BalloonPumpTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();
    LoadToy(54);
    ctl_ = world().FindObjectOfType<PumpBallonController>();
    ASSERT_NE(ctl_, nullptr);
  }
  float scale() { return ctl_->_ballonTrans->local_scale().x; }
  float handle_y() { return ctl_->_handPump->position().y; }
  // One full stroke: a tap and the second it takes.
  void Stroke() {
    Tap({420, 600});
    // The extra 0.05 s makes sure the stroke has ended; otherwise the next tap would be ignored.
    Advance(1.05f);
  }
  size_t plays(const char* clip) {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == clip;
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }

  PumpBallonController* ctl_ = nullptr;
};

TEST_F(BalloonPumpTest, AStrokeDipsTheBalloonWorksTheHandleAndGrowsIt) {
  EXPECT_NEAR(scale(), 0.15f, 1e-5f);
  EXPECT_NEAR(handle_y(), ctl_->posStart.y, 1e-5f);
  Tap({420, 600});
  EXPECT_TRUE(ctl_->is_change());
  EXPECT_EQ(plays("pump_stroke"), 1u);
  Advance(0.45f);
  // The dip takes the scale from 0.15 down to 0.12 before the growth begins.
  EXPECT_NEAR(scale(), 0.12f, 1e-4f) << "the dip is over";
  EXPECT_LT(handle_y(), ctl_->posStart.y - 1.0f) << "the handle is on its way down";
  // A tap during the stroke is ignored.
  Tap({420, 600});
  EXPECT_EQ(plays("pump_stroke"), 1u);
  Advance(0.55f);
  EXPECT_FALSE(ctl_->is_change());
  EXPECT_NEAR(handle_y(), ctl_->posStart.y, 1e-4f);
  // Growth is measured from the size before the dip: 0.15 + 0.12 = 0.27.
  EXPECT_NEAR(scale(), 0.27f, 1e-4f);
}

TEST_F(BalloonPumpTest, TheStrokePastTheLimitBurstsItWithANewPicture) {
  Stroke();
  Stroke();
  // 0.15 + 2 * 0.12 = 0.39, still under the limit.
  EXPECT_NEAR(scale(), 0.39f, 1e-4f);
  EXPECT_EQ(plays("balloon_burst"), 0u);
  std::set<engine::TextureData*> pictures{ctl_->_spriteRenderer->sprite.get()};
  Stroke();
  EXPECT_NEAR(scale(), 0.15f, 1e-5f) << "0.51 is past the limit: back to the start size";
  EXPECT_EQ(plays("balloon_burst"), 1u);
  EXPECT_EQ(buzzes(), 1u);
  EXPECT_GT(ctl_->_parEffect->particle_count(), 0);
  // The new picture only has to come from the controller's list here. It may equal the old one, so
  // variety is checked over several bursts at the end.
  bool known = false;
  for (const auto& t : ctl_->sprites) known |= t == ctl_->_spriteRenderer->sprite;
  EXPECT_TRUE(known);
  pictures.insert(ctl_->_spriteRenderer->sprite.get());
  // And the cycle starts again; over a few bursts the pictures change.
  Stroke();
  EXPECT_NEAR(scale(), 0.27f, 1e-4f);
  // The stroke above already counts towards the first pass, which needs two more to burst; later
  // passes need three. With the earlier burst that makes 1 + 3 = 4.
  for (int burst = 0; burst < 3; ++burst) {
    Stroke();
    Stroke();
    if (burst > 0) Stroke();
    pictures.insert(ctl_->_spriteRenderer->sprite.get());
  }
  EXPECT_EQ(plays("balloon_burst"), 4u);
  EXPECT_GE(pictures.size(), 2u);
}

TEST_F(BalloonPumpTest, ATapOnAnInterfaceElementDoesNotPump) {
  engine::GameObject* canvas = engine::CreateUiObject("TestCanvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* button = engine::CreateUiObject("TestButton", canvas->transform());
  // A 200 by 200 button in the middle of the canvas; the tap goes to the centre of its screen
  // rectangle, read after one frame has run.
  button->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  button->AddComponent<engine::Image>();
  Frame();
  Tap(engine::ScreenRectOf(engine::FindUiRect("TestButton")).Center());
  EXPECT_FALSE(ctl_->is_change());
  EXPECT_EQ(plays("pump_stroke"), 0u);
}

TEST_F(BalloonPumpTest, PumpsAndBurstsSilentlyWithSoundAndVibrationOff) {
  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  for (int i = 0; i < 3; ++i) Stroke();
  // Being back at the start size after three strokes shows that the burst happened although
  // nothing was heard or felt.
  EXPECT_NEAR(scale(), 0.15f, 1e-5f);
  EXPECT_EQ(plays("pump_stroke") + plays("balloon_burst"), 0u);
  EXPECT_EQ(buzzes(), 0u);
}

}  // namespace
