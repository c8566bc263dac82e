// Both colour sort toys on their real scenes (flat tiles on the screen, blocks
// in 3D): dragging opens a gap where the tile would land, a sorted row plays
// its sound, buzzes, counts, blocks drags and deals a new hue 2 s later, and
// the deal's shades and channel ranges.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "toys/Game_18/color_controller.hpp"
#include "toys/Game_67/color_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;

struct Flat {
  using Controller = Game_18::ColorController;
  static constexpr int kScene = 18;
  static Vec2 ScreenOf(engine::Transform* t) {
    auto* rt = t->game_object()->GetComponent<engine::RectTransform>();
    const engine::Rect r = rt->CanvasRect();
    return rt->canvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  }
  static Color TileColor(Game_18::ColorItem* item) { return item->_imageColor->color(); }
};

struct Deep {
  using Controller = Game_67::ColorController;
  static constexpr int kScene = 67;
  static Vec2 ScreenOf(engine::Transform* t) {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(t->position());
    return {p.x, p.y};
  }
  static Color TileColor(Game_67::ColorItem* item) { return item->_imageColor->color; }
};

template <class V>
class ColorSortTest : public testing_support::ToyTest {
 protected:
  using Controller = typename V::Controller;
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();
    LoadToy(V::kScene);
    controller_ = Controller::Instance();
    ASSERT_NE(controller_, nullptr);
    Frame();
    engine::device::ClearRecorded();
  }
  engine::Transform* Row() { return controller_->transform(); }
  engine::Transform* Tile(int i) { return controller_->colorItems[i]->transform(); }
  // Puts the tiles in the sibling order given by `order` (tile indices).
  void Arrange(const std::vector<int>& order) {
    for (int k = 0; k < static_cast<int>(order.size()); ++k) Tile(order[k])->SetSiblingIndex(k);
    Frame();
  }
  // Presses a tile, drags it to `to` in a few frames; `release` ends the drag.
  void DragTile(int i, Vec2 to, bool release = true) {
    const Vec2 from = V::ScreenOf(Tile(i));
    PointerDown(from);
    Drag(from, to, 6);
    if (release) PointerUp();
  }
  Vec2 SlotPoint(int sibling) { return V::ScreenOf(Row()->GetChild(sibling)); }
  size_t SolvedSounds() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "color_sort_solved";
    return n;
  }
  std::string Counter() { return controller_->numberText->text(); }
  Controller* controller_ = nullptr;
};

using Variants = ::testing::Types<Flat, Deep>;
TYPED_TEST_SUITE(ColorSortTest, Variants);

TYPED_TEST(ColorSortTest, DraggingOpensAGapWhereTheTileWouldLandAndPastTheEndPutsItLast) {
  this->Arrange({3, 0, 1, 2, 4, 5, 6, 7});
  const Vec2 right_of_slot_4 = (this->SlotPoint(4) + this->SlotPoint(5)) * 0.5f;
  this->DragTile(3, right_of_slot_4, false);
  // The tile left the row; a gap stands in it just before the first slot to its right.
  engine::Transform* row = this->Row();
  EXPECT_NE(this->Tile(3)->parent(), row);
  ASSERT_EQ(row->child_count(), 8);
  int gap = -1;
  for (int k = 0; k < row->child_count(); ++k)
    if (row->GetChild(k)->game_object()->name() == "PlaceHolder") gap = k;
  ASSERT_GE(gap, 0);
  // Once the row has closed up, the gap sits under the finger: every tile left of it lies left of the finger.
  this->Frame();
  const float finger = right_of_slot_4.x;
  for (int k = 0; k < row->child_count(); ++k) {
    const float x = this->SlotPoint(k).x;
    if (k < gap) {
      EXPECT_LT(x, finger) << "slot " << k;
    } else if (k > gap) {
      EXPECT_GT(x, finger) << "slot " << k;
    }
  }
  EXPECT_LT(std::abs(this->SlotPoint(gap).x - finger), std::abs(this->SlotPoint(1).x - this->SlotPoint(0).x));
  // On past the right end: the gap moves last; the drop puts the tile there.
  const Vec2 beyond = this->SlotPoint(7) + Vec2(300, 0);
  this->Drag(right_of_slot_4, beyond, 4);
  EXPECT_EQ(row->GetChild(7)->game_object()->name(), "PlaceHolder");
  this->PointerUp();
  EXPECT_EQ(this->Tile(3)->parent(), row);
  EXPECT_EQ(this->Tile(3)->sibling_index(), 7);
  EXPECT_EQ(row->child_count(), 8);
  EXPECT_EQ(this->SolvedSounds(), 0u);
  EXPECT_EQ(this->controller_->solved(), 0);
}

TYPED_TEST(ColorSortTest, ASortedRowPlaysCountsBlocksDragsAndDealsANewHueTwoSecondsLater) {
  this->Arrange({1, 2, 3, 4, 5, 6, 7, 0});
  const Color first_hue = TypeParam::TileColor(this->controller_->colorItems[0].get());
  this->DragTile(0, this->SlotPoint(0) - Vec2(120, 0));  // past the left end: first
  EXPECT_EQ(this->SolvedSounds(), 1u);
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 1u);
  EXPECT_EQ(this->Counter(), "1");
  EXPECT_FALSE(this->controller_->canvasGroup->blocks_raycasts());
  // During the pause the tiles cannot be dragged.
  this->Advance(0.5f);
  const int before = this->Tile(2)->sibling_index();
  this->DragTile(2, this->SlotPoint(7) + Vec2(200, 0));
  EXPECT_EQ(this->Tile(2)->sibling_index(), before);
  EXPECT_EQ(this->Tile(2)->parent(), this->Row());
  EXPECT_EQ(this->SolvedSounds(), 1u);
  this->Advance(1.2f);
  EXPECT_EQ(TypeParam::TileColor(this->controller_->colorItems[0].get()), first_hue) << "dealt too early";
  this->Advance(0.4f);
  EXPECT_TRUE(this->controller_->canvasGroup->blocks_raycasts());
  EXPECT_NE(TypeParam::TileColor(this->controller_->colorItems[0].get()), first_hue);
  EXPECT_EQ(this->Counter(), "1");
}

TYPED_TEST(ColorSortTest, DroppingATileBackWhereItCameFromStillChecksAndSilenceFollowsTheSettings) {
  this->settings().SetIsSoundOn(false);
  this->settings().SetIsVibration(false);
  this->Arrange({0, 1, 2, 3, 4, 5, 6, 7});
  const Vec2 home = this->SlotPoint(4);
  this->DragTile(4, home + Vec2(0, 60));
  EXPECT_EQ(this->Tile(4)->sibling_index(), 4);
  EXPECT_EQ(this->Counter(), "1");
  EXPECT_EQ(this->SolvedSounds(), 0u);
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());
}

TYPED_TEST(ColorSortTest, ShadesRunFromTheDrawnColourToAThirdOfItsDominantChannel) {
  int dark = 0;
  for (int deal = 0; deal < 40; ++deal) {
    this->controller_->OnReset();
    const Color a = TypeParam::TileColor(this->controller_->colorItems[0].get());
    const Color z = TypeParam::TileColor(this->controller_->colorItems[7].get());
    const Color g0 = this->controller_->ma_Gradient->GetColor("_Color");
    const Color g1 = this->controller_->ma_Gradient->GetColor("_Color2");
    EXPECT_EQ(g0, a);
    EXPECT_EQ(g1, z);
    const float channels[3] = {a.r, a.g, a.b}, last[3] = {z.r, z.g, z.b};
    const int dom = int(std::max_element(channels, channels + 3) - channels);
    EXPECT_NEAR(last[dom], channels[dom] / 3, 1e-4f);
    for (int c = 0; c < 3; ++c)
      if (c != dom) {
        EXPECT_FLOAT_EQ(last[c], channels[c]);
      }
    dark += std::min({a.r, a.g, a.b}) < 100.0f / 255;
    if (TypeParam::kScene == 18) {
      EXPECT_GE(std::min({a.r, a.g, a.b}), 100.0f / 255 - 1e-6f);
    }
  }
  if (TypeParam::kScene == 67) {
    EXPECT_GT(dark, 10);
  }
}

}  // namespace
