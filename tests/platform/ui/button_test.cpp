#include "platform/ui/button.hpp"

#include "platform/scene/world.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_mask_2d.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/ui_automation.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using ui_testing::UiTest;

const Vec2 kCentre{360, 640};

class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas();
    image_ = MakeImage("Play", canvas_, {0, 0}, {240, 100});
    button_ = image_->game_object()->AddComponent<Button>();
    button_->on_click().AddListener([this] { ++clicks_; });
  }
  Canvas* canvas_ = nullptr;
  Image* image_ = nullptr;
  Button* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhileInteractable) {
  Tap(kCentre);
  EXPECT_EQ(clicks_, 1);

  button_->SetInteractable(false);
  Tap(kCentre);
  button_->SetInteractable(true);
  auto* group = canvas_->game_object()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(button_->state(), SelectionState::Disabled);
  group->SetInteractable(true);

  button_->on_click().RemoveAllListeners();
  Tap(kCentre);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, PressShrinksAndTintsSoftlyThenSpringsBack) {
  PointerFrame(true, kCentre);
  EXPECT_TRUE(button_->is_pressed());
  for (int i = 0; i < 20; ++i) PointerFrame(true, kCentre);
  auto* rt = button_->GetComponent<RectTransform>();
  EXPECT_NEAR(rt->visual_scale(), 0.95f, 2e-3f);
  EXPECT_NEAR(image_->tint().r, button_->colors().pressed.r, 1e-3f);
  // The press scale shows on screen, about the centre.
  Rect pressed = ScreenRectOf(rt);
  EXPECT_NEAR(pressed.width, 240 * 0.95f, 0.5f);
  EXPECT_NEAR(pressed.Center().x, 360, 1e-3f);

  PointerFrame(false, kCentre);
  PointerFrame(false, {10, 10});  // the mouse moves away: no hover highlight either
  float mid = rt->visual_scale();
  EXPECT_GT(mid, 0.95f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(rt->visual_scale(), 1.0f, 1e-3f);
  EXPECT_NEAR(image_->tint().r, 1.0f, 1e-3f);
  EXPECT_EQ(clicks_, 1);
}

/// Counts calls of its operation; bound to buttons as a persistent listener.
class Counter : public Component {
  PL_COMPONENT(Counter)
 public:
  int hits = 0;
  void Hit() { ++hits; }
  PL_OPERATIONS(Hit)
};

TEST_F(ButtonTest, PersistentListenersFollowCopiesOfATemplate) {
  GameObject* original = image_->game_object();
  auto* counter = original->AddComponent<Counter>();
  button_->on_click().AddPersistentListener(counter, "Hit");

  GameObject* copy = World::Current().Instantiate(original, canvas_->transform());
  auto* copy_button = copy->GetComponent<Button>();
  copy_button->Press();
  EXPECT_EQ(copy->GetComponent<Counter>()->hits, 1);
  EXPECT_EQ(counter->hits, 0);
  EXPECT_EQ(clicks_, 0);  // run-time listeners are not copied
  button_->Press();
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, InsideAScrollViewATapClicksAndADragScrolls) {
  // A 400 x 400 viewport with a 1000 unit tall content; the button sits in the content's visible part.
  image_->game_object()->SetActive(false);
  Image* view_image = MakeImage("Scroll", canvas_, {0, 0}, {400, 400});
  view_image->game_object()->AddComponent<RectMask2D>();
  auto* scroll = view_image->game_object()->AddComponent<ScrollRect>();
  RectTransform* content = CreateUiObject("Content", view_image->transform())->GetComponent<RectTransform>();
  content->Place({0.5f, 1}, {0, 0}, {400, 1000}, {0.5f, 1});  // top aligned with the view's top
  scroll->SetContent(content);
  Image* item = MakeImage("Item", content, {0, 300}, {300, 80});  // content centre + 300: near the top
  auto* item_button = item->game_object()->AddComponent<Button>();
  int item_clicks = 0;
  item_button->on_click().AddListener([&] { ++item_clicks; });
  Vec2 at = ScreenRectOf(item->rect_transform()).Center();

  Tap(at);
  EXPECT_EQ(item_clicks, 1);
  EXPECT_NEAR(content->anchored_position().y, 0, 1e-4f);

  PointerFrame(true, at);
  for (int i = 1; i <= 8; ++i) {
    PointerFrame(true, at + Vec2(0, 25.0f * i));
    if (i == 2) {
      EXPECT_FALSE(item_button->is_pressed());  // the drag took the press over
    }
  }
  PointerFrame(false, at + Vec2(0, 200));
  EXPECT_EQ(item_clicks, 1);
  // The content followed the finger from where the drag began (one threshold step late).
  EXPECT_GT(content->anchored_position().y, 170);
  EXPECT_LE(content->anchored_position().y, 200.01f);
}

}  // namespace
