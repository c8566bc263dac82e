// Pen click on its real scene: taps at 60 fps toggle the button between its
// two heights, clicks and buzzes are counted, and only opening clicks raise
// the counter.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "toys/Game_36/pen_control.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vec2;
using Game_36::PenControl;

class PenClickTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();  // taps over the interface are told apart
    LoadToy(36);
    pen_ = world().Find("Pen")->GetComponent<PenControl>();
    ASSERT_NE(pen_, nullptr);
  }
  float button_y() { return pen_->tran->position().y; }
  std::string counter() { return world().Find("ClickCount")->GetComponent<engine::Text>()->text(); }
  int clicks() {
    int n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "pen_click";
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }

  PenControl* pen_ = nullptr;
  const Vec2 kAnywhere{200, 600};
};

TEST_F(PenClickTest, EachTapTogglesTheButtonAndOnlyOpeningClicksCount) {
  EXPECT_FALSE(pen_->is_open());
  EXPECT_EQ(counter(), "0");
  EXPECT_FLOAT_EQ(button_y(), 6.75f);
  struct Step {
    bool open;
    float y;
    int count;
  };
  const Step steps[] = {{true, 6.05f, 1}, {false, 6.75f, 1}, {true, 6.05f, 2}, {false, 6.75f, 2}, {true, 6.05f, 3}};
  int taps = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "tap " << taps + 1);
    Tap(kAnywhere);
    ++taps;
    EXPECT_TRUE(pen_->is_change()) << "moving";
    Advance(0.15f);
    EXPECT_FALSE(pen_->is_change());
    EXPECT_EQ(pen_->is_open(), s.open);
    EXPECT_NEAR(button_y(), s.y, 1e-4f);
    EXPECT_EQ(pen_->clicks(), s.count);
    EXPECT_EQ(counter(), std::to_string(s.count));
    EXPECT_EQ(clicks(), taps) << "every tap clicks";
    EXPECT_EQ(buzzes(), static_cast<size_t>(taps)) << "and buzzes";
  }
  // The refill's point is out while the pen is open.
  EXPECT_LT(world().Find("RefillPoint")->transform()->position().y, -6.5f);
}

TEST_F(PenClickTest, TapsDuringTheMoveAndOnTheInterfaceAreIgnored) {
  Tap(kAnywhere);
  Tap(kAnywhere + Vec2(40, 0));  // 2 frames into the 0.1 s move
  Advance(0.15f);
  EXPECT_TRUE(pen_->is_open());
  EXPECT_EQ(pen_->clicks(), 1);
  EXPECT_EQ(clicks(), 1);

  // A button of the interface over the screen's lower left, like the overlay's.
  engine::GameObject* canvas = engine::CreateUiObject("TestCanvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* button = engine::CreateUiObject("TestButton", canvas->transform());
  button->GetComponent<engine::RectTransform>()->Place({0, 0}, {100, 100}, {200, 200});
  button->AddComponent<engine::Image>();
  Frame();
  Tap({100, 100});
  Advance(0.15f);
  EXPECT_TRUE(pen_->is_open());
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(buzzes(), 1u);
}

TEST_F(PenClickTest, WithSoundAndVibrationOffThePenStillClicksInSilence) {
  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  Tap(kAnywhere);
  Advance(0.15f);
  EXPECT_TRUE(pen_->is_open());
  EXPECT_EQ(counter(), "1");
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_EQ(buzzes(), 0u);
}

}  // namespace
