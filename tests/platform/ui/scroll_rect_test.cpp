#include "platform/ui/scroll_rect.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/rect_mask_2d.hpp"
#include "platform/ui/ui_automation.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using ui_testing::UiTest;

/// A 400 x 400 vertical list at the canvas centre (y 440..840) with 10 rows of 100 units.
class ScrollRectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas();
    Image* view = MakeImage("List", canvas_, {0, 0}, {400, 400});
    view->game_object()->AddComponent<RectMask2D>();
    scroll_ = view->game_object()->AddComponent<ScrollRect>();
    content_ = CreateUiObject("Content", view->transform())->GetComponent<RectTransform>();
    content_->Place({0.5f, 1}, {0, 0}, {400, 1000}, {0.5f, 1});
    scroll_->SetContent(content_);
    for (int i = 0; i < 10; ++i) {
      RectTransform* row = CreateUiObject("Row" + std::to_string(i), content_->transform())->GetComponent<RectTransform>();
      row->Place({0.5f, 1}, {0, -100.0f * i}, {380, 100}, {0.5f, 1});
      row->game_object()->AddComponent<Image>();
      rows_.push_back(row);
    }
  }
  float y() const { return content_->anchored_position().y; }

  Canvas* canvas_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  std::vector<RectTransform*> rows_;
};

TEST_F(ScrollRectTest, FlingKeepsMovingAndDecelerates) {
  Drag({360, 500}, {360, 700}, 4);  // 200 px in 4 frames: fast
  float released = y();
  EXPECT_GT(released, 100);
  EXPECT_GT(scroll_->velocity().y, 1000);
  Frame();
  float after_one = y() - released;
  EXPECT_GT(after_one, 5);
  Advance(0.5f);
  float later = y();
  Frame();
  EXPECT_LT(y() - later, after_one);  // slower now
  Advance(5);
  EXPECT_FLOAT_EQ(scroll_->velocity().y, 0);
  EXPECT_LE(y(), 600.01f);  // never rests beyond the end (content 1000, view 400)
  EXPECT_NEAR(scroll_->normalized_position().y, 1 - y() / 600, 1e-3f);
}

TEST_F(ScrollRectTest, PullingPastTheTopResistsAndSpringsBack) {
  Drag({360, 700}, {360, 500}, 10);  // pull the content down past its limit by 200
  float pulled = y();
  EXPECT_LT(pulled, -20);
  EXPECT_GT(pulled, -200);  // rubber band: less than the finger moved
  Advance(1.0f);
  EXPECT_NEAR(y(), 0, 0.5f);
  EXPECT_FLOAT_EQ(scroll_->velocity().y, 0);

  scroll_->SetMovementType(MovementType::Clamped);
  Drag({360, 700}, {360, 500}, 10);
  EXPECT_NEAR(y(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, WheelScrollsAndNormalizedPositionRoundTrips) {
  int changes = 0;
  scroll_->on_value_changed().AddListener([&](Vec2) { ++changes; });
  input_.pointer_position = {360, 640};
  input_.scroll_delta = -1;  // towards the user: show what lies below
  Frame();
  input_.scroll_delta = 0;
  EXPECT_NEAR(y(), scroll_->scroll_sensitivity(), 1e-3f);
  EXPECT_GE(changes, 1);

  scroll_->SetVerticalNormalizedPosition(0);  // bottom
  EXPECT_NEAR(y(), 600, 1e-3f);
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(y(), 300, 1e-3f);
  EXPECT_NEAR(scroll_->vertical_normalized_position(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, ScrollIntoViewRevealsAWidgetSoATapReachesIt) {
  auto* button = rows_[7]->game_object()->AddComponent<Button>();
  int clicks = 0;
  button->on_click().AddListener([&] { ++clicks; });
  Vec2 hidden_at = ScreenRectOf(rows_[7]).Center();
  EXPECT_NE(EventSystem::Raycast(hidden_at), rows_[7]->game_object());  // clipped away

  EXPECT_TRUE(ScrollIntoView(rows_[7]));
  Rect row = ScreenRectOf(rows_[7]);
  EXPECT_NEAR(row.y, 440, 1e-3f);  // least motion: its bottom at the view's bottom
  EXPECT_FALSE(ScrollIntoView(rows_[7]));  // already visible
  Tap(row.Center());
  EXPECT_EQ(clicks, 1);

  // The last row comes in without scrolling past the end; the first brings the top back.
  ScrollIntoView(rows_[9]);
  EXPECT_NEAR(y(), 600, 1e-3f);
  ScrollIntoView(rows_[0]);
  EXPECT_NEAR(y(), 0, 1e-3f);
}

}  // namespace
