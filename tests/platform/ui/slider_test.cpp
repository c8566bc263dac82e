/*
 * Drives a slider through scripted pointer frames and direct setter calls, then checks its value,
 * its change events and the rectangles it controls. The fixture builds a track with stretched fill
 * and handle areas and logs each notified value in a shared list. Tests clear that list before
 * counting events, so setup changes do not leak into the count.
 */
#include "platform/ui/slider.hpp"

#include "platform/ui/ui_automation.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;
using ui_testing::UiTest;

class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas();
    // Track 400 x 40 at the centre: x 160..560. Fill area and handle area span it.
    Image* track = MakeImage("Volume", canvas_, {0, 0}, {400, 40});
    slider_ = track->game_object()->AddComponent<Slider>();
    RectTransform* fill_area = CreateUiObject("Fill Area", track->transform())->GetComponent<RectTransform>();
    fill_area->Stretch();
    fill_ = CreateUiObject("Fill", fill_area->transform())->GetComponent<RectTransform>();
    fill_->Stretch();
    fill_->game_object()->AddComponent<Image>();
    RectTransform* handle_area = CreateUiObject("Handle Area", track->transform())->GetComponent<RectTransform>();
    handle_area->Stretch();
    handle_ = CreateUiObject("Handle", handle_area->transform())->GetComponent<RectTransform>();
    handle_->SetSizeDelta({40, 0});
    handle_->game_object()->AddComponent<Image>();
    slider_->SetFillRect(fill_);
    slider_->SetHandleRect(handle_);
    slider_->on_value_changed().AddListener([this](float v) { values_.push_back(v); });
  }
  // Maps a fraction of the track to a display pixel; 0.25 gives x = 160 + 100 = 260. Pixels equal
  // canvas units here because the display matches the canvas reference size.
  static Vec2 TrackAt(float fraction) { return {160 + 400 * fraction, 640}; }

  Canvas* canvas_ = nullptr;
  Slider* slider_ = nullptr;
  RectTransform* fill_ = nullptr;
  RectTransform* handle_ = nullptr;
  std::vector<float> values_;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndDriveFillAndHandle) {
  PointerFrame(true, TrackAt(0.25f));
  EXPECT_NEAR(slider_->value(), 0.25f, 1e-4f);
  PointerFrame(true, TrackAt(0.5f));  // dragging starts at once, no threshold
  PointerFrame(true, TrackAt(0.75f));
  PointerFrame(true, TrackAt(1.3f));  // beyond the end: clamped
  PointerFrame(false, TrackAt(1.3f));
  // One event per pressed frame: 0.25, 0.5, 0.75 and the clamped 1. The release adds none.
  ASSERT_EQ(values_.size(), 4u);
  EXPECT_NEAR(values_[1], 0.5f, 1e-4f);
  EXPECT_NEAR(values_[2], 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(values_[3], 1.0f);

  slider_->SetValue(0.3f);
  EXPECT_NEAR(fill_->anchor_max().x, 0.3f, 1e-5f);
  Rect fill = ScreenRectOf(fill_);
  EXPECT_NEAR(fill.x, 160, 1e-3f);
  EXPECT_NEAR(fill.width, 120, 1e-3f);
  EXPECT_NEAR(ScreenRectOf(handle_).Center().x, 280, 1e-3f);

  // Grabbing the handle off-centre does not make the value jump.
  values_.clear();
  // The handle is 40 wide and centred at 280, so 290 grabs it 10 units right of centre. The drag
  // keeps that offset: at 330 the centre is 320, and (320 - 160) / 400 = 0.4.
  PointerFrame(true, {290, 640});
  EXPECT_TRUE(values_.empty());
  PointerFrame(true, {330, 640});
  EXPECT_NEAR(slider_->value(), 0.4f, 1e-4f);
  PointerFrame(false, {330, 640});
}

TEST_F(SliderTest, RangeWholeNumbersAndDirection) {
  slider_->SetMinValue(0);
  slider_->SetMaxValue(10);
  slider_->SetWholeNumbers(true);
  values_.clear();
  // 0.33 of the range 0..10 is 3.3, which rounds to 3.
  Tap(TrackAt(0.33f));
  EXPECT_FLOAT_EQ(slider_->value(), 3);
  slider_->SetValue(3.2f);  // rounds to the same value: no event
  EXPECT_EQ(values_.size(), 1u);

  slider_->SetDirection(SliderDirection::RightToLeft);
  // Measured from the right end, 0.2 of the track is 0.8 of the range, hence 8. The fill then
  // spans anchors 0.2 to 1.
  Tap(TrackAt(0.2f));
  EXPECT_FLOAT_EQ(slider_->value(), 8);
  EXPECT_NEAR(fill_->anchor_min().x, 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(fill_->anchor_max().x, 1);

  slider_->SetInteractable(false);
  Tap(TrackAt(0.9f));
  EXPECT_FLOAT_EQ(slider_->value(), 8);
}

}  // namespace
